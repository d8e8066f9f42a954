// Line layout with the screen metrics of a 12240 x 15840 page box: 110
// cells per line, cells of at most 150, first column at 520.
#include "pages/linelayout.h"
#include "support/scorebuilder.h"

#include <QStringList>
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

struct LineSummary {
    int start = 0;
    int n = 0;
    int cellWidth = 0;
    int rightEdge = 0;
    std::vector<int> widths;
    std::vector<int> xpos;
    QStringList bars;
};

std::vector<LineSummary> layOutAll(const Document& doc, const Metrics& m,
                                   const Profile& p = screenProfile())
{
    LineLayout layout(doc, m, p);
    layout.startRun();
    std::vector<LineSummary> lines;
    int index = 1;
    while (index < doc.LastEntry && lines.size() < 100) {
        LineSummary s;
        s.start = index;
        const LaidOutLine line = layout.layOut(index);
        s.n = line.n;
        s.cellWidth = line.cellWidth;
        s.rightEdge = line.rightEdge;
        for (int j = 1; j <= line.n; ++j) {
            s.widths.push_back(layout.buf()[j].Width);
            s.xpos.push_back(layout.buf()[j].XPos);
            s.bars << layout.buf()[j].BarCode;
        }
        layout.finish(index);
        lines.push_back(s);
    }
    return lines;
}

const Metrics Screen = screenMetrics(12240, 15840, 6);

TEST(LineLayout, ScreenMetricsOfAFullPageBox)
{
    EXPECT_EQ(Screen.rightEdge, 11440);
    EXPECT_EQ(Screen.lineWidth, 11040);
    EXPECT_EQ(Screen.cellsPerLine, 110);
    EXPECT_EQ(Screen.pageFullLimit, 12700);
    EXPECT_EQ(screenMetrics(12240, 15840, 5).pageFullLimit, 13000);
}

TEST(LineLayout, MixedMeasuresOnOneLine)
{
    ScoreBuilder b;
    b.measure()
        .note(KindQuarter, {{1, "0"}})
        .note(KindQuarter, {{1, "2"}})
        .note(KindQuarter, {{1, "12"}})
        .note(KindQuarter, {{1, "3"}});
    b.measure()
        .note(KindHalf, {{2, "5"}})
        .note(Kind8th, {{2, "7"}})
        .note(Kind8th, {{2, "10"}})
        .note(KindQuarter, {{3, "2"}});
    const auto lines = layOutAll(b.finish(), Screen);
    ASSERT_EQ(lines.size(), 1u);
    const LineSummary& l = lines[0];
    // Header 2 + 1 for the first time signature; "10" widens an eighth to 3;
    // the last column grows to 4 cells; 11040 / 31 cells is capped at 150.
    EXPECT_THAT(l.widths, ElementsAre(3, 3, 3, 3, 3, 2, 5, 2, 3, 4));
    EXPECT_EQ(l.cellWidth, 150);
    EXPECT_THAT(l.xpos, ElementsAre(520, 970, 1420, 1870, 2320, 2770, 3070, 3820, 4120, 4570));
    EXPECT_THAT(l.bars,
                ElementsAre("", "", "", "", BarCodeLinePlain, "", "", "", "", BarCodeLinePlain));
    EXPECT_EQ(l.rightEdge, 11440);
}

TEST(LineLayout, WidthCutEndsTheLineAtAMeasureEnd)
{
    ScoreBuilder b;
    for (int i = 0; i < 10; ++i)
        b.measure().note(KindWhole, {{1, "0"}});
    const auto lines = layOutAll(b.finish(), Screen);
    ASSERT_EQ(lines.size(), 2u);
    // 15 + 6 x 14 = 99 cells; the eighth measure would reach 113 > 110.
    EXPECT_EQ(lines[0].n, 14);
    EXPECT_EQ(lines[0].cellWidth, 11040 / 99);
    EXPECT_EQ(lines[0].xpos[1], 520 + 3 * 111);
    EXPECT_EQ(lines[0].xpos[2], 520 + 15 * 111);
    // The second line keeps 4/4, so its header shows no time signature.
    EXPECT_EQ(lines[1].start, 15);
    EXPECT_THAT(lines[1].widths, ElementsAre(2, 12, 2, 12, 2, 12));
    EXPECT_EQ(lines[1].cellWidth, 150);
}

