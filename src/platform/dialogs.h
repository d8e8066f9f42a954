// Every message box, input box and file dialog of the program goes through
// this service: Qt's dialogs in the program, ScriptedDialogs in tests.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

enum class MessageIcon { None, Information, Question, Warning, Critical };

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A message with an OK button. A CR LF in the text is one line break.
    virtual void message(const QString& text, const QString& title, MessageIcon icon) = 0;
    // A question answered only by Yes (the default) or No; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title, MessageIcon icon) = 0;
    // An input box: the edited text, or an empty text on Cancel.
    virtual QString inputText(const QString& prompt, const QString& title,
                              const QString& defaultText) = 0;
    // An input box for a text the score keeps: it refuses what the files
    // cannot carry (double quotes, control characters, characters outside
    // Windows-1252), typed or pasted. The edited text, or nothing on Cancel.
    virtual std::optional<QString> editText(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // The open dialog for an existing file, the first filter selected: the
    // chosen path, or an empty text on Cancel.
    virtual QString openFileName(const QStringList& filters) = 0;
    // The save dialog proposing a name: the chosen path, or an empty text on
    // Cancel. The dialog itself may add defaultSuffix to a name without one.
    virtual QString saveFileName(const QString& proposed, const QStringList& filters,
                                 const QString& defaultSuffix) = 0;
};

// Qt's dialogs, modal over the parent window.
class QtDialogs : public Dialogs {
  public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, MessageIcon icon) override;
    QString inputText(const QString& prompt, const QString& title,
                      const QString& defaultText) override;
    std::optional<QString> editText(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString openFileName(const QStringList& filters) override;
    QString saveFileName(const QString& proposed, const QStringList& filters,
                         const QString& defaultSuffix) override;

  private:
    QWidget* parent_;
};
