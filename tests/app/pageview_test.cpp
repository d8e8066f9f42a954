// The page view in the main window: Open and Refresh lay the score out into
// the pages, Page Down and the scroll bar show them, Large and Small View
// give them more or less of the window, and a rectangle dragged on a page
// goes to the clipboard.
#include "app/mainwin.h"
#include "editor/staffbox.h"
#include "platform/fontcatalogue.h"
#include "platform/settingsstore.h"
#include "score/notation.h"
#include "score/scorefile.h"
#include "support/beamedsong.h"
#include "support/pixelcount.h"
#include "support/scorebuilder.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PageViewWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(registerTabFont()); }

    // Writes a song and starts the program with it on the command line:
    // the first paint opens it, and Open lays it out.
    void startWithSong(int measures)
    {
        ScoreBuilder b;
        path = dir.filePath(QStringLiteral("song.gui"));
        ASSERT_TRUE(WriteScoreFile(beamedSong(b, measures), path));
        w = std::make_unique<MainWin>(doc, settings, dialogs, fonts, path);
        w->setExitFunction([](int) {});
        ASSERT_FALSE(startMainWindow(*w).has_value());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->firstPaintDone(); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    PageView& view() const { return *w->pageViewport(); }
    QScrollBar& bar() const { return *w->pageScrollBar(); }
    int px(double twips) const { return int(std::nearbyint(twips * view().logicalDpiY() / 1440)); }
    double clientTwips() const
    {
        return w->centralWidget()->height() * 1440.0 / view().logicalDpiY();
    }

    QTemporaryDir dir;
    QString path;
    Document doc;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    SystemFontCatalogue fonts;
    std::unique_ptr<MainWin> w;
};

TEST_F(PageViewWindowTest, OpenLaysTheScoreOutAndPageDownWrapsAfterTheLastPage)
{
    startWithSong(120);
    const PageViewState& pv = w->pageView();
    ASSERT_GE(pv.LastPage, 2);
    EXPECT_EQ(view().pageCount(), pv.LastPage + 1);
    EXPECT_EQ(pv.CurPage, 0);
    for (int p = 0; p <= pv.LastPage; ++p)
        EXPECT_GT(darkPixels(view().page(p)), 1000) << p;
    EXPECT_EQ(w->editState().Saved, 1);

    bar().setValue(2000);
    for (int step = 1; step <= pv.LastPage + 1; ++step) {
        w->mnuPgDown_Click();
        EXPECT_EQ(pv.CurPage, step % (pv.LastPage + 1));
        EXPECT_EQ(bar().value(), 0);
        EXPECT_EQ(view().scrollTwips(), 0);
    }

    // Refresh after Page Down shows page 0, and the next Page Down page 1.
    w->mnuPgDown_Click();
    w->cmdRefresh_Click();
    EXPECT_EQ(pv.CurPage, 0);
    w->mnuPgDown_Click();
    EXPECT_EQ(pv.CurPage, 1);

    // New drops the pages: one blank page.
    w->mnuNew_Click();
    EXPECT_EQ(pv.LastPage, 0);
    EXPECT_EQ(pv.CurPage, 0);
    ASSERT_EQ(view().pageCount(), 1);
    EXPECT_EQ(darkPixels(view().page(0)), 0);
    w->mnuPgDown_Click();
    EXPECT_EQ(pv.CurPage, 0);
}

TEST_F(PageViewWindowTest, TheScrollBarMovesWhicheverPageIsShown)
{
    startWithSong(120);
    EXPECT_EQ(bar().singleStep(), 240);
    EXPECT_NEAR(bar().pageStep(), view().height() * 1440.0 / view().logicalDpiY(), 20);
    bar().setValue(1440);
    EXPECT_EQ(view().scrollTwips(), 1440);
    const QImage shot = view().grab().toImage();
    const int offset = view().scrollPixels();
    EXPECT_EQ(offset, px(1440));
    const QImage page = view().page(0);
    EXPECT_EQ(shot.copy(0, 0, page.width(), 200),
              page.copy(0, offset, page.width(), 200).convertToFormat(shot.format()));

    // Scrolled, then Page Down, then scrolled again: Refresh keeps the value
    // and page 0 stands at it.
    w->mnuPgDown_Click();
    bar().setValue(3000);
    w->cmdRefresh_Click();
    EXPECT_EQ(w->pageView().CurPage, 0);
    EXPECT_EQ(bar().value(), 3000);
    EXPECT_EQ(view().scrollTwips(), 3000);
}