TEST(LineLayout, ALineOfExactlyTheCellsPerLineKeepsThemAll)
{
    // 15 + 4 x 14 cells of whole notes and 3 x 13 of quarter, quarter, half:
    // 110 cells, ending on a half note that needs no last-column minimum.
    ScoreBuilder b;
    for (int i = 0; i < 5; ++i)
        b.measure().note(KindWhole, {{1, "0"}});
    for (int i = 0; i < 3; ++i)
        b.measure().notes(2, KindQuarter).notes(1, KindHalf);
    b.measure().notes(1, KindQuarter);
    const auto lines = layOutAll(b.finish(), Screen);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].n, 22);
    EXPECT_EQ(lines[0].cellWidth, 100);
    EXPECT_EQ(lines[0].xpos.back(), 520 + 105 * 100);
    EXPECT_EQ(lines[1].start, 23);
}

TEST(LineLayout, EightyColumnsGiveBackTheLastMeasure)
{
    Metrics wide = Screen;
    wide.lineWidth = 100000;
    wide.cellsPerLine = 1000;
    struct Case {
        int notesPerMeasure;
        int expectedN;
    };
    // 17-column measures: the fifth is cut at column 80. 20-column
    // measures: the fourth ends exactly at 80 and is given back all the same.
    for (const Case& c : {Case{16, 68}, Case{19, 60}}) {
        ScoreBuilder b;
        for (int i = 0; i < 5; ++i)
            b.measure().notes(c.notesPerMeasure, 2);
        const auto lines = layOutAll(b.finish(), wide);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0].n, c.expectedN) << c.notesPerMeasure;
        EXPECT_EQ(lines[1].start, c.expectedN + 1) << c.notesPerMeasure;
    }
}

TEST(LineLayout, HardLineBreakStartsANewLine)
{
    ScoreBuilder b;
    b.measure()
        .note(KindQuarter, {{1, "0"}})
        .mark(LineBreakSlot, "NL"); // ignored on the first measure
    b.measure().note(KindQuarter, {{1, "1"}}).mark(LineBreakSlot, "NL");
    b.measure().note(KindQuarter, {{1, "2"}});
    const auto lines = layOutAll(b.finish(), Screen);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].n, 2);
    EXPECT_EQ(lines[1].start, 3);
    EXPECT_EQ(lines[1].n, 4);
}

TEST(LineLayout, TimeSignatureChangesWidenTheirHeaders)
{
    ScoreBuilder b;
    b.measure(4, 4).notes(4, KindQuarter);
    b.measure(3, 4, BarCodeRepeatStart).notes(3, KindQuarter);
    b.measure(6, 8).notes(6, Kind8th);
    const auto lines = layOutAll(b.finish(), Screen);
    ASSERT_EQ(lines.size(), 1u);
    // 3/4 with a repeat start: 2 + 2 + 1; 6/8: 2 + 1; no plain bar before "98".
    EXPECT_THAT(lines[0].widths, ElementsAre(3, 3, 3, 3, 3, 5, 3, 3, 3, 3, 2, 2, 2, 2, 2, 4));
    EXPECT_EQ(lines[0].bars[4], "");
    EXPECT_EQ(lines[0].bars[5], BarCodeRepeatStart);
    EXPECT_EQ(lines[0].bars[8], BarCodeLinePlain);
}

