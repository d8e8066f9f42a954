// The dialogs service over Qt's own message boxes, input boxes and file,
// print and font dialogs.
#pragma once

#include "platform/dialogs.h"

class QWidget;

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
    bool printDialog(QPrinter& printer) override;
    std::optional<FontChoice> chooseFont(const QString& name, double pointSize) override;
    // Boxes over the window of that widget, which is raised and activated
    // again after each.
    std::unique_ptr<Dialogs> forWindow(QObject* window) override;

  private:
    QWidget* parent_;
    // The window raised and activated again after each box (forWindow).
    QWidget* broughtBack_ = nullptr;
};

// The name a font choice stands for: the stored name while the chosen family
// is the one the dialog was preset with (a name such as "Arial" is only an
// alias for an installed family), else the chosen family.
QString chosenFontName(const QString& storedName, const QString& presetFamily,
                       const QString& chosenFamily);
