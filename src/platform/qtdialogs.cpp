#include "platform/qtdialogs.h"

#include "platform/filetextvalidator.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>

namespace {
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

// Qt's own dialog, so that the behaviour is the same on every desktop (it
// adds the default suffix before it asks whether to replace a file).
void setUpFileDialog(QFileDialog& dialog, QFileDialog::FileMode mode,
                     QFileDialog::AcceptMode accept, const QStringList& filters)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.front());
}

// Qt's print dialog without the choices a print job ignores: every job prints
// all pages in order, so the page range (with its selection, current page and
// odd or even page set) and the reverse order are not offered. Qt shows the
// range group again each time the dialog is shown (a printer queue could
// take a range itself), so they are hidden after that.
class ScorePrintDialog : public QPrintDialog {
  public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        for (const char* name : {"gbPrintRange", "reverse"}) {
            if (auto* w = findChild<QWidget*>(QLatin1String(name))) {
                w->hide();
                w->setEnabled(false);
            }
        }
    }
};

QString chosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

// Raises and activates the window when the box over it has closed: a window
// manager gives the focus to the window it chooses, often the main window,
// which may then cover this one; without one, no window would be active.
auto bringBackAfterBox(QWidget* window)
{
    return qScopeGuard([window = QPointer<QWidget>(window)] {
        // A window not shown yet is brought forward by whoever shows it.
        if (window && window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    });
}
} // namespace

std::unique_ptr<Dialogs> QtDialogs::forWindow(QObject* window)
{
    auto* widget = qobject_cast<QWidget*>(window);
    auto owned = std::make_unique<QtDialogs>(widget ? widget->window() : nullptr);
    owned->broughtBack_ = owned->parent_;
    return owned;
}

void QtDialogs::message(const QString& text, const QString& title, MessageIcon icon)
{
    const auto back = bringBackAfterBox(broughtBack_);
    QMessageBox box(boxIcon(icon), title, displayText(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& text, const QString& title, MessageIcon icon)
{
    const auto back = bringBackAfterBox(broughtBack_);
    YesNoBox box(boxIcon(icon), title, displayText(text), QMessageBox::Yes | QMessageBox::No,
                 parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

QString QtDialogs::inputText(const QString& prompt, const QString& title,
                             const QString& defaultText)
{
    const auto back = bringBackAfterBox(broughtBack_);
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

std::optional<QString> QtDialogs::editText(const QString& prompt, const QString& title,
                                           const QString& defaultText)
{
    const auto back = bringBackAfterBox(broughtBack_);
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    // Setting the echo mode creates the dialog's line edit, which then takes the validator.
    dialog.setTextEchoMode(QLineEdit::Normal);
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setValidator(new FileTextValidator(edit));
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtDialogs::openFileName(const QStringList& filters)
{
    const auto back = bringBackAfterBox(broughtBack_);
    QFileDialog dialog(parent_);
    setUpFileDialog(dialog, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, filters);
    return chosenFile(dialog);
}

QString QtDialogs::saveFileName(const QString& proposed, const QStringList& filters,
                                const QString& defaultSuffix)
{
    const auto back = bringBackAfterBox(broughtBack_);
    QFileDialog dialog(parent_);
    setUpFileDialog(dialog, QFileDialog::AnyFile, QFileDialog::AcceptSave, filters);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    return chosenFile(dialog);
}

bool QtDialogs::printDialog(QPrinter& printer)
{
    const auto back = bringBackAfterBox(broughtBack_);
    // Each job is one whole copy of every page in order: no selection, page
    // range, collation or reverse order; a PDF file stays on offer for a
    // machine without a printer queue.
    ScorePrintDialog dialog(&printer, parent_);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<FontChoice> QtDialogs::chooseFont(const QString& name, double pointSize)
{
    const auto back = bringBackAfterBox(broughtBack_);
    // Preset with the installed family: a name the dialog does not list
    // would make it preselect the application's font instead.
    const QString preset = QFontInfo(QFont(name)).family();
    QFont initial(preset);
    if (pointSize > 0)
        initial.setPointSizeF(pointSize);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent_);
    if (!ok)
        return std::nullopt;
    return FontChoice{chosenFontName(name, preset, font.family()), font.pointSizeF()};
}

QString chosenFontName(const QString& storedName, const QString& presetFamily,
                       const QString& chosenFamily)
{
    return chosenFamily == presetFamily ? storedName : chosenFamily;
}
