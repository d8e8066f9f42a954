// The measure commands of the Edit menu, and the copy box that Copy opens.
// The work is done by the editor's MeasureCommands.
#include "app/mainwin.h"
#include "editor/frmcopybox.h"

#include <QAction>
#include <QPushButton>

void MainWin::mnuNoteBefore_Click()
{
    measureCommands_->mnuNoteBefore_Click();
}

void MainWin::mnuInsNoteAfter_Click()
{
    measureCommands_->mnuInsNoteAfter_Click();
}

void MainWin::mnuDelNote_Click()
{
    measureCommands_->mnuDelNote_Click();
}

void MainWin::mnuDelMeas_Click()
{
    measureCommands_->mnuDelMeas_Click();
}

void MainWin::mnuInsMeas_Click()
{
    measureCommands_->mnuInsMeas_Click();
}

void MainWin::insertMeasureOk()
{
    measureCommands_->insertMeasureOk();
}

void MainWin::insertMeasureCancel()
{
    measureCommands_->insertMeasureCancel();
}

void MainWin::disableRefresh()
{
    cmdRefresh_->setEnabled(false);
}

void MainWin::mnuPaste_Click()
{
    measureCommands_->mnuPaste_Click();
}

void MainWin::mnuCopy_Click()
{
    if (!copyBox_) {
        const auto copy = [this](const QString& start, const QString& end) {
            // Paste stays as it was when nothing could be written.
            if (measureCommands_->copyMeasures(start, end))
                menuAction(QStringLiteral("mnuPaste"))->setEnabled(true);
        };
        const auto giveFocusBack = [this] {
            activateWindow();
            returnToStaffBox();
        };
        copyBox_ = new FrmCopyBox(copy, giveFocusBack, this);
    }
    copyBox_->showCopyBox();
}

FrmCopyBox* MainWin::copyBox() const
{
    return copyBox_;
}
