// File > Print and File > Page Setup: the print command, which keeps its
// printer for the run, and the page setup dialog, made anew each time.
#include "app/mainwin.h"
#include "pages/pagesetup.h"
#include "score/document.h"

void MainWin::mnuPrint_Click()
{
    if (!print_) {
        print_ = std::make_unique<PrintCommand>(
            doc_, dialogs_,
            PrintHooks{
                [this] { return st_.EntryMode == EntryInsertPending; }, [this] { DrawMeasure(); },
                [this](const QString& text) { return measuringFont_.mainTextWidthTwips(text); }});
    }
    print_->mnuPrint_Click();
}

void MainWin::mnuPageSet_Click()
{
    pageSetup_ = new frmPgSetup(
        doc_, settings_, dialogs_,
        PageSetupHooks{[this] { st_.Saved = 0; }, [this] { returnToStaffBox(); }}, this);
    pageSetup_->show();
}

frmPgSetup* MainWin::pageSetup() const
{
    return pageSetup_;
}
