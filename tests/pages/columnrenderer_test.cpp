// Column drawing on the recording surface. Every score here is one line on
// the screen metrics with no marks or chords: staff top 765, strings every
// 165, the first column after the header at 970 with cells of 150, stem
// bottom 1837.5 (2085 with a right-hand letter). Body font Arial 10: a
// character is 100 wide and a text line 200 high.
#include "pagetestsupport.h"
#include "support/scorebuilder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct Case {
    const char* name;
    std::function<void(ScoreBuilder&)> build;
    std::vector<std::string> present;
    std::vector<std::string> absent = {};
};

void runCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        ScoreBuilder b;
        b.measure();
        c.build(b);
        const OpLog log = renderFirstPage(b.finish());
        for (const std::string& op : c.present)
            EXPECT_THAT(log, Contains(op)) << c.name;
        for (const std::string& op : c.absent)
            EXPECT_THAT(log, Not(Contains(op))) << c.name;
    }
}

TEST(ColumnRenderer, FretTexts)
{
    runCases({
        {"text top h - 50 above its string, stem from 65 below the lowest",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{2, "12"}});
         },
         {"text 970,815 Arial 10 '12'", "line 1010,995 1010,1837.5 w1"}},
        {"strings 5 and 6 are drawn on a 4-string staff too",
         [](ScoreBuilder& b) {
             b.doc().NumStrings = 4;
             b.note(KindQuarter, {{6, "3"}});
         },
         {"text 970,1475 Arial 10 '3'"}},
        {"slide with '-'",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "5-7"}});
         },
         {"text 970,650 Arial 10 '5'", "text 1070,580 Tab 10 '-'", "text 1170,650 Arial 10 '7'"}},
        {"slide with '=' is raised 10 more",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "5=7"}});
         },
         {"text 970,650 Arial 10 '5'", "text 1070,570 Tab 10 '='", "text 1170,650 Arial 10 '7'"}},
        {"only a text without '-' splits at '='",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "5-7=9"}});
         },
         {"text 1070,580 Tab 10 '-'", "text 1170,650 Arial 10 '7=9'"}},
        {"'>' mark raised 200, one nominal cell in",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "5>"}});
         },
         {"text 970,650 Arial 10 '5'", "text 1070,450 Tab 8 '>'"}},
        {"'<' mark at the text top",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "5<"}});
         },
         {"text 970,650 Arial 10 '5'", "text 1070,650 Tab 8 '<'"}},
        // "5<^" widens the quarter to 4 cells, so the next column is at
        // 970 + 4 x 150 = 1570. The tie's room counts "5<", 200: half of
        // 1570 - 970 - 200 is 200, less 20 gives the radius 180; the arc
        // starts 10 after the room, at 1170 + 10, so its centre is 1360.
        {"mark and tie: the text alone is printed, the tie counts two characters",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "5<^"}}).note(KindQuarter, {{1, "5"}});
         },
         {"text 970,650 Arial 10 '5'", "text 1070,650 Tab 8 '<'", "arc 1360,765 r180 0..3.25 a0.5"},
         {"text 970,650 Arial 10 '5<'"}},
        {"rhythm slash",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{3, "/"}});
         },
         {"text 970,880 Tab 10 '/'", "line 1010,1160 1010,1837.5 w1"}},
        {"half note in brackets, dotted half with a dot after them",
         [](ScoreBuilder& b) {
             b.note(KindHalf, {{1, "5"}}).note(KindDottedHalf, {{2, "7"}});
         },
         {"text 970,650 Arial 10 '[5]'", "text 1720,815 Arial 10 '[7]'",
          "circle 2070,933 r20 a1 filled"}},
        {"dotted quarter: dot half a '5' after the text, h \\ 2 above its foot",
         [](ScoreBuilder& b) {
             b.note(KindDottedQuarter, {{2, "5"}, {3, "7"}}, BeamDot);
         },
         {"circle 1120,933 r20 a1 filled", "circle 1120,1098 r20 a1 filled"}},
    });
}

