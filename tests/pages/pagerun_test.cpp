// The walk over pages: lines of one measure each (forced by "NL"), no
// marks or chords, 6 strings. Each line's lowest point is its top +
// 165 + 6 x 165 + 82.5 + 165, so the next top is 1902.5 lower. From 600 the
// tops are 600, 2502.5, ..., 12015 (the seventh); 12700 is the limit.
#include "pagetestsupport.h"
#include "support/scorebuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

Document& linesScore(ScoreBuilder& b, int lines)
{
    for (int i = 0; i < lines; ++i)
        b.measure().note(KindQuarter, {{1, "0"}}).mark(LineBreakSlot, "NL");
    return b.finish();
}

// Line tops on each page, read from the fret texts on string 1 (line top + 50).
std::vector<std::vector<double>> lineTops(const RecordingPages& pages)
{
    std::vector<std::vector<double>> tops;
    for (const auto& page : pages.pages) {
        std::vector<double> t;
        for (const SurfaceOp& op : page->ops())
            if (op.kind == SurfaceOp::Kind::Text && op.text == "0")
                t.push_back(op.y1 - 50);
        tops.push_back(t);
    }
    return tops;
}

TEST(PageRun, SevenLinesFillAPageWithoutATrailingEmptyPage)
{
    ScoreBuilder b;
    RecordingPages pages;
    const PageRunResult r = renderPages(linesScore(b, 7), pages);
    EXPECT_EQ(r.linesDrawn, 7);
    EXPECT_EQ(r.lastPage, 0);
    EXPECT_TRUE(r.complete);
    ASSERT_EQ(pages.pages.size(), 1u);
    EXPECT_THAT(lineTops(pages)[0],
                testing::ElementsAre(600, 2502.5, 4405, 6307.5, 8210, 10112.5, 12015));
}

TEST(PageRun, TheEighthLineStartsTheNextPageAtTop)
{
    ScoreBuilder b;
    RecordingPages pages;
    const PageRunResult r = renderPages(linesScore(b, 9), pages);
    EXPECT_EQ(r.lastPage, 1);
    const auto tops = lineTops(pages);
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_EQ(tops[0].size(), 7u);
    // The lowest point starts again from 0 on the new page.
    EXPECT_THAT(tops[1], testing::ElementsAre(600, 2502.5));
}

TEST(PageRun, ANextTopEqualToTheLimitStillFits)
{
    Metrics m = screenBox();
    m.pageFullLimit = 10112.5;
    ScoreBuilder b;
    RecordingPages pages;
    renderPages(linesScore(b, 7), pages, m);
    const auto tops = lineTops(pages);
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_EQ(tops[0].size(), 6u);
    EXPECT_THAT(tops[1], testing::ElementsAre(600));
}

TEST(PageRun, RunEndsWhenThePagesRunOut)
{
    ScoreBuilder b;
    RecordingPages pages(2);
    const PageRunResult r = renderPages(linesScore(b, 20), pages);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.lastPage, 1);
    EXPECT_EQ(r.linesDrawn, 14);
}

} // namespace
