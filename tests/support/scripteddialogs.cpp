#include "support/scripteddialogs.h"

#include <QPrinter>
#include <utility>

// Every call goes to the service that made this one, under its window.
class ScriptedDialogs::Owned : public Dialogs {
    // Records the call under this window.
    template <typename F> auto as(F call)
    {
        const QObject* previous = std::exchange(all_.owner_, owner_);
        struct Restore {
            ScriptedDialogs& all;
            const QObject* previous;
            ~Restore() { all.owner_ = previous; }
        } restore{all_, previous};
        return call();
    }

  public:
    Owned(ScriptedDialogs& all, const QObject* owner) : all_(all), owner_(owner) {}

    void message(const QString& text, const QString& title, MessageIcon icon) override
    {
        as([&] { all_.message(text, title, icon); });
    }
    bool askYesNo(const QString& text, const QString& title, MessageIcon icon) override
    {
        return as([&] { return all_.askYesNo(text, title, icon); });
    }
    QString inputText(const QString& prompt, const QString& title,
                      const QString& defaultText) override
    {
        return as([&] { return all_.inputText(prompt, title, defaultText); });
    }
    std::optional<QString> editText(const QString& prompt, const QString& title,
                                    const QString& defaultText) override
    {
        return as([&] { return all_.editText(prompt, title, defaultText); });
    }
    QString openFileName(const QStringList& filters) override
    {
        return as([&] { return all_.openFileName(filters); });
    }
    QString saveFileName(const QString& proposed, const QStringList& filters,
                         const QString& defaultSuffix) override
    {
        return as([&] { return all_.saveFileName(proposed, filters, defaultSuffix); });
    }
    bool printDialog(QPrinter& printer) override
    {
        return as([&] { return all_.printDialog(printer); });
    }
    std::optional<FontChoice> chooseFont(const QString& name, double pointSize) override
    {
        return as([&] { return all_.chooseFont(name, pointSize); });
    }
    std::unique_ptr<Dialogs> forWindow(QObject* window) override { return all_.forWindow(window); }

  private:
    ScriptedDialogs& all_;
    const QObject* owner_;
};

std::unique_ptr<Dialogs> ScriptedDialogs::forWindow(QObject* window)
{
    return std::make_unique<Owned>(*this, window);
}

void ScriptedDialogs::record(Call call)
{
    call.owner = owner_;
    calls_.push_back(std::move(call));
}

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

std::vector<QString> ScriptedDialogs::messageTexts() const
{
    std::vector<QString> out;
    for (const Call& c : callsOf(Kind::Message))
        out.push_back(c.text);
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
    record({Kind::Message, text, title, icon, {}, {}, {}});
}

bool ScriptedDialogs::askYesNo(const QString& text, const QString& title, MessageIcon icon)
{
    record({Kind::YesNo, text, title, icon, {}, {}, {}});
    return take(yesNo_, false);
}

QString ScriptedDialogs::inputText(const QString& prompt, const QString& title,
                                   const QString& defaultText)
{
    record({Kind::Input, prompt, title, MessageIcon::None, {}, defaultText, {}});
    return take(input_, QString());
}

std::optional<QString> ScriptedDialogs::editText(const QString& prompt, const QString& title,
                                                 const QString& defaultText)
{
    record({Kind::EditText, prompt, title, MessageIcon::None, {}, defaultText, {}});
    const TextAnswer answer = take(text_, TextAnswer{});
    if (!answer.ok)
        return std::nullopt;
    return answer.text;
}

QString ScriptedDialogs::openFileName(const QStringList& filters)
{
    record({Kind::OpenFile, {}, {}, MessageIcon::None, filters, {}, {}});
    return take(open_, QString());
}

QString ScriptedDialogs::saveFileName(const QString& proposed, const QStringList& filters,
                                      const QString& defaultSuffix)
{
    record({Kind::SaveFile, {}, {}, MessageIcon::None, filters, proposed, defaultSuffix});
    return take(save_, QString());
}

bool ScriptedDialogs::printDialog(QPrinter& printer)
{
    Call call{Kind::Print, {}, {}, MessageIcon::None, {}, {}, {}};
    call.number = printer.copyCount();
    record(call);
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
    record(call);
    const FontAnswer answer = take(font_, FontAnswer{});
    if (!answer.ok)
        return std::nullopt;
    return answer.choice;
}