TEST(ColumnRenderer, TiesWithinALine)
{
    runCases({
        {"to the next column",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{2, "5^"}}).note(KindQuarter, {{2, "5"}});
         },
         // The next column 3 cells on at 1420; room for "5" 100: half of
         // 1420 - 970 - 100 is 175, less 20 is the radius 155; centre
         // 970 + 100 + 10 + 155 = 1235 on string 2 (765 + 165).
         {"arc 1235,930 r155 0..3.25 a0.5"}},
        {"over a bar to the note after the header",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{2, "5^"}});
             b.measure().note(KindQuarter, {{2, "5"}});
         },
         // Over the 2-cell header at 1420 to the note at 1720: half of
         // 1720 - 970 - 100 is 325, radius 305, centre 1070 + 10 + 305.
         {"arc 1385,930 r305 0..3.25 a0.5"}},
    });
    // A half note with a long text on cells of 71 at 733: (7 x 71 - 700) \ 2 - 20
    // is below 0, and no arc is drawn.
    ScoreBuilder b;
    b.measure().note(KindHalf, {{2, "12345^"}}).note(KindQuarter, {{2, "5"}});
    Metrics narrow = screenBox();
    narrow.lineWidth = 1000;
    const OpLog log = renderFirstPage(b.finish(), narrow);
    EXPECT_THAT(log, Contains("text 733,815 Arial 10 '[12345]'"));
    EXPECT_THAT(log, Not(Contains(testing::StartsWith("arc"))));
}

TEST(ColumnRenderer, TieAcrossALineEndAndAPage)
{
    ScoreBuilder b;
    b.measure().note(KindQuarter, {{2, "5^"}});
    b.measure().note(KindQuarter, {{2, "7"}}).mark(LineBreakSlot, "NL");
    b.measure().note(KindQuarter, {{2, "9"}}).mark(LineBreakSlot, "NL");
    const Document& doc = b.finish();
    RecordingPages pages;
    renderPages(doc, pages);
    const OpLog log = pages.log(0);
    // First half, the last column of its line: half of the room to the right
    // edge, 11440 - 970, is 5235, less 20 is the radius 5215; centre
    // 970 + 100 + 10 + 5215 = 6295.
    EXPECT_THAT(log, Contains("arc 6295,930 r5215 1..3 a0.5"));
    // Second line top 2502.5: its note at 820 draws the falling half from the left edge.
    EXPECT_THAT(log, Contains("arc 400,2832.5 r420 0..1.5 a0.25"));
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& op) { return op.starts_with("arc"); }),
              2);

    // With room for one line a page, the second half opens the next page.
    Metrics onePerPage = screenBox();
    onePerPage.pageFullLimit = 1000;
    RecordingPages small;
    const PageRunResult r = renderPages(doc, small, onePerPage);
    EXPECT_EQ(r.lastPage, 2);
    EXPECT_THAT(small.log(1), Contains("arc 400,930 r420 0..1.5 a0.25"));
}

TEST(ColumnRenderer, Rests)
{
    runCases({
        {"whole rest: a bar under the second line from 4 to 5.5 cells",
         [](ScoreBuilder& b) { b.note(KindWholeRest); },
         {"line 1570,970 1795,970 w8"}},
        {"half rest: a bar on the third line",
         [](ScoreBuilder& b) { b.note(KindHalfRest); },
         {"line 970,1065 1195,1065 w8"}},
        {"glyph rests two points larger, 140 below the staff top",
         [](ScoreBuilder& b) { b.note(Kind16thRest).note(Kind8thRest).note(KindQuarterRest); },
         {"text 970,905 Tab 12 '%'", "text 1420,905 Tab 12 '`'", "text 1870,905 Tab 12 '~'"}},
    });
    ScoreBuilder four(4);
    four.measure().note(KindQuarterRest);
    EXPECT_THAT(renderFirstPage(four.finish(), screenMetrics(12240, 15840, 4)),
                Contains("text 970,765 Tab 12 '~'"));
}

