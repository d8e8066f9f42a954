// The redraw's frame: layout, fill, bar lines, bracket, road-map marks,
// remark and labels, on the recording surface.
#include "measurefixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

// With no entries the redraw lays out an empty measure: the view's empty staff is drawn once, the
// stale MeasFill of 17 drops to 0, the 4/4 capacity is 48, the bar sits at x 350 and a CursorOn of
// -1 becomes 0. The header's bracket text "1." draws a line from (6,30) up to (6,6), one across to
// the bar x 350, and the text at (12,12).
TEST(DrawMeasure, EmptyMeasure)
{
    MeasureFixture m;
    m.header().Frets[BracketTextSlot] = "1.";
    m.st.MeasFill = 17;
    m.st.CursorOn = -1;
    const QStringList log = m.drawMeasureOnly();
    EXPECT_EQ(m.view.emptyStaffCalls, 1);
    EXPECT_EQ(m.st.MeasFill, 0);
    EXPECT_EQ(m.st.MeasCapacity, 48);
    EXPECT_EQ(m.st.BarX, 350);
    EXPECT_EQ(m.st.CursorOn, 0);
    EXPECT_THAT(log, ElementsAre("line 350,36 350,76 w1", "line 6,30 6,6 w1", "line 6,6 350,6 w1",
                                 "text 12,12 Arial 10 b '1.'"));
}

// Each quarter takes 4 cells of 6 points, so the columns sit at 48, 72, 96 and 120, and the bar
// sits at 48 + 4 x 24 = 144 once the fill reaches the capacity.
TEST(DrawMeasure, FullMeasureOfQuarters)
{
    MeasureFixture m;
    for (int i = 0; i < 4; ++i)
        m.add(KindQuarter, {{1, "0"}});
    m.draw();
    EXPECT_EQ(m.st.MeasFill, 48);
    EXPECT_EQ(m.st.MeasCapacity, 48);
    EXPECT_EQ(m.st.BarX, 144);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(m.at(i).Width, 4);
        EXPECT_EQ(m.at(i).XPos, 48 + 24 * (i - 1));
    }
    EXPECT_EQ(m.st.MeasBeats, 4);
    EXPECT_EQ(m.st.MeasBeatUnit, 4);
}

TEST(DrawMeasure, CapacityFromTheHeader)
{
    struct Row {
        int beats, unit, capacity;
    };
    // Expected capacities per header, beats and unit as given; 5/0 still yields 30 rather than
    // failing on the zero unit.
    for (const Row r : {Row{6, 8, 36}, Row{3, 4, 36}, Row{2, 2, 12}, Row{5, 0, 30}}) {
        MeasureFixture m(r.beats, r.unit);
        const QStringList log = m.draw();
        EXPECT_EQ(m.st.MeasCapacity, r.capacity) << r.beats << "/" << r.unit;
        // The empty staff shows the header's time signature.
        EXPECT_THAT(log, Contains(QStringLiteral("text 2,36 Arial 18 b ' %1'").arg(r.beats)));
        EXPECT_THAT(log, Contains(QStringLiteral("text 2,56 Arial 18 b ' %1'").arg(r.unit)));
        EXPECT_EQ(m.st.MeasBeats, r.beats);
        EXPECT_EQ(m.st.MeasBeatUnit, r.unit);
    }
}

// A column's width is the kind's base cell count, raised to the longest fret or chord text plus
// one; a kind outside the table keeps whatever width it already has.
TEST(DrawMeasure, WidthsFromKindAndTexts)
{
    MeasureFixture m;
    m.add(Kind16th, {{2, "12^"}});      // 3 characters on a 2-cell 16th: 4 cells
    m.add(Kind16th, {{1, "5"}});        // stays 2
    m.add(KindQuarter).Chord = "Cmaj7"; // 5 characters: 6 cells
    m.add(KindEmpty);                   // no texts: 1 cell
    ScoreEntry& odd = m.add(57);        // outside the table: keeps its width
    odd.Width = 9;
    m.add(Kind8th, {{1, "1"}, {3, "123"}, {6, "12"}});
    m.draw();
    EXPECT_EQ(m.at(1).Width, 4);
    EXPECT_EQ(m.at(2).XPos, 48 + 24);
    EXPECT_EQ(m.at(2).Width, 2);
    EXPECT_EQ(m.at(3).Width, 6);
    EXPECT_EQ(m.at(4).Width, 1);
    EXPECT_EQ(m.at(5).Width, 9);
    EXPECT_EQ(m.at(6).Width, 4);
    // The sixth column starts after 4 + 2 + 6 + 1 + 9 = 22 cells: 48 + 6 x 22 = 180.
    EXPECT_EQ(m.at(6).XPos, 48 + 6 * (4 + 2 + 6 + 1 + 9));
}

