// A Dialogs service for tests: answers come from queues filled by the test,
// and every call is recorded with its exact texts. Nothing is ever shown.
#pragma once

#include "platform/dialogs.h"

#include <deque>
#include <vector>

class ScriptedDialogs : public Dialogs {
  public:
    enum class Kind { Message, YesNo, Input, OpenFile, SaveFile };

    struct Call {
        Kind kind;
        QString text; // message or prompt text
        QString title;
        MessageIcon icon = MessageIcon::None;
        QStringList filters;
        QString proposed; // default text or proposed file name
        QString defaultSuffix;
    };

    // Answers, taken in order by the calls of each kind. An empty file or
    // input answer stands for Cancel.
    void answerYes() { yesNo_.push_back(true); }
    void answerNo() { yesNo_.push_back(false); }
    void answerInput(const QString& text) { input_.push_back(text); }
    void answerOpen(const QString& path) { open_.push_back(path); }
    void answerSave(const QString& path) { save_.push_back(path); }

    const std::vector<Call>& calls() const { return calls_; }
    // Calls that found no scripted answer (each answered No or Cancel).
    int unscripted() const { return unscripted_; }
    // The calls of one kind, in order.
    std::vector<Call> callsOf(Kind kind) const;
    // True when every scripted answer has been used.
    bool allAnswersUsed() const;
    void reset();

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, MessageIcon icon) override;
    QString inputText(const QString& prompt, const QString& title,
                      const QString& defaultText) override;
    QString openFileName(const QStringList& filters) override;
    QString saveFileName(const QString& proposed, const QStringList& filters,
                         const QString& defaultSuffix) override;

  private:
    template <typename T> T take(std::deque<T>& queue, T fallback);

    std::vector<Call> calls_;
    std::deque<bool> yesNo_;
    std::deque<QString> input_;
    std::deque<QString> open_;
    std::deque<QString> save_;
    int unscripted_ = 0;
};