TEST(LineLayout, TimeSignatureRoomOnPaperForTwelve)
{
    struct Case {
        int beats, unit;
        const char* bar;
        bool paper;
        int headerWidth;
    };
    const Case cases[] = {
        {12, 8, "", false, 3},
        {12, 8, "", true, 5},
        {12, 8, "98", true, 7},
        {3, 4, "", true, 3},
    };
    for (const Case& c : cases) {
        ScoreBuilder b;
        b.measure(c.beats, c.unit, c.bar).notes(2, KindQuarter);
        const Profile p = c.paper ? paperProfile(165, false) : screenProfile();
        const auto lines = layOutAll(b.finish(), Screen, p);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].widths[0], c.headerWidth) << c.beats << c.bar << c.paper;
    }
}

TEST(LineLayout, EndBarsMoveToTheMeasureEnd)
{
    ScoreBuilder b;
    b.measure(4, 4, BarCodeRepeatEnd).notes(2, KindQuarter);
    b.measure(4, 4, BarCodeDouble); // a measure of its header alone keeps its bar
    b.measure().notes(1, KindQuarter);
    const auto lines = layOutAll(b.finish(), Screen);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].bars,
                ElementsAre("", "", BarCodeRepeatEnd, BarCodeDouble, "", BarCodeLinePlain));
    EXPECT_THAT(lines[0].widths, ElementsAre(3, 3, 4, 3, 2, 4));
}

TEST(LineLayout, OverWideMeasureTakesALineOfItsOwn)
{
    // Followed by a hard line break, the over-wide measure is all the fill holds.
    for (const bool lineBreak : {false, true}) {
        ScoreBuilder b;
        b.measure().note(KindQuarter, {{1, "0"}});
        b.last().Chord = QString(120, u'C');
        b.measure().notes(1, KindQuarter);
        if (lineBreak)
            b.mark(LineBreakSlot, "NL");
        const auto lines = layOutAll(b.finish(), Screen);
        ASSERT_EQ(lines.size(), 2u) << lineBreak;
        EXPECT_THAT(lines[0].widths, ElementsAre(3, 121)) << lineBreak;
        EXPECT_EQ(lines[0].cellWidth, 11040 / 124) << lineBreak;
        EXPECT_EQ(lines[1].start, 3) << lineBreak;
        EXPECT_EQ(lines[1].n, 2) << lineBreak;
    }
}

TEST(LineLayout, EmptyMeasureBeforeAHardBreakIsALineOfFourCells)
{
    ScoreBuilder b;
    b.measure().notes(2, KindQuarter);
    b.measure();
    b.measure().notes(1, KindQuarter).mark(LineBreakSlot, "NL");
    const auto lines = layOutAll(b.finish(), Screen);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].n, 3);
    EXPECT_EQ(lines[1].start, 4);
    EXPECT_THAT(lines[1].widths, ElementsAre(4));
    EXPECT_THAT(lines[1].bars, ElementsAre(BarCodeLinePlain));
    EXPECT_EQ(lines[1].cellWidth, 150);
    EXPECT_EQ(lines[2].start, 5);
}

TEST(LineLayout, NarrowWindowStillMovesOnAMeasureALine)
{
    ScoreBuilder b;
    for (int i = 0; i < 3; ++i)
        b.measure().notes(2, KindQuarter);
    const Metrics narrow = screenMetrics(500, 15840, 6);
    EXPECT_LT(narrow.lineWidth, 0);
    const auto lines = layOutAll(b.finish(), narrow);
    ASSERT_EQ(lines.size(), 3u);
    for (const LineSummary& l : lines)
        EXPECT_EQ(l.n, 3);
    EXPECT_EQ(lines[0].cellWidth, -70);
    EXPECT_EQ(lines[1].cellWidth, -78); // -700 / 9 rounded down
}

