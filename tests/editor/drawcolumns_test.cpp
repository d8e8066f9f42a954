// The drawing of each column in the staff box, on the recording surface.
// Six strings unless stated: string k's text top at 8k + 20, stems end at 108.
#include "measurefixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// The ops an entry draws at its stem's foot: after its stem line, up to its
// right-hand fingering at (stemX + 3, stemY - 18).
QStringList stemFoot(const QStringList& log, int stemX, int stemTopY, int stemY = 108)
{
    const QString stem = QStringLiteral("line %1,%2 %1,%3 w1").arg(stemX).arg(stemTopY).arg(stemY);
    const qsizetype from = log.indexOf(stem);
    if (from < 0)
        return {QStringLiteral("no stem: ") + stem};
    QStringList out;
    const QString fingering = QStringLiteral("text %1,%2 ").arg(stemX + 3).arg(stemY - 18);
    for (qsizetype i = from + 1; i < log.size() && !log[i].startsWith(fingering); ++i)
        out << log[i];
    return out;
}

struct CodeRow {
    int code;
    int beats, unit;
    std::vector<int> kinds;
    int entry; // 1-based column whose foot is checked
    int stemX;
    QStringList foot;
};

TEST(DrawColumns, OneRowPerBeamCode)
{
    const CodeRow rows[] = {
        {BeamNone, 4, 4, {KindQuarter}, 1, 51, {}},
        {Beam16thFlag, 4, 4, {Kind16th, KindQuarterRest}, 1, 51, {"text 51,90 Tab 10 b ')'"}},
        {BeamBackDouble,
         4,
         4,
         {Kind16th, Kind16th},
         2,
         63,
         {"line 62,108 50,108 w1", "line 62,105 50,105 w1"}},
        {BeamBackStubLeft,
         4,
         4,
         {KindDotted8th, Kind16th},
         2,
         69,
         {"line 68,108 50,108 w1", "line 68,105 63,105 w1"}},
        {Beam8thFlag, 4, 4, {Kind8th, KindQuarter}, 1, 51, {"text 51,90 Tab 10 b '('"}},
        {BeamBack, 4, 4, {Kind8th, Kind8th}, 2, 69, {"line 69,108 50,108 w1"}},
        {BeamBackDot, 4, 4, {Kind16th, KindDotted8th}, 2, 63, {"line 63,108 50,108 w1"}},
        {BeamDot, 4, 4, {KindDottedQuarter}, 1, 51, {}},
        {Beam8thFlagDot, 4, 4, {KindDotted8th, Kind16thRest}, 1, 51, {"text 51,90 Tab 10 b '('"}},
        {BeamStubRight, 4, 4, {Kind16th, KindDotted8th}, 1, 51, {"line 51,105 56,105 w1"}},
        {BeamBackStubRight,
         6,
         8,
         {Kind8th, Kind16th, Kind8th, Kind16th, KindDottedQuarter},
         2,
         69,
         {"line 69,108 50,108 w1", "line 69,105 74,105 w1"}},
    };
    for (const CodeRow& r : rows) {
        SCOPED_TRACE(r.code);
        MeasureFixture m(r.beats, r.unit);
        for (int k : r.kinds)
            m.add(k, {{1, "5"}});
        const QStringList log = m.draw();
        ASSERT_EQ(m.at(r.entry).BeamCode, r.code);
        EXPECT_EQ(stemFoot(log, r.stemX, 40), r.foot);
    }
}

TEST(DrawColumns, SixteenthGroupOfFour)
{
    MeasureFixture m;
    for (int i = 0; i < 4; ++i)
        m.add(Kind16th, {{1, "5"}});
    const QStringList log = m.draw();
    EXPECT_THAT(stemFoot(log, 51, 40), IsEmpty());
    EXPECT_EQ(stemFoot(log, 75, 40),
              QStringList({"line 74,108 50,108 w1", "line 74,105 50,105 w1"}));
    EXPECT_EQ(stemFoot(log, 87, 40),
              QStringList({"line 86,108 50,108 w1", "line 86,105 50,105 w1"}));
}

