// The page view's commands: Refresh, the large and small views, Page Down,
// the scroll bar and the copy to the clipboard.
#include "app/mainwin.h"
#include "editor/staffbox.h"
#include "platform/imagesurface.h"
#include "score/document.h"

#include <QGroupBox>
#include <QScrollBar>
#include <QWidget>
#include <cmath>

namespace {
constexpr double LargeViewMargin = 700; // what Large View leaves below the pages
} // namespace

void MainWin::cmdRefresh_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    picPage_->refresh(doc_, screenPageStyle(doc_, picPage_->pageWidth(), measuringFont_));
    focusStaffBox();
}

void MainWin::setPageViewHeight(double twips)
{
    // Before start-up has laid the window out there is no height to give.
    if (!geometryApplied_)
        return;
    const int h = std::max(
        0, static_cast<int>(std::nearbyint(twips * picPage_->logicalDpiY() / TwipsPerInch)));
    picPage_->resize(picPage_->width(), h);
    vsbPage_->resize(vsbPage_->width(), h);
}

double MainWin::clientHeightTwips() const
{
    return central_->height() * TwipsPerInch / central_->logicalDpiY();
}

void MainWin::mnuLargeview_Click()
{
    setPageViewHeight(clientHeightTwips() - LargeViewMargin);
    // Keys go to the pages, the one part left in view: none may reach a
    // hidden button or the hidden staff box (Qt would pass the focus on to
    // the next button of the measure frame).
    picPage_->setFocus(Qt::OtherFocusReason);
    picTools_->hide();
    StaffBox_->hide();
    fraMeasure_->hide();
}

void MainWin::mnuPgDown_Click()
{
    picPage_->pageDown();
    // setValue emits nothing when the value is 0 already.
    vsbPage_->setValue(0);
    vsbPage_Change();
}

void MainWin::vsbPage_Change()
{
    picPage_->setScrollTwips(vsbPage_->value());
}

void MainWin::mnuClipbrd_Click()
{
    picPage_->copySelection();
}

void MainWin::mnuSmallView_Click()
{
    const bool fromLargeView = StaffBox_->isHidden();
    setPageViewHeight(clientHeightTwips() / 2);
    picTools_->show();
    StaffBox_->show();
    fraMeasure_->show();
    // Typing goes to the staff box again, which shows what the commands
    // changed while it was hidden.
    if (fromLargeView)
        focusStaffBox();
}

void MainWin::resetPageBoxes()
{
    picPage_->clearPages();
    vsbPage_->setValue(0);
}
