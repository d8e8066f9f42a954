/*
 * Implements the scripted dialog service. Each override records a Call with the texts it was
 * given, then takes the next answer from the queue of its kind. When that queue is empty, it falls
 * back to No, an empty string or Cancel and counts the fallback. forWindow() makes services that
 * share one Script through the shared pointer, so calls from every window land in one list, tagged
 * with their owner, and draw from the same queues. The query methods only read that shared list.
 */
#include "support/scripteddialogs.h"

#include <QPrinter>

// The new service copies the shared_ptr, not the Script, so an answer queued on either service is
// consumed by whichever asks first.
std::unique_ptr<Dialogs> ScriptedDialogs::forWindow(QObject* window)
{
    auto owned = std::make_unique<ScriptedDialogs>();
    owned->s_ = s_;
    owned->owner_ = window;
    return owned;
}

void ScriptedDialogs::record(Call call)
{
    // owner_ stays nullptr for the root service, so its own calls carry no owner.
    call.owner = owner_;
    s_->calls.push_back(std::move(call));
}

template <typename T> T ScriptedDialogs::take(std::deque<T>& queue, T fallback)
{
    // An empty queue gives the fallback and bumps unscripted(): two askYesNo calls after one
    // answerYes() return true, then false, leaving unscripted at 1.
    if (queue.empty()) {
        ++s_->unscripted;
        return fallback;
    }
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

std::vector<ScriptedDialogs::Call> ScriptedDialogs::callsOf(Kind kind) const
{
    std::vector<Call> out;
    for (const Call& c : s_->calls) {
        if (c.kind == kind)
            out.push_back(c);
    }
    return out;
}

std::vector<QString> ScriptedDialogs::messageTexts() const
{
    std::vector<QString> out;
    for (const Call& c : callsOf(Kind::Message))
        out.push_back(c.text);
    return out;
}

bool ScriptedDialogs::allAnswersUsed() const
{
    return s_->yesNo.empty() && s_->input.empty() && s_->open.empty() && s_->save.empty() &&
           s_->print.empty() && s_->font.empty() && s_->text.empty();
}

// Replacing the shared Script also clears the queues and calls seen by every service made through
// forWindow().
void ScriptedDialogs::reset()
{
    *s_ = Script{};
}

void ScriptedDialogs::message(const QString& text, const QString& title, MessageIcon icon)
{
    record({Kind::Message, text, title, icon, {}, {}, {}});
}

bool ScriptedDialogs::askYesNo(const QString& text, const QString& title, MessageIcon icon)
{
    record({Kind::YesNo, text, title, icon, {}, {}, {}});
    return take(s_->yesNo, false);
}

QString ScriptedDialogs::inputText(const QString& prompt, const QString& title,
                                   const QString& defaultText)
{
    record({Kind::Input, prompt, title, MessageIcon::None, {}, defaultText, {}});
    return take(s_->input, QString());
}

std::optional<QString> ScriptedDialogs::editText(const QString& prompt, const QString& title,
                                                 const QString& defaultText)
{
    record({Kind::EditText, prompt, title, MessageIcon::None, {}, defaultText, {}});
    // A default TextAnswer has ok false, so a missing answer reads as Cancel and yields nullopt
    // rather than an empty text.
    const TextAnswer answer = take(s_->text, TextAnswer{});
    if (!answer.ok)
        return std::nullopt;
    return answer.text;
}

QString ScriptedDialogs::openFileName(const QStringList& filters)
{
    record({Kind::OpenFile, {}, {}, MessageIcon::None, filters, {}, {}});
    return take(s_->open, QString());
}

QString ScriptedDialogs::saveFileName(const QString& proposed, const QStringList& filters,
                                      const QString& defaultSuffix)
{
    record({Kind::SaveFile, {}, {}, MessageIcon::None, filters, proposed, defaultSuffix});
    return take(s_->save, QString());
}

bool ScriptedDialogs::printDialog(QPrinter& printer)
{
    Call call{Kind::Print, {}, {}, MessageIcon::None, {}, {}, {}};
    // number keeps the copy count the printer held before any answer is applied.
    call.number = printer.copyCount();
    record(call);
    const PrintAnswer answer = take(s_->print, PrintAnswer{});
    // A cancelled or missing answer returns before any setter runs, leaving the printer as the
    // caller passed it.
    if (!answer.ok)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer.pdfPath);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    printer.setResolution(600);
    printer.setCopyCount(answer.copies);
    return true;
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const QString& name, double pointSize)
{
    Call call{Kind::Font, {}, {}, MessageIcon::None, {}, name, {}};
    call.number = pointSize;
    record(call);
    const FontAnswer answer = take(s_->font, FontAnswer{});
    if (!answer.ok)
        return std::nullopt;
    return answer.choice;
}
