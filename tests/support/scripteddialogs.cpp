#include "support/scripteddialogs.h"

#include <QPrinter>

template <typename T> T ScriptedDialogs::take(std::deque<T>& queue, T fallback)
{
    if (queue.empty()) {
        ++unscripted_;
        return fallback;
    }
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

std::vector<ScriptedDialogs::Call> ScriptedDialogs::callsOf(Kind kind) const
{
    std::vector<Call> out;
    for (const Call& c : calls_) {
        if (c.kind == kind)
            out.push_back(c);
    }
    return out;
}

bool ScriptedDialogs::allAnswersUsed() const
{
    return yesNo_.empty() && input_.empty() && open_.empty() && save_.empty() && print_.empty() &&
           font_.empty() && text_.empty();
}

void ScriptedDialogs::reset()
{
    calls_.clear();
    yesNo_.clear();
    input_.clear();
    open_.clear();
    save_.clear();
    print_.clear();
    font_.clear();
    text_.clear();
    unscripted_ = 0;
}

void ScriptedDialogs::message(const QString& text, const QString& title, MessageIcon icon)
{
    calls_.push_back({Kind::Message, text, title, icon, {}, {}, {}});
}

bool ScriptedDialogs::askYesNo(const QString& text, const QString& title, MessageIcon icon)
{
    calls_.push_back({Kind::YesNo, text, title, icon, {}, {}, {}});
    return take(yesNo_, false);
}

QString ScriptedDialogs::inputText(const QString& prompt, const QString& title,
                                   const QString& defaultText)
{
    calls_.push_back({Kind::Input, prompt, title, MessageIcon::None, {}, defaultText, {}});
    return take(input_, QString());
}

std::optional<QString> ScriptedDialogs::editText(const QString& prompt, const QString& title,
                                                 const QString& defaultText)
{
    calls_.push_back({Kind::EditText, prompt, title, MessageIcon::None, {}, defaultText, {}});
    const TextAnswer answer = take(text_, TextAnswer{});
    if (!answer.ok)
        return std::nullopt;
    return answer.text;
}

QString ScriptedDialogs::openFileName(const QStringList& filters)
{
    calls_.push_back({Kind::OpenFile, {}, {}, MessageIcon::None, filters, {}, {}});
    return take(open_, QString());
}

QString ScriptedDialogs::saveFileName(const QString& proposed, const QStringList& filters,
                                      const QString& defaultSuffix)
{
    calls_.push_back({Kind::SaveFile, {}, {}, MessageIcon::None, filters, proposed, defaultSuffix});
    return take(save_, QString());
}

bool ScriptedDialogs::printDialog(QPrinter& printer)
{
    Call call{Kind::Print, {}, {}, MessageIcon::None, {}, {}, {}};
    call.number = printer.copyCount();
    calls_.push_back(call);
    const PrintAnswer answer = take(print_, PrintAnswer{});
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
    calls_.push_back(call);
    const FontAnswer answer = take(font_, FontAnswer{});
    if (!answer.ok)
        return std::nullopt;
    return answer.choice;
}
