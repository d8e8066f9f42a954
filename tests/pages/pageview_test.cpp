// The page view on the offscreen platform: the layout run into page images,
// paging, the shared scroll offset, the selection rectangle drawn over the
// shown page, and its copy to the clipboard.
#include "pages/pageview.h"
#include "pagetestsupport.h"
#include "platform/fontcatalogue.h"
#include "support/pixelcount.h"
#include "support/scorebuilder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr double PageWidth = 12240;

// n measures of four quarter notes: about 40 measures fill a page.
Document& longScore(ScoreBuilder& b, int measures)
{
    for (int m = 0; m < measures; ++m)
        b.measure().notes(4, KindQuarter);
    return b.finish();
}

class PageViewTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerTabFont());
        view = std::make_unique<PageView>();
        view->resize(900, 500);
        view->setPageWidth(PageWidth);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    PageRunResult refresh(const Document& doc)
    {
        const PageStyle style(doc, screenMetrics(PageWidth, PageBoxHeightTwips, doc.NumStrings),
                              screenProfile(), mainWidthForTests);
        return view->refresh(doc, style);
    }

    // Presses at one point, drags to another and releases, in widget pixels.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(view.get(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         {});
        QCoreApplication::sendEvent(view.get(), &move);
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, to);
    }

    // A page with lines and text on it, scrolled to the given offset.
    void showScore(int scrollTwips = 0)
    {
        refresh(longScore(builder, 100));
        view->setScrollTwips(scrollTwips);
    }

    ScoreBuilder builder;
    std::unique_ptr<PageView> view;
};

TEST_F(PageViewTest, RefreshDrawsEveryPageAndPageDownWrapsAfterTheLast)
{
    view->state().CurPage = 0;
    const PageRunResult r = refresh(longScore(builder, 100));
    EXPECT_TRUE(r.complete);
    const int last = view->state().LastPage;
    EXPECT_GE(last, 2);
    EXPECT_EQ(last, r.lastPage);
    ASSERT_EQ(view->pageCount(), last + 1);
    for (int p = 0; p <= last; ++p) {
        const QImage page = view->page(p);
        EXPECT_EQ(page.format(), QImage::Format_RGB32);
        EXPECT_EQ(page.size(), QSize(816, 1056)) << p;
        EXPECT_GT(darkPixels(page), 1000) << p;
    }
    for (int step = 1; step <= last + 1; ++step) {
        view->pageDown();
        EXPECT_EQ(view->state().CurPage, step % (last + 1));
    }

    // A shorter score fits on one page: Page Down stays on page 0.
    view->pageDown();
    ScoreBuilder shortScore;
    refresh(longScore(shortScore, 3));
    EXPECT_EQ(view->state().CurPage, 0);
    EXPECT_EQ(view->state().LastPage, 0);
    EXPECT_EQ(view->pageCount(), 1);
    view->pageDown();
    EXPECT_EQ(view->state().CurPage, 0);
}

TEST_F(PageViewTest, AScoreOfTitleAloneShowsOnePage)
{
    ScoreBuilder b;
    Document& doc = b.finish();
    doc.titleEntry().Chord = QStringLiteral("Title");
    view->pageDown();
    refresh(doc);
    EXPECT_EQ(view->state().LastPage, 0);
    EXPECT_EQ(view->pageCount(), 1);
    EXPECT_GT(darkPixels(view->page(0), QRect(0, 0, 816, 100)), 0);
}

TEST_F(PageViewTest, ShowsTheShownPageAtTheScrollOffsetOverDarkBlue)
{
    showScore();
    view->pageDown();
    for (const int scroll : {0, 1440, 15000}) {
        view->setScrollTwips(scroll);
        const QImage shot = view->grab().toImage();
        const int offset = scroll / 15;
        EXPECT_EQ(view->scrollPixels(), offset);
        const QImage page = view->page(1);
        for (const int y : {0, 40, 120, 300}) {
            for (const int x : {10, 200, 500, 815}) {
                if (y + offset < page.height())
                    EXPECT_EQ(qGray(shot.pixel(x, y)), qGray(page.pixel(x, y + offset)))
                        << scroll << " " << x << " " << y;
                else
                    EXPECT_EQ(shot.pixel(x, y), qRgb(0, 0, 64)) << scroll << " " << y;
            }
        }
        // Right of the page the viewport is dark blue.
        EXPECT_EQ(shot.pixel(850, 10), qRgb(0, 0, 64));
    }
}

