// One print job on the recording printer: Letter with no margins (12240 x
// 15840 twips), one-inch margins, so the left edge is 1080, the first
// column 1200, the right edge 10800 and the top 1440. Texts are half their
// size wide and their size high (x 20).
#include "pages/printjob.h"
#include "pagetestsupport.h"
#include "score/notation.h"
#include "support/scorebuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

struct PrintedJob {
    bool printed = false;
    OpLog log;
    std::vector<SurfaceOp> ops;
};

PrintedJob printOnRecorder(Document& doc)
{
    RecordingSurface printer(20.0);
    printer.setPageSize(12240, 15840);
    PrintedJob job;
    job.printed = PrintScore(doc, printer, mainWidthForTests);
    job.log = toOpLog(printer.log());
    job.ops = printer.ops();
    return job;
}

// One measure a line (forced by "NL"), a "0" on string 1 of each.
Document& linesScore(ScoreBuilder& b, int lines)
{
    for (int i = 0; i < lines; ++i)
        b.measure().note(KindQuarter, {{1, "0"}}).mark(LineBreakSlot, "NL");
    return b.finish();
}

// The y of each "0" by sheet: its line top + 50.
std::vector<std::vector<double>> fretTops(const std::vector<SurfaceOp>& ops)
{
    std::vector<std::vector<double>> pages(1);
    for (const SurfaceOp& op : ops) {
        if (op.kind == SurfaceOp::Kind::NewPage)
            pages.emplace_back();
        else if (op.kind == SurfaceOp::Kind::Text && op.text == "0")
            pages.back().push_back(op.y1);
    }
    return pages;
}

TEST(PrintJob, FirstLineStartsThreeRowsBelowTheTitleBlockAtThePrinterMetrics)
{
    ScoreBuilder b;
    b.measure().note(KindQuarter, {{1, "3"}});
    b.last().Chord = "G";
    Document& doc = b.finish();
    doc.titleEntry().Chord = "Song";
    doc.TitleCentered = false;
    doc.titleEntry().Frets[CreditLine1Slot] = "Words";
    const PrintedJob job = printOnRecorder(doc);
    ASSERT_TRUE(job.printed);
    // The title is 400 high (20 points) from the top 1440, the credit 200
    // below it at 1840, then 3 rows of 165: line top 2535. With a chord
    // name the staff starts 2 rows lower, at 2865; string 1's text top is
    // 165 - 50 above it, 2750. The credit ends at the right edge: 10800 - 500.
    EXPECT_THAT(job.log, Contains("text 1080,1440 Arial 20 'Song'"));
    EXPECT_THAT(job.log, Contains("text 10300,1840 Arial 10 'Words'"));
    // The note column stands 3 cells of 150 after the header.
    EXPECT_THAT(job.log, Contains("text 1650,2535 Arial 10 'G'"));
    EXPECT_THAT(job.log, Contains("line 1080,2865 10800,2865 w3"));
    EXPECT_THAT(job.log, Contains("text 1650,2750 Arial 10 '3'"));
    EXPECT_THAT(job.log, Not(Contains("newpage")));
    EXPECT_THAT(job.log, Not(Contains("enddoc"))); // the command ends the document
}

TEST(PrintJob, ABodySizeOf9PrintsWithThe12PointMetricsAndStays12)
{
    ScoreBuilder b;
    b.measure().note(KindQuarter, {{2, "5"}});
    Document& doc = b.finish();
    doc.BodyFontSize = 9;
    doc.titleEntry().Frets[BodyFontSizeSlot] = " 9";
    const PrintedJob job = printOnRecorder(doc);
    ASSERT_TRUE(job.printed);
    EXPECT_EQ(doc.BodyFontSize, 12.0f);
    EXPECT_EQ(doc.titleEntry().Frets[BodyFontSizeSlot], " 9");
    // Line top 1440 + 3 x 185 = 1995; no chords: staff top 2180; string 2
    // at 2365; its text top 2180 + 50.
    EXPECT_THAT(job.log, Contains("line 1080,2365 10800,2365 w3"));
    EXPECT_THAT(job.log, Contains("text 1650,2230 Arial 12 '5'"));
}

TEST(PrintJob, LaterSheetsStartWithAnEmptyLineAndTheirFirstLineAtTheTop)
{
    ScoreBuilder b;
    Document& doc = linesScore(b, 12);
    doc.titleEntry().Chord = "Long";
    doc.TitleCentered = false;
    const PrintedJob job = printOnRecorder(doc);
    ASSERT_TRUE(job.printed);
    // The first line top 1440 + 400 (title) + 3 x 165 = 2335. A line reaches
    // from its top down 8.5 rows (a row, six strings, half a row to the stem
    // ends, a row below) = 1402.5, and the next starts 0.75 inch = 1080
    // lower: 2482.5 apart. The limit is 15840 - 3140 = 12700, so the sixth
    // top, 2335 + 5 x 2482.5 = 14747.5, starts a sheet at 1440. Each "0" on
    // string 1 stands 50 below its line top.
    const auto tops = fretTops(job.ops);
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_THAT(tops[0], ElementsAre(2385, 4867.5, 7350, 9832.5, 12315));
    EXPECT_THAT(tops[1], ElementsAre(1490, 3972.5, 6455, 8937.5, 11420));
    EXPECT_THAT(tops[2], ElementsAre(1490, 3972.5));
    const long page = indexIn(job.log, "newpage");
    ASSERT_GE(page, 0);
    EXPECT_EQ(job.log[std::size_t(page) + 1], "text 0,0 Arial 10 ' '");
    EXPECT_EQ(std::count(job.log.begin(), job.log.end(), "text 1080,1440 Arial 20 'Long'"), 1);
}

TEST(PrintJob, AnEmptyScorePrintsTheTitleBlockAlone)
{
    ScoreBuilder b;
    Document& doc = b.finish(); // LastEntry 1: one empty measure
    doc.titleEntry().Chord = "Empty";
    doc.titleEntry().Frets[CreditLine2Slot] = "Me";
    doc.TitleCentered = true;
    const PrintedJob job = printOnRecorder(doc);
    ASSERT_TRUE(job.printed);
    // Centred on the page: (12240 - 1000) \ 2 - 360.
    EXPECT_THAT(job.log,
                ElementsAre("text 5260,1440 Arial 20 'Empty'", "text 10600,1840 Arial 10 'Me'"));
}

TEST(PrintJob, MarginsThatLeaveNoRoomPrintNothingAndChangeNothing)
{
    ScoreBuilder b;
    Document& doc = linesScore(b, 2);
    doc.BodyFontSize = 9;
    doc.MarginLeft = 4.5f;
    doc.MarginRight = 4.5f;
    const PrintedJob job = printOnRecorder(doc);
    EXPECT_FALSE(job.printed);
    EXPECT_TRUE(job.log.empty());
    EXPECT_EQ(doc.BodyFontSize, 9.0f);
}

} // namespace
