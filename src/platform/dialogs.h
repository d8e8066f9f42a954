// Every message box, input box and file dialog of the program goes through
// this service: Qt's dialogs in the program, ScriptedDialogs in tests.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QObject;
class QPrinter;

enum class MessageIcon { None, Information, Question, Warning, Critical };

// A face and size chosen in the font dialog.
struct FontChoice {
    QString name;
    double pointSize = 0;
};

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
    // The print dialog over the printer, offering a PDF file as well: true
    // when the user chose to print, the printer then holding the choices
    // (printer or file, paper, copy count). Cancel leaves the printer as it was.
    virtual bool printDialog(QPrinter& printer) = 0;
    // The font dialog preset with a face and size: the choice, or nothing on
    // Cancel. A face left as preset comes back under the name given.
    virtual std::optional<FontChoice> chooseFont(const QString& name, double pointSize) = 0;

    // The same service for the boxes of another window of the program
    // (a widget): each box is modal over that window, and the window is
    // raised and active again when the box closes. The window outlives the
    // service.
    virtual std::unique_ptr<Dialogs> forWindow(QObject* window) = 0;
};
