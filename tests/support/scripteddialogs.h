// A Dialogs service for tests: answers come from queues filled by the test,
// and every call is recorded with its exact texts and the window that owns
// the box. Nothing is ever shown.
#pragma once

#include "platform/dialogs.h"

#include <deque>
#include <memory>
#include <vector>

class QObject;

class ScriptedDialogs : public Dialogs {
  public:
    enum class Kind { Message, YesNo, Input, OpenFile, SaveFile, Print, Font, EditText };

    struct Call {
        Kind kind;
        QString text; // message or prompt text
        QString title;
        MessageIcon icon = MessageIcon::None;
        QStringList filters;
        QString proposed; // default text, proposed file name or preset font name
        QString defaultSuffix;
        double number = 0; // preset font size, or the copy count the print dialog showed
        // The window given to forWindow() for the service that showed the
        // box; nullptr for this service itself.
        const QObject* owner = nullptr;
    };

    // Answers, taken in order by the calls of each kind. An empty file or
    // input answer stands for Cancel.
    void answerYes() { s_->yesNo.push_back(true); }
    void answerNo() { s_->yesNo.push_back(false); }
    void answerInput(const QString& text) { s_->input.push_back(text); }
    void answerOpen(const QString& path) { s_->open.push_back(path); }
    void answerSave(const QString& path) { s_->save.push_back(path); }
    // The print dialog answers Print with a count of copies into a PDF file
    // on Letter paper with no margins at 600 dpi (defaults vary by machine).
    void answerPrint(int copies, const QString& pdfPath)
    {
        s_->print.push_back(PrintAnswer{true, copies, pdfPath});
    }
    void answerPrintCancel() { s_->print.push_back(PrintAnswer{}); }
    void answerFont(const QString& name, double pointSize)
    {
        s_->font.push_back(FontAnswer{true, FontChoice{name, pointSize}});
    }
    void answerFontCancel() { s_->font.push_back(FontAnswer{}); }
    // Answers of editText: OK with a text (returned as given, unchecked), or Cancel.
    void answerText(const QString& text) { s_->text.push_back({true, text}); }
    void answerTextCancel() { s_->text.push_back({false, {}}); }

    const std::vector<Call>& calls() const { return s_->calls; }
    // Calls that found no scripted answer (each answered No or Cancel).
    int unscripted() const { return s_->unscripted; }
    // The calls of one kind, in order.
    std::vector<Call> callsOf(Kind kind) const;
    // The texts of the messages shown, in order.
    std::vector<QString> messageTexts() const;
    // True when every scripted answer has been used.
    bool allAnswersUsed() const;
    void reset();

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, MessageIcon icon) override;
    QString inputText(const QString& prompt, const QString& title,
                      const QString& defaultText) override;
    std::optional<QString> editText(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString openFileName(const QStringList& filters) override;
    QString saveFileName(const QString& proposed, const QStringList& filters,
                         const QString& defaultSuffix) override;
    bool printDialog(QPrinter& printer) override;
    std::optional<FontChoice> chooseFont(const QString& name, double pointSize) override;
    // A service whose calls take their answers from this one and are
    // recorded here, with the window as their owner.
    std::unique_ptr<Dialogs> forWindow(QObject* window) override;

  private:
    void record(Call call);
    // ok false stands for Cancel.
    struct PrintAnswer {
        bool ok = false;
        int copies = 1;
        QString pdfPath;
    };
    struct FontAnswer {
        bool ok = false;
        FontChoice choice;
    };
    struct TextAnswer {
        bool ok = false; // false: Cancel
        QString text;
    };
    // The answers and the calls, shared with the services of forWindow().
    struct Script {
        std::vector<Call> calls;
        std::deque<bool> yesNo;
        std::deque<QString> input;
        std::deque<QString> open;
        std::deque<QString> save;
        std::deque<PrintAnswer> print;
        std::deque<FontAnswer> font;
        std::deque<TextAnswer> text;
        int unscripted = 0;
    };

    template <typename T> T take(std::deque<T>& queue, T fallback);

    std::shared_ptr<Script> s_ = std::make_shared<Script>();
    const QObject* owner_ = nullptr; // the window given to forWindow()
};
