// Title block and staff line drawing on the recording surface, screen
// metrics of a 12240-twip page box: h = 165, cells of 150 on short lines.
#include "pagetestsupport.h"
#include "support/scorebuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::Not;

namespace {

// The y of the first string line: line top + h on a line without marks or chords.
double firstStringY(const OpLog& log)
{
    for (const std::string& s : log) {
        const QString op = QString::fromStdString(s);
        if (op.startsWith("line 400,") && op.contains(" 11440,"))
            return op.section(' ', 1, 1).section(',', 1, 1).toDouble();
    }
    return -1;
}

TEST(StaffRenderer, TitleBlockSetsTheFirstLineTop)
{
    struct Case {
        const char* name;
        QString title, credit1, credit2;
        Profile profile;
        double stringY;
        QStringList ops;
    };
    const Case cases[] = {
        {"blank title", " ", "", "", screenProfile(), 765, {}},
        {"empty title", "", "", "", screenProfile(), 1165, {"text 400,600 Arial 20 ''"}},
        {"title and credits",
         "My Song",
         "By Me",
         "Arr. Someone",
         screenProfile(),
         1565,
         {"text 400,600 Arial 20 'My Song'", "text 10240,1000 Arial 10 'By Me'",
          "text 10240,1200 Arial 10 'Arr. Someone'"}},
        {"second credit only",
         " ",
         "",
         "Arr. Me",
         screenProfile(),
         965,
         {"text 10740,600 Arial 10 'Arr. Me'"}},
        {"longer first credit",
         " ",
         "Words and music",
         "Me",
         screenProfile(),
         1165,
         {"text 9940,600 Arial 10 'Words and music'", "text 9940,800 Arial 10 'Me'"}},
        // Paper: (12240 - 1400) \ 2 - 360, and three rows before the first line.
        {"centred on paper",
         "My Song",
         "",
         "",
         paperProfile(165, true),
         1000 + 3 * 165 + 165,
         {"text 5060,600 Arial 20 'My Song'"}},
    };
    for (const Case& c : cases) {
        ScoreBuilder b;
        b.measure().notes(1, KindQuarter);
        Document& doc = b.finish();
        doc.titleEntry().Chord = c.title;
        doc.titleEntry().Frets[CreditLine1Slot] = c.credit1;
        doc.titleEntry().Frets[CreditLine2Slot] = c.credit2;
        const OpLog log = renderFirstPage(doc, screenBox(), c.profile);
        EXPECT_EQ(firstStringY(log), c.stringY) << c.name;
        for (const QString& op : c.ops)
            EXPECT_THAT(log, Contains(op.toStdString())) << c.name;
        if (c.title == " ") {
            EXPECT_THAT(log, Not(Contains(testing::StartsWith("text 400,600 Arial 20")))) << c.name;
        }
    }
}

TEST(StaffRenderer, EmptyScoreShowsOnlyTheTitleBlock)
{
    ScoreBuilder b;
    Document& doc = b.finish();
    doc.titleEntry().Chord = "Empty";
    RecordingPages pages;
    const PageRunResult r = renderPages(doc, pages);
    EXPECT_EQ(r.linesDrawn, 0);
    EXPECT_EQ(r.lastPage, 0);
    EXPECT_EQ(pages.pages[0]->texts(), QStringList{"Empty"});
}

// Measure 1: repeat start with an ending bracket, a Sign and a remark; a
// chord and a tie over the bar. Measure 2: repeat end and "D.S. Al Fine".
// Columns at 520 (5 cells), 1270, 1720, 2170 (header), 2470; staff top 1095.
Document& markedLine(ScoreBuilder& b)
{
    b.measure(4, 4, BarCodeRepeatStart)
        .mark(NavMarkSlot, "87")
        .mark(BracketTextSlot, "1.")
        .mark(RemarkSlot, "Intro");
    b.note(KindQuarter, {{1, "3"}});
    b.last().Chord = "Am";
    b.note(KindQuarter, {{2, "5^"}});
    b.measure(4, 4, BarCodeRepeatEnd).mark(NavMarkSlot, "89").note(KindQuarter, {{2, "7"}});
    return b.finish();
}

TEST(StaffRenderer, MarkRowChordsStringsTimeSignatureAndBars)
{
    ScoreBuilder b;
    const OpLog log = renderFirstPage(markedLine(b));
    const std::vector<std::string> expected = {
        // Bracket: the header carries "98", so it ends at once.
        "line 520,1055 520,600 w1",
        "line 520,600 520,600 w1",
        "text 560,600 Arial 10 '1.'",
        // Sign two cells before the first note; remark at the first note.
        "text 970,600 Tab 10 '$'",
        "text 1270,600 Arial 10 'Intro'",
        // 2470 + 2 x 150 - 12 characters x 10.
        "text 2650,600 Arial 10 'D.S. Al Fine'",
        "text 1270,765 Arial 10 'Am'",
        "line 400,1095 11440,1095 w1",
        "line 400,1920 11440,1920 w1",
        // Time signature one cell right of the left edge, because of "98".
        "text 550,1095 Arial 16 ' 4'",
        "text 550,1425 Arial 16 ' 4'",
        // Repeat start at the left edge, plain bar before measure 2,
        // repeat end at the line's right edge.
        "line 400,1095 400,1920 w3",
        "line 440,1095 440,1920 w2",
        "circle 490,1342.5 r30 a1 filled",
        "circle 490,1672.5 r30 a1 filled",
        "line 2170,1095 2170,1920 w2",
        "line 11440,1095 11440,1920 w3",
        "line 11400,1095 11400,1920 w2",
        "circle 11350,1342.5 r30 a1 filled",
        // Tie from the note at 1720 over the header to column 5 at 2470: half
        // of 2470 - 1720 - 100 is 325, less 20 is the radius 305; centre
        // 1720 + 100 + 10 + 305 = 2135 on string 2 (1095 + 165).
        "arc 2135,1260 r305 0..3.25 a0.5",
    };
    for (const std::string& op : expected)
        EXPECT_THAT(log, Contains(op));
    // No opening bar on a line that starts with a repeat.
    EXPECT_THAT(log, Not(Contains("line 400,1095 400,1920 w2")));
    // Order: marks, chords, string lines, then bars.
    EXPECT_LT(indexIn(log, "text 2650,600 Arial 10 'D.S. Al Fine'"),
              indexIn(log, "text 1270,765 Arial 10 'Am'"));
    EXPECT_LT(indexIn(log, "text 1270,765 Arial 10 'Am'"),
              indexIn(log, "line 400,1095 11440,1095 w1"));
    EXPECT_LT(indexIn(log, "line 400,1920 11440,1920 w1"),
              indexIn(log, "text 550,1095 Arial 16 ' 4'"));
}

TEST(StaffRenderer, BracketRunsToTheMeasuresLastColumnOrTheLineEnd)
{
    ScoreBuilder b;
    b.measure().mark(BracketTextSlot, "1.").notes(2, KindQuarter);
    b.measure().mark(BracketTextSlot, "2.").notes(2, KindQuarter);
    const OpLog log = renderFirstPage(b.finish());
    // Columns 520 (3 cells), 970, 1420, 1870 (header), 2170, 2620; the
    // first bracket stops at the x of its last column, the second at the
    // line's right edge. Mark row at 600, staff top 1095.
    EXPECT_THAT(log, Contains("line 520,600 1420,600 w1"));
    EXPECT_THAT(log, Contains("line 1870,600 11440,600 w1"));
    EXPECT_THAT(log, Contains("line 400,1095 400,1920 w2")); // opening bar
}

TEST(StaffRenderer, RoadMapMarksAndRemarks)
{
    struct Case {
        QString nav, remark;
        QStringList ops;
    };
    // One measure: header at 520, notes at 970 and 1420 (last, 4 cells).
    const Case cases[] = {
        {"84", "", {"text 670,600 Tab 10 '@'"}},
        {"83", "", {"text 1680,600 Arial 10 'Fine'"}},
        {"85", "", {"text 1600,600 Arial 10 'D.C. Al Coda'"}},
        {"86", "", {"text 1600,600 Arial 10 'D.C. Al Fine'"}},
        {"88", "", {"text 1600,600 Arial 10 'D.S. Al Coda'"}},
        {"", "/To Coda", {"text 1650,600 Arial 10 'To Coda'"}},
        {"", "Slowly", {"text 970,600 Arial 10 'Slowly'"}},
    };
    for (const Case& c : cases) {
        ScoreBuilder b;
        b.measure().mark(NavMarkSlot, c.nav).mark(RemarkSlot, c.remark).notes(2, KindQuarter);
        const OpLog log = renderFirstPage(b.finish());
        for (const QString& op : c.ops)
            EXPECT_THAT(log, Contains(op.toStdString()))
                << c.nav.toStdString() << c.remark.toStdString();
    }
    // "81" and "82" draw nothing but still open the mark row (staff top 1095).
    for (const char* nav : {"81", "82"}) {
        ScoreBuilder b;
        b.measure().mark(NavMarkSlot, nav).notes(2, KindQuarter);
        const OpLog log = renderFirstPage(b.finish());
        EXPECT_EQ(firstStringY(log), 1095) << nav;
        EXPECT_THAT(log, Not(Contains(testing::HasSubstr(",600 Arial")))) << nav;
    }
}

TEST(StaffRenderer, TimeSignatureRowsByStringCount)
{
    struct Case {
        int strings;
        QString lower;
        QString dot2;
    };
    // Staff top 765, one cell in for "98"; the lower number 2h below the
    // top, 100 higher with 4 strings.
    const Case cases[] = {
        {6, "text 550,1095 Arial 16 ' 4'", "circle 490,1342.5 r30 a1 filled"},
        {5, "text 550,1095 Arial 16 ' 4'", "circle 490,1218.75 r30 a1 filled"},
        {4, "text 550,995 Arial 16 ' 4'", "circle 490,1136.25 r30 a1 filled"},
    };
    for (const Case& c : cases) {
        ScoreBuilder b(c.strings);
        b.measure(4, 4, BarCodeRepeatStart).notes(2, KindQuarter);
        const Document& doc = b.finish();
        const OpLog log = renderFirstPage(doc, screenMetrics(12240, 15840, c.strings));
        EXPECT_THAT(log, Contains(c.lower.toStdString())) << c.strings;
        EXPECT_THAT(log, Contains(c.dot2.toStdString())) << c.strings;
    }
}

TEST(StaffRenderer, SignOnALoneHeaderStaysOnTheColumn)
{
    ScoreBuilder b;
    b.measure().notes(1, KindQuarter);
    b.measure().mark(NavMarkSlot, "87").mark(RemarkSlot, "here");
    b.measure().notes(1, KindQuarter).mark(LineBreakSlot, "NL");
    const OpLog log = renderFirstPage(b.finish());
    // The lone header is a line of its own at 520.
    EXPECT_THAT(log, Contains(testing::MatchesRegex("text 520,[0-9.]+ Tab 10 '\\$'")));
    EXPECT_THAT(log, Contains(testing::MatchesRegex("text 520,[0-9.]+ Arial 10 'here'")));
}

} // namespace