TEST_F(PageViewTest, PressAnchorsARectangleThatADragStretches)
{
    showScore(1440);
    view->pageDown();
    drag({100, 50}, {300, 200});
    const PageViewState& st = view->state();
    EXPECT_TRUE(st.SelShown);
    EXPECT_EQ(st.CurPage, 1);
    EXPECT_EQ(st.SelAnchorX, 1500);
    EXPECT_EQ(st.SelAnchorY, (50 + 96) * 15);
    EXPECT_EQ(st.SelCornerX, 4500);
    EXPECT_EQ(st.SelCornerY, (200 + 96) * 15);

    // A move with no button held changes nothing.
    QMouseEvent hover(QEvent::MouseMove, QPointF(400, 300), QPointF(400, 300), Qt::NoButton,
                      Qt::NoButton, {});
    QCoreApplication::sendEvent(view.get(), &hover);
    view->picPage1_MouseMove(Qt::NoButton, 9000, 9000);
    EXPECT_EQ(st.SelCornerX, 4500);

    // The anchor's y is rounded half to even; its x is kept as it is.
    view->picPage1_MouseDown(1, 100.5, 2000.5);
    EXPECT_EQ(st.SelAnchorX, 100.5);
    EXPECT_EQ(st.SelAnchorY, 2000);
    EXPECT_EQ(st.SelCornerY, 2000.5);

    // A drag beyond the page keeps the corner on the page.
    view->picPage1_MouseMove(Qt::LeftButton, 20000, -500);
    EXPECT_EQ(st.SelCornerX, 815 * 15);
    EXPECT_EQ(st.SelCornerY, 0);
}

