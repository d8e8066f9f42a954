/*
 * Implements the Dialogs service with Qt's modal boxes. Each box is built on the stack over
 * parent_ and run with exec(), so every call blocks until the user answers. The message helpers
 * map MessageIcon to Qt's icons and turn CR LF into a single newline. Yes/No questions use a box
 * that ignores Escape and the close button. Both file dialogs use Qt's own widget dialog rather
 * than the platform's, and they return an empty text on Cancel.
 */
#include "platform/dialogs.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>

namespace {
// MessageIcon::None, and any value the switch does not list, falls through to NoIcon.
QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The text is taken by value, so replace() edits a copy: "a\r\nb" becomes "a\nb". A lone CR is
// left as it is.
QString displayText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A Yes/No box that only its two buttons answer: Escape and the close box,
// which QMessageBox would take as No and so drop the user's work, do nothing.
class YesNoBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};
} // namespace

void QtDialogs::message(const QString& text, const QString& title, MessageIcon icon)
{
    QMessageBox box(boxIcon(icon), title, displayText(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& text, const QString& title, MessageIcon icon)
{
    YesNoBox box(boxIcon(icon), title, displayText(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    // Escape and the close box are blocked, so exec() returns only after a button is clicked.
    // Comparing the clicked button with the Yes button gives true for Yes, including when Enter
    // picks the default.
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

QString QtDialogs::inputText(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    // ok tells Cancel apart from an accepted empty entry, but both give the caller an empty
    // QString.
    const QString text = QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

QString QtDialogs::openFileName(const QStringList& filters)
{
    QFileDialog dialog(parent_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.front());
    // An accepted dialog with no selected file is treated as Cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString QtDialogs::saveFileName(const QString& proposed, const QStringList& filters,
                                const QString& defaultSuffix)
{
    QFileDialog dialog(parent_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.front());
    // If the user types a name without a suffix, the dialog appends this one, so "tune" with "tab"
    // becomes "tune.tab".
    dialog.setDefaultSuffix(defaultSuffix);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}