TEST(LineLayout, ShortStaffOnAOneLineScoreOrAfterALongRest)
{
    ScoreBuilder oneLine;
    oneLine.measure().notes(2, KindQuarter); // no trailing empty measure: n = LastEntry
    ScoreBuilder wholeRest;
    wholeRest.measure().note(KindWholeRest);
    ScoreBuilder halfRest;
    halfRest.measure(2, 4).note(KindHalfRest);
    Document& wholeRestDoc = wholeRest.finish();
    struct Case {
        const char* name;
        Document& doc;
        int rightEdge;
        int firstColumnX = Screen.firstColumnX;
    };
    // The last column of the one-line score stands 6 cells of 150 after the
    // first, the whole rest 3: a first column at 8100 or 8550 puts it at 9000.
    const Case cases[] = {
        {"one line", oneLine.doc(), 1420 + 6 * 150},
        {"whole rest", wholeRestDoc, 970 + 12 * 150},
        {"half rest", halfRest.finish(), 970 + 12 * 150},
        {"one line ending at 9000", oneLine.doc(), Screen.rightEdge, 8100},
        {"whole rest at 9000", wholeRestDoc, Screen.rightEdge, 8550},
    };
    for (const Case& c : cases) {
        Metrics m = Screen;
        m.firstColumnX = c.firstColumnX;
        const auto lines = layOutAll(c.doc, m);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].rightEdge, c.rightEdge) << c.name;
    }
}

TEST(LineLayout, PaperFitsChordNamesOverTheFollowingColumns)
{
    struct Case {
        const char* name;
        std::vector<QString> chords;
        std::vector<int> widths;
        // Cells from the first chord name to the next one as printed; 0: no next name.
        int cellsToNextName = 0;
    };
    // A name needs its length + 2 cells before the next name: a room of
    // exactly its length + 1 still widens its column.
    const Case cases[] = {
        {"runs over free columns", {"Cmaj7", "", "", ""}, {3, 2, 2, 2, 4}},
        {"next column has a chord", {"Cmaj7", "G", "", ""}, {3, 7, 2, 2, 4}, 7},
        {"one character never widens", {"C", "G", "", ""}, {3, 2, 2, 2, 4}, 2},
        {"last column", {"", "", "", "Cmaj7"}, {3, 2, 2, 2, 6}},
        {"room of exactly length + 1", {"Am7", "", "G"}, {3, 5, 2, 4}, 7},
        {"room of length + 2", {"Am", "", "G"}, {3, 2, 2, 4}, 4},
    };
    const auto named = [](const QString& chord) { return !chord.isEmpty(); };
    for (const Case& c : cases) {
        ScoreBuilder b;
        b.measure();
        for (const QString& chord : c.chords) {
            b.note(Kind8th, {{1, "0"}});
            b.last().Chord = chord;
        }
        const auto lines = layOutAll(b.doc(), Screen, paperProfile(165, false));
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_THAT(lines[0].widths, ElementsAreArray(c.widths)) << c.name;
        if (c.cellsToNextName == 0)
            continue;
        // Chord names are printed at their columns' x; xpos[0] is the header's.
        const auto first = std::find_if(c.chords.begin(), c.chords.end(), named);
        const auto next = std::find_if(first + 1, c.chords.end(), named);
        const int from = lines[0].xpos[size_t(first - c.chords.begin()) + 1];
        const int to = lines[0].xpos[size_t(next - c.chords.begin()) + 1];
        EXPECT_EQ(to - from, c.cellsToNextName * lines[0].cellWidth) << c.name;
    }
    // On screen a chord name at least as long as its column widens it to its
    // length + 1; a second eighth follows, so that no last-column minimum hides it.
    struct ScreenCase {
        const char* chord;
        int width;
    };
    for (const ScreenCase& c : {ScreenCase{"Cmaj7", 6}, {"Am", 3}, {"A", 2}}) {
        ScoreBuilder screen;
        screen.measure().note(Kind8th, {{1, "0"}});
        screen.last().Chord = c.chord;
        screen.note(Kind8th, {{1, "0"}});
        EXPECT_EQ(layOutAll(screen.finish(), Screen)[0].widths[1], c.width) << c.chord;
    }
}

} // namespace
