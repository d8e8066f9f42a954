// The page view in the main window: Open and Refresh lay the score out into
// the pages, Page Down and the scroll bar show them, Large and Small View
// give them more or less of the window, and a rectangle dragged on a page
// goes to the clipboard. With $STRUMVALE_PICTURE_DIR set, the window is also
// saved in both views, for a person to look at.
#include "app/mainwin.h"
#include "editor/beams.h"
#include "editor/staffbox.h"
#include "platform/fontcatalogue.h"
#include "platform/settingsstore.h"
#include "score/notation.h"
#include "score/scorefile.h"
#include "support/pixelcount.h"
#include "support/scorebuilder.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives every note its beam code, as typing each measure would have.
void groupBeams(Document& doc)
{
    BeamState st;
    int fill = 0;
    for (int i = 1; i <= doc.LastEntry; ++i) {
        if (doc.entry(i).Kind == KindHeader) {
            st = BeamState{};
            fill = 0;
            continue;
        }
        FindBeams(doc, i, fill, st);
        fill += kindUnits(doc.entry(i).Kind);
    }
}

// A song of `measures` measures, four kinds in turn: quarters under chord
// names, eighths, a half with a rest, and triplets; a title and credits.
Document& song(ScoreBuilder& b, int measures)
{
    const QString chords[] = {"G", "C", "D7", "Em"};
    for (int m = 0; m < measures; ++m) {
        switch (m % 4) {
        case 0:
            b.measure(4, 4, m == 0 ? QStringLiteral("98") : QString());
            b.note(KindQuarter, {{3, "0"}, {6, "3"}});
            b.last().Chord = chords[(m / 4) % 4];
            b.notes(3, KindQuarter);
            break;
        case 1:
            b.measure();
            for (int k = 0; k < 8; ++k)
                b.note(Kind8th, {{1 + k % 3, QString::number(k % 5)}});
            break;
        case 2:
            b.measure()
                .note(KindHalf, {{2, "1"}, {4, "2"}})
                .note(KindQuarterRest)
                .note(KindQuarter, {{5, "3"}});
            break;
        default:
            b.measure(4, 4, m + 1 == measures ? QStringLiteral("99") : QString());
            for (int k = 0; k < 6; ++k)
                b.note(Kind8thTriplet, {{2 + k % 2, QString::number(k + 5)}});
            b.notes(1, KindHalf);
            break;
        }
    }
    Document& doc = b.finish();
    doc.titleEntry().Chord = QStringLiteral("Strumvale Page View");
    doc.titleEntry().Frets[CreditLine1Slot] = QStringLiteral("Traditional");
    doc.titleEntry().Frets[CreditLine2Slot] = QStringLiteral("Arranged for six strings");
    groupBeams(doc);
    return doc;
}

class PageViewWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(registerTabFont()); }

    // Writes a song and starts the program with it on the command line:
    // the first paint opens it, and Open lays it out.
    void startWithSong(int measures)
    {
        ScoreBuilder b;
        path = dir.filePath(QStringLiteral("song.gui"));
        ASSERT_TRUE(WriteScoreFile(song(b, measures), path));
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

// Not a check: the window in Small and Large View, saved when
// $STRUMVALE_PICTURE_DIR is set. Run it on a real display (xvfb-run with
// QT_QPA_PLATFORM=xcb) to take the screen as the window system shows it.
TEST_F(PageViewWindowTest, SavesTheWindowInBothViews)
{
    const QString out = qEnvironmentVariable("STRUMVALE_PICTURE_DIR");
    if (out.isEmpty())
        GTEST_SKIP() << "STRUMVALE_PICTURE_DIR is not set";
    startWithSong(120);
    // A rectangle around the title, as a drag leaves it.
    w->pageViewport()->picPage1_MouseDown(0, 300, 600);
    w->pageViewport()->picPage1_MouseMove(Qt::LeftButton, 6000, 1500);
    const auto save = [&](const char* name) {
        QTest::qWait(300);
        QScreen* screen = w->screen();
        QPixmap shot = screen->grabWindow(0);
        if (shot.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            shot = w->grab();
        EXPECT_TRUE(shot.save(QDir(out).filePath(QLatin1String(name))));
    };
    save("mainwin-small-view.png");
    w->mnuLargeview_Click();
    save("mainwin-large-view.png");
    w->mnuSmallView_Click();
}

} // namespace