TEST_F(PageViewWindowTest, RefreshWhileAnInsertedMeasureIsPendingDoesNothing)
{
    startWithSong(120);
    w->mnuPgDown_Click();
    QTest::mousePress(&view(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, QPoint(50, 50));
    const QImage page1 = view().page(1);
    doc.LastEntry = 20; // a shorter score would need one page
    w->editState().EntryMode = EntryInsertPending;
    w->cmdRefresh_Click();
    EXPECT_EQ(w->pageView().CurPage, 1);
    EXPECT_TRUE(w->pageView().SelShown);
    EXPECT_EQ(view().page(1), page1);

    // Otherwise Refresh lays the score out as it stands and drops the rectangle.
    w->editState().EntryMode = EntryNotes;
    w->cmdRefresh_Click();
    EXPECT_EQ(w->pageView().LastPage, 0);
    EXPECT_FALSE(w->pageView().SelShown);
}

TEST_F(PageViewWindowTest, LargeViewHidesTheEditorAndSmallViewBringsItBack)
{
    startWithSong(20);
    const int maximum = bar().maximum();
    w->menuAction(QStringLiteral("mnuLargeView"))->trigger();
    EXPECT_EQ(view().height(), px(clientTwips() - 700));
    EXPECT_EQ(bar().height(), view().height());
    EXPECT_FALSE(w->toolStrip()->isVisible());
    EXPECT_FALSE(w->staffBox()->isVisible());
    EXPECT_FALSE(w->measureFrame()->isVisible());
    EXPECT_EQ(bar().maximum(), maximum);

    // The hidden staff box is not focused: Refresh starts no cursor there.
    w->setTimer1Enabled(false);
    w->cmdRefresh_Click();
    EXPECT_FALSE(w->timer1().isActive());

    w->menuAction(QStringLiteral("mnuSmallView"))->trigger();
    EXPECT_EQ(view().height(), px(clientTwips() / 2));
    EXPECT_EQ(bar().height(), view().height());
    EXPECT_TRUE(w->toolStrip()->isVisible());
    EXPECT_TRUE(w->staffBox()->isVisible());
    EXPECT_TRUE(w->measureFrame()->isVisible());
    EXPECT_EQ(bar().maximum(), maximum);
    w->cmdRefresh_Click();
    EXPECT_TRUE(w->timer1().isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->staffBox()->hasFocus(); }));
}

TEST_F(PageViewWindowTest, RefreshButtonAndPageMenuDriveTheView)
{
    startWithSong(120);
    for (const char* name : {"mnuLargeView", "mnuSmallView", "mnuPageDown", "mnuCopyClipboard"})
        EXPECT_TRUE(w->menuAction(QLatin1String(name))->isEnabled()) << name;
    auto* refresh = w->findChild<QPushButton*>(QStringLiteral("cmdRefresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(refresh->isEnabled());
    w->menuAction(QStringLiteral("mnuPageDown"))->trigger();
    EXPECT_EQ(w->pageView().CurPage, 1);
    refresh->click();
    EXPECT_EQ(w->pageView().CurPage, 0);
}

TEST_F(PageViewWindowTest, CopyToClipboardPutsTheDraggedRectangleThere)
{
    startWithSong(20);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w->menuAction(QStringLiteral("mnuCopyClipboard"))->trigger(); // no rectangle yet
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    QTest::mousePress(&view(), Qt::LeftButton, {}, QPoint(20, 30));
    QMouseEvent move(QEvent::MouseMove, QPointF(420, 230), view().mapToGlobal(QPointF(420, 230)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&view(), &move);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, QPoint(420, 230));
    w->menuAction(QStringLiteral("mnuCopyClipboard"))->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(400, 200));
    EXPECT_GT(darkPixels(copied), 500); // the title and the first staff line
}

} // namespace