TEST(DrawColumns, SecondBeamRestartsAfterAnEighth)
{
    // 16th, 16th, 8th, 16th, 16th in 6/8, codes 0 2 5 5 2: the 16th after the
    // 8th (BeamBack, above BeamBackDouble) starts a new second beam.
    MeasureFixture m(6, 8);
    m.add(Kind16th, {{1, "1"}});
    m.add(Kind16th, {{1, "1"}});
    m.add(Kind8th, {{1, "1"}});
    m.add(Kind16th, {{1, "1"}});
    m.add(Kind16th, {{1, "1"}});
    const QStringList log = m.draw();
    // XPos 48, 60, 72, 90, 102.
    ASSERT_EQ(m.at(4).BeamCode, BeamBack);
    ASSERT_EQ(m.at(5).BeamCode, BeamBackDouble);
    EXPECT_EQ(stemFoot(log, 105, 40),
              QStringList({"line 104,108 50,108 w1", "line 104,105 92,105 w1"}));
}

TEST(DrawColumns, DottedEighthThenSixteenth)
{
    MeasureFixture m;
    m.add(KindDotted8th, {{1, "5"}});
    m.add(Kind16th, {{1, "7"}});
    const QStringList log = m.draw();
    EXPECT_THAT(log, Contains("circle 54,34 r1 a1 filled"));
    EXPECT_EQ(stemFoot(log, 69, 40),
              QStringList({"line 68,108 50,108 w1", "line 68,105 63,105 w1"}));
}

TEST(DrawColumns, LongNotesAreBracketed)
{
    MeasureFixture m;
    m.add(KindHalf, {{2, "7"}});
    m.add(KindDottedHalf, {{2, "7"}});
    const QStringList log = m.draw();
    EXPECT_THAT(log, Contains("text 48,36 Arial 10 b '[7]'"));
    EXPECT_THAT(log, Contains("text 96,36 Arial 10 b '[7]'"));
    // Plain stems from string 2 (y 48); the dot after the dotted half's "]" only.
    EXPECT_THAT(stemFoot(log, 51, 48), IsEmpty());
    EXPECT_THAT(stemFoot(log, 99, 48), IsEmpty());
    EXPECT_THAT(log, Contains("circle 114,42 r1 a1 filled"));
    EXPECT_THAT(log, Not(Contains("circle 66,42 r1 a1 filled")));
}

TEST(DrawColumns, WholeNoteHasNoStemAndItsTieCountsTheBrackets)
{
    MeasureFixture m;
    m.add(KindWhole, {{1, "5^"}}).LeftHand = QStringLiteral("2");
    const QStringList log = m.draw();
    EXPECT_THAT(log, Contains("text 48,28 Arial 10 b '[5]'"));
    // r = 3 x (16 - 3) = 39, centre 48 + 18 + 39.
    EXPECT_THAT(log, Contains("arc 105,34 r39 0.5..3 a0.5"));
    for (const QString& op : log)
        EXPECT_FALSE(op.startsWith("line 51,")) << op.toStdString();
    EXPECT_THAT(m.box.texts(), Not(Contains("2")));
}

TEST(DrawColumns, RhythmSlashMovesToStringThree)
{
    MeasureFixture m;
    m.add(KindQuarter, {{5, "/"}});
    const QStringList log = m.draw();
    EXPECT_EQ(m.at(1).Frets[5], "");
    EXPECT_EQ(m.at(1).Frets[3], "/");
    EXPECT_THAT(log, Contains("text 48,44 tab 10 b '/'"));
    EXPECT_THAT(log, Contains("line 51,56 51,108 w1"));
    EXPECT_EQ(m.box.fontName(), "Arial");
}

TEST(DrawColumns, SlashOverwritesStringThree)
{
    MeasureFixture m;
    m.add(KindQuarter, {{1, "/"}, {3, "7"}});
    m.draw();
    EXPECT_EQ(m.at(1).Frets[1], "");
    EXPECT_EQ(m.at(1).Frets[3], "/");
}

TEST(DrawColumns, Slides)
{
    MeasureFixture m;
    m.add(KindQuarter, {{2, "5-7"}});
    m.add(KindQuarter, {{2, "5=7"}});
    m.add(KindQuarter, {{2, "5-7=9"}});
    const QStringList log = m.draw();
    // The recording surface's characters are 5 points wide at size 10.
    EXPECT_THAT(log, Contains("text 48,36 Arial 10 b '5'"));
    EXPECT_THAT(log, Contains("text 53,34 Tab 10 b '-'"));
    EXPECT_THAT(log, Contains("text 58,36 Arial 10 b '7'"));
    EXPECT_THAT(log, Contains("text 77,33 Tab 10 b '='"));
    EXPECT_THAT(log, Contains("text 82,36 Arial 10 b '7'"));
    EXPECT_THAT(log, Contains("text 106,36 Arial 10 b '7=9'"));
}