TEST(ColumnRenderer, FlagsAndBeams)
{
    runCases({
        {"eighth flag",
         [](ScoreBuilder& b) {
             b.note(Kind8th, {{1, "0"}}, Beam8thFlag);
         },
         {"text 1010,1532.5 Tab 10 '('"}},
        {"sixteenth flag",
         [](ScoreBuilder& b) {
             b.note(Kind16th, {{1, "0"}}, Beam16thFlag);
         },
         {"text 1010,1532.5 Tab 10 ')'"}},
        {"eighth beam back to the beat's first note + 39",
         [](ScoreBuilder& b) {
             b.note(Kind8th, {{1, "0"}}, Beam8thFlag).note(Kind8th, {{1, "0"}}, BeamBack);
         },
         {"line 1009,1837.5 1310,1837.5 w2"}},
        {"sixteenths: both beams",
         [](ScoreBuilder& b) {
             b.note(Kind16th, {{1, "0"}}, Beam16thFlag).note(Kind16th, {{1, "0"}}, BeamBackDouble);
         },
         {"line 1009,1837.5 1310,1837.5 w2", "line 1009,1787.5 1310,1787.5 w2"}},
        {"code 3: half second beam towards the previous note",
         [](ScoreBuilder& b) {
             b.note(Kind8th, {{1, "0"}}, Beam8thFlag).note(Kind16th, {{1, "0"}}, BeamBackStubLeft);
         },
         {"line 1009,1837.5 1310,1837.5 w2", "line 1160,1787.5 1310,1787.5 w2"}},
        {"stub half-way to the next note",
         [](ScoreBuilder& b) {
             b.note(Kind16th, {{1, "0"}}, BeamStubRight).note(KindQuarter, {{1, "0"}});
         },
         {"line 1010,1757.5 1140,1757.5 w1"}},
        {"no stub at the line's last column",
         [](ScoreBuilder& b) {
             b.note(Kind16th, {{1, "0"}}, BeamStubRight);
         },
         {},
         {"line 1010,1757.5 1010,1757.5 w1"}},
        {"a beam whose group has no start is not drawn",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "0"}}, BeamBack);
         },
         {"line 1010,830 1010,1837.5 w1"},
         {"line 39,1837.5 1010,1837.5 w2"}},
        {"in 4/4 a new beat restarts the group after 12 units",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "0"}})
                 .note(Kind8th, {{1, "0"}}, Beam8thFlag)
                 .note(Kind8th, {{1, "0"}}, BeamBack);
         },
         {"line 1459,1837.5 1760,1837.5 w2"}},
    });
}

TEST(ColumnRenderer, CompoundTimeGroupsEveryEighteenUnits)
{
    ScoreBuilder b;
    // 6/8: after a half (24 units) the eighths at 24 and 30 share a group,
    // and the one at 36 starts the next. Columns 970 (half), 1720, 2020, 2320.
    b.measure(6, 8).note(KindHalf, {{1, "0"}});
    b.note(Kind8th, {{1, "0"}}, Beam8thFlag)
        .note(Kind8th, {{1, "0"}}, BeamBack)
        .note(Kind8th, {{1, "0"}}, BeamBack);
    const OpLog log = renderFirstPage(b.finish());
    EXPECT_THAT(log, Contains("line 1759,1837.5 2060,1837.5 w2"));
    EXPECT_THAT(log, Contains("line 2359,1837.5 2360,1837.5 w2"));
}

TEST(ColumnRenderer, TripletsAndFingering)
{
    runCases({
        {"one bracket over three triplets",
         [](ScoreBuilder& b) { b.notes(3, Kind8thTriplet); },
         {"line 970,1847.5 970,1937.5 w1", "line 970,1937.5 1270,1937.5 w1",
          "line 1390,1937.5 1690,1937.5 w1", "line 1690,1847.5 1690,1937.5 w1",
          "text 1270,1827.5 Arial 10 '3'"}},
        {"a fourth triplet starts a new bracket",
         [](ScoreBuilder& b) { b.notes(4, Kind8thTriplet); },
         {"line 1870,1847.5 1870,1937.5 w1"}},
        {"a bracket at the line's end stops at the last column",
         [](ScoreBuilder& b) { b.notes(1, Kind8thTriplet); },
         {"line 970,1937.5 970,1937.5 w1", "line 1090,1847.5 1090,1937.5 w1"}},
        {"left-hand letters, lower under a bracket",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "0"}});
             b.last().LeftHand = "1";
             b.notes(3, Kind8thTriplet);
             b.last().LeftHand = "3";
         },
         {"text 971,1857.5 Arial 10 '1'", "text 2021,1977.5 Arial 10 '3'"}},
        {"right-hand letter on the last string line, longer stems",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "0"}});
             b.last().RightHand = "p";
         },
         {"text 1030,1590 Arial 10 'p'", "line 1010,830 1010,2085 w1"}},
    });
}

} // namespace