TEST(DrawMeasure, FillInNoteEntryByModeAndPlace)
{
    struct Row {
        int mode;
        bool inner;
        int fill;
    };
    // Only mode 1 on a measure that is not the last reports a full fill of 48; every other row
    // reports the one quarter's 12.
    const Row rows[] = {{1, false, 12}, {1, true, 48},  {2, false, 12},
                        {2, true, 12},  {3, false, 12}, {3, true, 12}};
    for (const Row& r : rows) {
        MeasureFixture m;
        m.add(KindQuarter, {{1, "3"}});
        m.st.EntryMode = static_cast<int16_t>(r.mode);
        m.doc->NumMeasures = r.inner ? 2 : 1;
        m.draw();
        EXPECT_EQ(m.st.MeasFill, r.fill) << r.mode << " " << r.inner;
        // The bar stays where the real fill puts it.
        EXPECT_EQ(m.st.BarX, 350);
    }
}

// A leading "/" is dropped from the printed remark and right-aligns it on the last column's XPos
// as it was before this redraw; the relayout then moves that column to 72.
TEST(DrawMeasure, RemarkRightAlignedOnTheOldLastColumn)
{
    MeasureFixture m;
    m.add(KindQuarter, {{1, "3"}});
    m.add(KindQuarter, {{1, "3"}}).XPos = 200; // from an earlier layout
    m.header().Frets[RemarkSlot] = "/To Coda";
    const QStringList log = m.draw();
    // 7 characters at 100 twips: 35 points left of the stale x 200.
    EXPECT_THAT(log, Contains("text 165,4 Arial 10 b 'To Coda'"));
    EXPECT_EQ(m.at(2).XPos, 72);
}

TEST(DrawMeasure, RemarkWidthTruncates)
{
    MeasureFixture m;
    m.add(KindQuarter).XPos = 100;
    m.header().Frets[RemarkSlot] = "/x"; // 100 twips = 5 points exactly
    // After the first draw has laid the quarter out at 48, that 48 is the old x for the next one.
    EXPECT_THAT(m.draw(), Contains("text 95,4 Arial 10 b 'x'"));
    m.header().Frets[RemarkSlot] = "/"; // empty text: width 0, printed at the old x
    EXPECT_THAT(m.draw(), Contains("text 48,4 Arial 10 b ''"));
}

// The fourth fixture argument moves the measure so that slot 4 comes before it. A remark without
// "/" is printed left at 48.
TEST(DrawMeasure, PlainRemarkAndStaleXOnAnEmptyMeasure)
{
    MeasureFixture m(4, 4, 6, 5);
    m.header().Frets[RemarkSlot] = "Swing";
    EXPECT_THAT(m.draw(), Contains("text 48,4 Arial 10 b 'Swing'"));

    // Empty measure: MeasLast is the previous measure's last entry.
    m.doc->slot(4)->XPos = 120;
    m.header().Frets[RemarkSlot] = "/Fine";
    // "Fine" is 4 characters, 20 points, so 120 - 20 = 100.
    EXPECT_THAT(m.draw(), Contains("text 100,4 Arial 10 b 'Fine'"));
}