TEST_F(PageViewTest, PressesOffThePageAreIgnored)
{
    showScore(15000); // the page bottom is in view, dark blue below it
    for (const QPoint at : {QPoint(850, 20), QPoint(100, 480)}) {
        QTest::mousePress(view.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(view->state().SelShown) << at.x();
    }
    // A drag begun off the page does not move a rectangle made before.
    drag({100, 20}, {200, 40});
    drag({850, 20}, {400, 30});
    EXPECT_EQ(view->state().SelCornerX, 3000);
}

TEST_F(PageViewTest, RectangleIsAnInvertingOverlayOnItsOwnPageOnly)
{
    showScore();
    const QImage before = view->grab().toImage();
    const QImage pageBefore = view->page(0);
    drag({100, 50}, {300, 200});
    const QImage after = view->grab().toImage();
    // The dotted outline inverts the white page and the black lines it crosses.
    int inverted = 0;
    for (int y = 50; y <= 200; ++y) {
        for (const int x : {100, 300}) {
            const int a = qGray(before.pixel(x, y));
            const int b = qGray(after.pixel(x, y));
            inverted += b != a;
            EXPECT_TRUE(b == a || b == 255 - a) << x << " " << y;
        }
    }
    EXPECT_GT(inverted, 50);
    // Inside the outline the page is untouched, and so is the page image.
    EXPECT_EQ(after.copy(101, 51, 199, 149), before.copy(101, 51, 199, 149));
    EXPECT_EQ(view->page(0), pageBefore);

    // On the next page nothing is drawn; back on its page the rectangle is there.
    view->pageDown();
    const QImage next = view->grab().toImage();
    const QImage page1 = view->page(1).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(next.copy(0, 0, 816, 500), page1.copy(0, 0, 816, 500));
    for (int p = 1; p <= view->state().LastPage; ++p)
        view->pageDown();
    EXPECT_EQ(view->grab().toImage(), after);
}

class ClipboardTest : public PageViewTest {
  protected:
    void SetUp() override
    {
        PageViewTest::SetUp();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    static QImage clipboardImage() { return QGuiApplication::clipboard()->image(); }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    // The page's pixels inside the outline of the rectangle (x1, y1, w, hg)
    // in page pixels, stretched back to w x hg: each pixel takes the page
    // pixel under its centre.
    QImage expectedCopy(int page, int x1, int y1, int w, int hg) const
    {
        const QImage source = view->page(page);
        QImage out(w, hg, QImage::Format_RGB32);
        for (int y = 0; y < hg; ++y)
            for (int x = 0; x < w; ++x) {
                const int sx = x1 + 1 + (2 * x + 1) * (w - 1) / (2 * w);
                const int sy = y1 + 1 + (2 * y + 1) * (hg - 1) / (2 * hg);
                out.setPixel(x, y, source.pixel(sx, sy));
            }
        return out;
    }
};

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += qGray(a.pixel(x, y)) != qGray(b.pixel(x, y));
    return n;
}

TEST_F(ClipboardTest, CopiesThePageInsideTheRectangleAtItsSize)
{
    showScore(1440);
    drag({100, 50}, {300, 200});
    ASSERT_TRUE(view->copySelection());
    const QImage copied = clipboardImage();
    ASSERT_EQ(copied.size(), QSize(200, 150));
    EXPECT_GT(darkPixels(copied), 100);
    // Nearest pixels of the inside: the outline itself is left out.
    EXPECT_EQ(differingPixels(copied, expectedCopy(0, 100, 50 + 96, 200, 150)), 0);
    EXPECT_TRUE(view->state().SelShown); // the rectangle stays
}

TEST_F(ClipboardTest, ReverseDragAndOtherScrollGiveTheSameBitmap)
{
    showScore(1440);
    drag({100, 50}, {300, 200});
    ASSERT_TRUE(view->copySelection());
    const QImage forward = clipboardImage();
    for (const auto& [from, to] : {std::pair{QPoint(300, 200), QPoint(100, 50)},
                                   std::pair{QPoint(300, 50), QPoint(100, 200)}}) {
        drag(from, to);
        ASSERT_TRUE(view->copySelection());
        EXPECT_EQ(differingPixels(clipboardImage(), forward), 0);
    }
    // The same page rectangle dragged with the page scrolled 48 pixels less.
    view->setScrollTwips(720);
    drag({100, 98}, {300, 248});
    ASSERT_TRUE(view->copySelection());
    EXPECT_EQ(differingPixels(clipboardImage(), forward), 0);
}

TEST_F(ClipboardTest, NothingToCopyLeavesTheClipboardAlone)
{
    showScore();
    EXPECT_FALSE(view->copySelection()); // no rectangle yet
    EXPECT_EQ(clipboardText(), QStringLiteral("before"));
    for (const QPoint to : {QPoint(100, 50), QPoint(101, 50), QPoint(300, 51), QPoint(101, 300)}) {
        drag({100, 50}, to);
        EXPECT_FALSE(view->copySelection()) << to.x() << " " << to.y();
        EXPECT_EQ(clipboardText(), QStringLiteral("before"));
        EXPECT_TRUE(clipboardImage().isNull());
    }
    // Refresh drops the rectangle.
    drag({100, 50}, {300, 200});
    showScore();
    EXPECT_FALSE(view->state().SelShown);
    EXPECT_FALSE(view->copySelection());
}

TEST_F(ClipboardTest, CopyAfterPageDownTakesTheCornersFromTheShownPage)
{
    showScore();
    drag({100, 50}, {300, 200});
    view->pageDown();
    ASSERT_TRUE(view->copySelection());
    const QImage copied = clipboardImage();
    EXPECT_EQ(differingPixels(copied, expectedCopy(1, 100, 50, 200, 150)), 0);
    EXPECT_GT(differingPixels(copied, expectedCopy(0, 100, 50, 200, 150)), 0);
}

} // namespace
