#include "support/scripteddialogs.h"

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
    return yesNo_.empty() && input_.empty() && open_.empty() && save_.empty();
}

void ScriptedDialogs::reset()
{
    calls_.clear();
    yesNo_.clear();
    input_.clear();
    open_.clear();
    save_.clear();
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