TEST(DrawMeasure, BarCodesByStringCount)
{
    struct Row {
        QString code;
        int strings;
        QStringList ops;
        QString stored;
    };
    // For N strings the bar runs from y 36 to 8N + 28. "", " " and "0" draw the single thin bar
    // and are stored back as "". The codes with a thick line pair it with a thin one 3 or 4 points
    // inside, and the dotted codes add two dots at x 32 or 343. "96" and "1" draw nothing and are
    // kept as typed.
    const Row rows[] = {
        {"", 6, {"line 350,36 350,76 w1"}, ""},
        {" ", 6, {"line 350,36 350,76 w1"}, ""},
        {"0", 4, {"line 350,36 350,60 w1"}, ""},
        {"94", 5, {"line 350,36 350,68 w3", "line 347,36 347,68 w1"}, "94"},
        {"95", 6, {"line 23,36 23,76 w3", "line 27,36 27,76 w1", "line 350,36 350,76 w1"}, "95"},
        {"93", 4, {"line 23,36 23,60 w3", "line 27,36 27,60 w1", "line 350,36 350,60 w1"}, "93"},
        {"98",
         6,
         {"line 23,36 23,76 w3", "line 27,36 27,76 w1", "line 350,36 350,76 w1",
          "circle 32,47 r2 a1 filled", "circle 32,67 r2 a1 filled"},
         "98"},
        {"98",
         5,
         {"line 23,36 23,68 w3", "line 27,36 27,68 w1", "line 350,36 350,68 w1",
          "circle 32,47 r2 a1 filled", "circle 32,65 r2 a1 filled"},
         "98"},
        {"99",
         4,
         {"line 350,36 350,60 w3", "line 347,36 347,60 w1", "circle 343,43 r2 a1 filled",
          "circle 343,56 r2 a1 filled"},
         "99"},
        {"99",
         6,
         {"line 350,36 350,76 w3", "line 347,36 347,76 w1", "circle 343,47 r2 a1 filled",
          "circle 343,67 r2 a1 filled"},
         "99"},
        {"96", 6, {}, "96"},
        {"1", 6, {}, "1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE((r.code + " N" + QString::number(r.strings)).toStdString());
        MeasureFixture m(4, 4, r.strings);
        m.header().BarCode = r.code;
        EXPECT_EQ(m.drawMeasureOnly(), r.ops);
        EXPECT_EQ(m.header().BarCode, r.stored);
        // Whatever the bar code, the pen width is back to 1 afterwards.
        EXPECT_EQ(m.box.drawWidth(), 1);
    }
}

TEST(DrawMeasure, DoubleBarLeavesTheFillSolid)
{
    MeasureFixture m;
    m.header().BarCode = BarCodeDouble;
    m.draw();
    // The double bar leaves the fill style solid once it has been drawn.
    EXPECT_EQ(m.box.fillStyle(), FillStyle::Solid);
}

TEST(DrawMeasure, RepeatEndOnAFullMeasure)
{
    MeasureFixture m;
    m.header().BarCode = BarCodeRepeatEnd;
    m.add(KindWhole, {{1, "0"}});
    const QStringList log = m.draw();
    // The whole note's 16 cells are 96 points, so the bar moves in from 350 to 144, and the repeat
    // dots sit 7 points left of it at 137.
    EXPECT_EQ(m.st.BarX, 48 + 96);
    EXPECT_THAT(log, Contains("circle 137,47 r2 a1 filled"));
    EXPECT_THAT(log, Contains("line 144,36 144,76 w3"));
}

TEST(DrawMeasure, BracketInBracketModeWithoutText)
{
    MeasureFixture m;
    m.st.EntryMode = EntryBracket;
    // In bracket mode the bracket is drawn even with empty text; in chord mode no bracket is drawn
    // without text.
    EXPECT_THAT(m.drawMeasureOnly(), ElementsAre("line 350,36 350,76 w1", "line 6,30 6,6 w1",
                                                 "line 6,6 350,6 w1", "text 12,12 Arial 10 b ''"));
    m.st.EntryMode = EntryChord;
    EXPECT_THAT(m.drawMeasureOnly(), ElementsAre("line 350,36 350,76 w1"));
}

TEST(DrawMeasure, RoadMapMarks)
{
    struct Row {
        QString code;
        QString op;
    };
    // Longer marks start further left (248) than the short ones (260); codes 84 and 87 draw a Tab
    // symbol at the left edge.
    const Row rows[] = {
        {"81", "text 260,12 Arial 10 b 'D.S.'"},
        {"82", "text 260,12 Arial 10 b 'D.C.'"},
        {"83", "text 260,12 Arial 10 b 'Fine'"},
        {"84", "text 12,12 Tab 10 b '@'"},
        {"85", "text 248,12 Arial 10 b 'D.C. al Coda'"},
        {"86", "text 248,12 Arial 10 b 'D.C. al Fine'"},
        {"87", "text 12,12 Tab 10 b '$'"},
        {"88", "text 248,12 Arial 10 b 'D.S. al Coda'"},
        {"89", "text 248,12 Arial 10 b 'D.S. al Fine'"},
    };
    for (const Row& r : rows) {
        MeasureFixture m;
        m.header().Frets[NavMarkSlot] = r.code;
        EXPECT_EQ(m.drawMeasureOnly().last(), r.op) << r.code.toStdString();
        // The font is back to Arial after a Tab symbol.
        EXPECT_EQ(m.box.fontName(), "Arial");
    }
    // Neighbours of the range, a lone "8" and a code with a leading space draw nothing and are
    // left stored as they were.
    for (const QString other : {"80", "90", "8", " 84"}) {
        MeasureFixture m;
        m.header().Frets[NavMarkSlot] = other;
        EXPECT_THAT(m.drawMeasureOnly(), ElementsAre("line 350,36 350,76 w1"));
        EXPECT_EQ(m.header().Frets[NavMarkSlot], other);
    }
}

// The view gets the measure number and LastEntry as text, and "NL" shows "Line Break"; drawing
// leaves CurEntry alone.
TEST(DrawMeasure, LabelsAndCurEntry)
{
    MeasureFixture m(4, 4, 6, 9);
    m.add(KindQuarter, {{1, "3"}});
    m.add(KindQuarter, {{1, "3"}});
    m.doc->CurMeasure = 3;
    m.doc->NumMeasures = 3;
    m.doc->LastEntry = 11;
    m.doc->CurEntry = 12;
    m.header().Frets[LineBreakSlot] = "NL";
    m.draw();
    EXPECT_EQ(m.view.measNum, "3");
    EXPECT_EQ(m.view.lastNote, "11");
    EXPECT_EQ(m.view.lineBreak, "Line Break");
    EXPECT_EQ(m.doc->CurEntry, 12);

    // The match on "NL" is case-sensitive, and a negative measure number is printed as it stands.
    m.header().Frets[LineBreakSlot] = "nl";
    m.doc->CurMeasure = -2;
    m.draw();
    EXPECT_EQ(m.view.lineBreak, "");
    EXPECT_EQ(m.view.measNum, "-2");
}

// A 40000-character chord is capped at a width of 32767. Positions that would overflow (48 + 6 x
// 32767) stay at 32767, while the bar still adds the last quarter's 4 x 6 = 24 to it.
TEST(DrawMeasure, HugeColumnsAreClamped)
{
    MeasureFixture m;
    m.add(KindQuarter).Chord = QString(40000, u'C');
    m.add(KindQuarter).Chord = QString(3000, u'D');
    m.add(KindQuarter);
    m.add(KindQuarter);
    m.draw();
    EXPECT_EQ(m.at(1).Width, 32767);
    EXPECT_EQ(m.at(1).XPos, 48);
    EXPECT_EQ(m.at(2).Width, 3001);
    EXPECT_EQ(m.at(2).XPos, 32767);
    EXPECT_EQ(m.at(3).XPos, 32767);
    EXPECT_EQ(m.at(4).XPos, 32767);
    EXPECT_EQ(m.st.BarX, 32767 + 24);
}

// Starting at slot 1499 with MeasLast forced to 1600 still lays out the one entry at 48.
TEST(DrawMeasure, BoundsOutsideTheScore)
{
    // A measure running past the last entry of the score, and one whose
    // bounds are nonsense: nothing is read or written out of range.
    MeasureFixture m(4, 4, 6, 1499);
    m.add(KindQuarter, {{1, "1"}});
    m.st.MeasLast = 1600;
    m.draw();
    EXPECT_EQ(m.at(1).XPos, 48);

    // With a negative MeasFirst the title entry in slot 0 keeps XPos 0.
    MeasureFixture bad;
    bad.st.MeasFirst = -40;
    bad.st.MeasLast = 3;
    bad.draw();
    EXPECT_EQ(bad.doc->titleEntry().XPos, 0);
}

} // namespace