TEST(DrawColumns, FretMarksAndTie)
{
    MeasureFixture m;
    m.add(KindQuarter, {{1, "3<^"}, {4, "3>"}});
    const QStringList log = m.drawMeasureOnly();
    // Width 4: the tie's radius is 3 x (4 - 1) = 9.
    EXPECT_THAT(log, ElementsAre("text 48,28 Arial 10 b '3'", "arc 63,34 r9 0.5..3 a0.5",
                                 "text 54,28 Tab 8 b '<'", "text 48,52 Arial 10 b '3'",
                                 "text 54,44 Tab 8 b '>'", "line 51,64 51,108 w1",
                                 "text 54,90 Arial 10 b ' '", "text 51,108 Arial 10 b ' '",
                                 "line 350,36 350,76 w1"));
    EXPECT_EQ(m.box.fontName(), "Arial");
    EXPECT_EQ(m.box.fontSize(), 10);
    EXPECT_TRUE(m.box.fontBold());
}

TEST(DrawColumns, MarkPlacedByItsStoredPosition)
{
    MeasureFixture m;
    m.add(KindQuarter, {{1, "  5<"}});
    const QStringList log = m.draw();
    EXPECT_THAT(log, Contains("text 48,28 Arial 10 b '5'"));
    EXPECT_THAT(log, Contains("text 66,28 Tab 8 b '<'"));
}

TEST(DrawColumns, TieWithoutRoomIsNotDrawn)
{
    MeasureFixture m;
    m.add(KindHalf, {{1, "1234567^"}}); // width 9, printed "[1234567]": radius 0
    const QStringList log = m.draw();
    EXPECT_EQ(m.at(1).Width, 9);
    for (const QString& op : log)
        EXPECT_FALSE(op.startsWith("arc")) << op.toStdString();
}

TEST(DrawColumns, TripletBrackets)
{
    MeasureFixture m;
    for (int i = 0; i < 4; ++i)
        m.add(Kind8thTriplet, {{1, "2"}});
    const QStringList log = m.draw();
    // Columns at 48, 60, 72, 84; one bracket under the first to 72 + 6.
    EXPECT_THAT(log, Contains("line 48,110 48,114 w1"));
    EXPECT_THAT(log, Contains("line 48,114 60,114 w1"));
    EXPECT_THAT(log, Contains("line 66,114 78,114 w1"));
    EXPECT_THAT(log, Contains("line 78,110 78,114 w1"));
    EXPECT_THAT(log, Contains("text 61,111 Arial 10 b '3'"));
    // The fourth starts a new bracket; nothing two columns on: 87 + 27.
    EXPECT_THAT(log, Contains("line 84,110 84,114 w1"));
    EXPECT_THAT(log, Contains("line 102,114 114,114 w1"));
    EXPECT_EQ(m.box.texts().count("3"), 2);
}

TEST(DrawColumns, QuarterTripletAndTripletRests)
{
    MeasureFixture m;
    m.add(KindQuarterTriplet, {{1, "2"}});
    m.add(KindQuarterTriplet, {{1, "2"}});
    m.add(KindQuarterTriplet, {{1, "2"}});
    m.add(KindQuarterTripletRest);
    m.add(KindQuarterTripletRest);
    m.add(Kind8thTripletRest);
    const QStringList log = m.draw();
    // Wide form under the notes at 48, 66, 84 (stem 51): a 15, b 21, to 84 + 6.
    EXPECT_THAT(log, Contains("line 48,114 66,114 w1"));
    EXPECT_THAT(log, Contains("line 72,114 90,114 w1"));
    EXPECT_THAT(log, Contains("text 67,111 Arial 10 b '3'"));
    // The quarter-triplet rest at 102 starts the narrow form, to 138 + 6.
    EXPECT_THAT(log, Contains("text 102,42 Tab 10 b '~'"));
    EXPECT_THAT(log, Contains("line 102,114 114,114 w1"));
    EXPECT_THAT(log, Contains("line 120,114 144,114 w1"));
    EXPECT_THAT(log, Contains("text 115,111 Arial 10 b '3'"));
    EXPECT_EQ(m.box.texts().count("3"), 2);

    // Alone, it takes the wide default length in the narrow form: 51 + 39.
    MeasureFixture alone;
    alone.add(KindQuarterTripletRest);
    const QStringList one = alone.draw();
    EXPECT_THAT(one, Contains("line 48,114 60,114 w1"));
    EXPECT_THAT(one, Contains("line 66,114 90,114 w1"));
    EXPECT_THAT(one, Contains("line 90,110 90,114 w1"));
}

TEST(DrawColumns, TripletRestNearTheEndOfTheScore)
{
    // The measure ends at entry 1500: the bracket of the 16th triplet at 1499
    // reads entry 1501, an empty slot, and takes its default length.
    MeasureFixture m(4, 4, 6, 1495);
    for (int i = 0; i < 5; ++i)
        m.add(Kind16thTriplet, {{1, "0"}});
    ASSERT_EQ(m.st.MeasLast, 1500);
    const QStringList log = m.draw();
    // Columns 12 points apart from 48: the fourth at 84, its stem at 87; the
    // narrow bracket's right part from 87 + 15 to 87 + 27.
    EXPECT_THAT(log, Contains("line 102,114 114,114 w1"));
}

TEST(DrawColumns, Rests)
{
    struct Row {
        int kind;
        int strings;
        QString op;
    };
    const Row rows[] = {
        {KindQuarterRest, 6, "text 48,42 Tab 10 b '~'"},
        {KindQuarterRest, 4, "text 48,36 Tab 10 b '~'"},
        {Kind8thRest, 5, "text 48,42 Tab 10 b '`'"},
        {Kind16thRest, 6, "text 48,42 Tab 10 b '%'"},
        {KindHalfRest, 5, "line 56,50 64,50 w5"},
        {KindWholeRest, 5, "line 56,54 64,54 w5"},
        {KindHalfRest, 4, "line 56,42 64,42 w5"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.op.toStdString());
        MeasureFixture m(4, 4, r.strings);
        m.add(r.kind);
        const QStringList log = m.draw();
        EXPECT_THAT(log, Contains(r.op));
        EXPECT_THAT(m.box.texts(), Not(Contains(" "))); // no fingering
        EXPECT_EQ(m.box.drawWidth(), 1);
        EXPECT_EQ(m.box.fontName(), "Arial");
    }
}

TEST(DrawColumns, EmptySlotGetsStemAndFingering)
{
    MeasureFixture m;
    ScoreEntry& e = m.add(KindEmpty);
    e.RightHand = QStringLiteral("i");
    e.LeftHand = QStringLiteral("2");
    const QStringList log = m.drawMeasureOnly();
    // Width 1: one cell at 48, the stem at 51.
    EXPECT_THAT(log, ElementsAre("line 51,40 51,108 w1", "text 54,90 Arial 10 b 'i'",
                                 "text 51,108 Arial 10 b '2'", "line 350,36 350,76 w1"));
}

TEST(DrawColumns, ChordNameAndGarbageKind)
{
    MeasureFixture m;
    m.add(KindQuarter, {{1, "0"}}).Chord = "Am";
    m.add(57, {{1, "x"}});
    const QStringList log = m.draw();
    EXPECT_THAT(log, Contains("text 48,12 Arial 10 b 'Am'"));
    EXPECT_THAT(log, Contains("text 72,28 Arial 10 b 'x'"));
    for (const QString& op : log)
        EXPECT_FALSE(op.startsWith("line 75,")) << op.toStdString();
}

TEST(DrawColumns, BeamToAMissingGroupStartIsNotDrawn)
{
    // fill 0 16th, 3 and 9 and 15 8ths (8ths counted 3), 21 half rest (the
    // drawing's group start is cleared), 45 quarter, 57 8th: the fourth 8th
    // gives the quarter code 5, with no group start to draw back to. Columns
    // 48, 60, 78, 96, 114 and the quarter at 114 + 48 = 162, its stem at 165.
    MeasureFixture m;
    for (int k : {Kind16th, Kind8th, Kind8th, Kind8th, KindHalfRest, KindQuarter, Kind8th})
        m.add(k, {{1, "1"}});
    const QStringList log = m.draw();
    ASSERT_EQ(m.at(6).BeamCode, BeamBack);
    EXPECT_THAT(stemFoot(log, 165, 40), IsEmpty());
}

} // namespace
