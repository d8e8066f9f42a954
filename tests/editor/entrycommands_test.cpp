// Insert Note Before, Insert Note After and Delete Note.
#include "commandsfixture.h"

#include <gtest/gtest.h>

namespace {
// Each |n opens measure n and each number after it is one column's fret text. The headers
// therefore sit at 1, 5 and 9, with three columns after each and LastEntry 12.
const QString ThreeMeasures = QStringLiteral("|1 1 2 3 |2 4 5 6 |3 7 8 9");

enum class Cmd { Before, After, Delete };

void run(CommandsFixture& f, Cmd c)
{
    switch (c) {
    case Cmd::Before:
        f.cmd.mnuNoteBefore_Click();
        break;
    case Cmd::After:
        f.cmd.mnuInsNoteAfter_Click();
        break;
    case Cmd::Delete:
        f.cmd.mnuDelNote_Click();
        break;
    }
}
} // namespace

// Indices before: |1 at 1 (columns 2..4), |2 at 5 (6..8), |3 at 9 (10..12);
// every column is 24 points wide, from x 48.
TEST(EntryCommands, ColumnsInsertedAndDeletedByCursorPosition)
{
    // curEntry, lastEntry, measLast and cursorX are the values expected after the command.
    struct Case {
        const char* name;
        Cmd cmd;
        int measure, column;
        const char* after;
        int curEntry, lastEntry, measLast, cursorX;
    };
    // For "after, middle column", measure 2 column 2 is index 7. The blank goes to 8 and takes the
    // cursor, LastEntry grows to 13, MeasLast to 9, and CursorX is 48 + 2 × 24 = 96. For "delete,
    // last column", index 8 goes and the cursor falls back to 7 at x 72, since no column follows
    // it in the measure.
    const Case cases[] = {
        {"after, first column", Cmd::After, 2, 1, "|1 1 2 3 |2 4 _ 5 6 |3 7 8 9", 7, 13, 9, 72},
        {"after, middle column", Cmd::After, 2, 2, "|1 1 2 3 |2 4 5 _ 6 |3 7 8 9", 8, 13, 9, 96},
        {"after, last column", Cmd::After, 2, 3, "|1 1 2 3 |2 4 5 6 _ |3 7 8 9", 9, 13, 9, 120},
        {"after, score's last", Cmd::After, 3, 3, "|1 1 2 3 |2 4 5 6 |3 7 8 9 _", 13, 13, 13, 120},
        {"before, first column", Cmd::Before, 2, 1, "|1 1 2 3 |2 _ 4 5 6 |3 7 8 9", 6, 13, 9, 48},
        {"before, last column", Cmd::Before, 2, 3, "|1 1 2 3 |2 4 5 _ 6 |3 7 8 9", 8, 13, 9, 96},
        {"before, score's last", Cmd::Before, 3, 3, "|1 1 2 3 |2 4 5 6 |3 7 8 _ 9", 12, 13, 13, 96},
        {"before, first measure", Cmd::Before, 1, 1, "|1 _ 1 2 3 |2 4 5 6 |3 7 8 9", 2, 13, 5, 48},
        {"delete, first column", Cmd::Delete, 2, 1, "|1 1 2 3 |2 5 6 |3 7 8 9", 6, 11, 7, 48},
        {"delete, middle column", Cmd::Delete, 2, 2, "|1 1 2 3 |2 4 6 |3 7 8 9", 7, 11, 7, 72},
        {"delete, last column", Cmd::Delete, 2, 3, "|1 1 2 3 |2 4 5 |3 7 8 9", 7, 11, 7, 72},
        {"delete, score's last", Cmd::Delete, 3, 3, "|1 1 2 3 |2 4 5 6 |3 7 8", 11, 11, 11, 72},
        {"delete, score's first", Cmd::Delete, 1, 1, "|1 2 3 |2 4 5 6 |3 7 8 9", 2, 11, 3, 48},
    };
    // Reaching the column by browsing or by editing must give the same results.
    for (bool browsing : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (browsing ? ", browsing" : ", editing"));
            CommandsFixture f;
            f.load(ThreeMeasures);
            if (browsing)
                f.browse(c.measure, c.column);
            else
                f.edit(c.measure, c.column);
            // Measure m's header is at 4m − 3 and its column c at 4m − 3 + c; measure 3 column 3
            // is index 12.
            ASSERT_EQ(f.doc->CurEntry, 4 * c.measure - 3 + c.column);
            const int16_t appendMode = f.st.AppendMode;
            // Set to 1 so the check below shows the command clearing it.
            f.st.Saved = 1;
            run(f, c.cmd);
            EXPECT_EQ(f.text(), c.after);
            EXPECT_EQ(f.doc->CurEntry, c.curEntry);
            EXPECT_EQ(f.doc->LastEntry, c.lastEntry);
            EXPECT_EQ(f.st.MeasLast, c.measLast);
            EXPECT_EQ(f.st.CursorX, c.cursorX);
            EXPECT_EQ(f.st.Saved, 0);
            EXPECT_EQ(f.st.AppendMode, appendMode);
            EXPECT_EQ(f.doc->CurMeasure, c.measure);
            EXPECT_EQ(f.doc->NumMeasures, 3);
            EXPECT_EQ(f.violation(), "");
        }
    }
}

TEST(EntryCommands, TheBlankColumnIsACopyWithoutFretTexts)
{
    CommandsFixture f;
    f.load(ThreeMeasures);
    // Column 2 of measure 2 gets a kind, a chord, both hand texts and a fret, so a copy of it can
    // be told apart from a plain column.
    ScoreEntry& e = f.at(7);
    e.Kind = KindHalf;
    e.Chord = QStringLiteral("Am");
    e.LeftHand = QStringLiteral("2");
    e.RightHand = QStringLiteral("i");
    e.Frets[1] = QStringLiteral("3");
    f.edit(2, 2);
    f.cmd.mnuInsNoteAfter_Click();
    ScoreEntry expected = f.at(7);
    // The blank must equal its neighbour with every fret text cleared.
    for (QString& t : expected.Frets)
        t.clear();
    // The layout fields are the redraw's; the rest is the neighbour's.
    ScoreEntry blank = f.at(8);
    blank.XPos = expected.XPos;
    blank.Width = expected.Width;
    blank.BeamCode = expected.BeamCode;
    EXPECT_EQ(blank, expected);
    EXPECT_EQ(f.at(8).Chord, "Am");
    EXPECT_EQ(f.at(8).Measure, 2);
}

TEST(EntryCommands, InsertAfterThenDeleteGivesTheSameScoreBack)
{
    for (int column = 1; column <= 3; ++column) {
        SCOPED_TRACE(column);
        CommandsFixture f;
        f.load(ThreeMeasures);
        f.edit(2, column);
        // Redrawn first so the snapshot already holds the layout fields that the second redraw
        // will set.
        f.host.DrawMeasure();
        const auto before = f.doc->Score;
        const int16_t cur = f.doc->CurEntry;
        f.cmd.mnuInsNoteAfter_Click();
        f.cmd.mnuDelNote_Click();
        f.host.DrawMeasure();
        EXPECT_TRUE(f.doc->Score == before);
        EXPECT_EQ(f.doc->LastEntry, 12);
        EXPECT_EQ(f.st.MeasLast, 8);
        // On the blank column, which Delete Note leaves for the next one.
        EXPECT_EQ(f.doc->CurEntry, column == 3 ? cur : cur + 1);
    }
}

TEST(EntryCommands, DeleteNoteOnAMeasuresOnlyColumnDeletesTheMeasure)
{
    CommandsFixture f;
    // Measure 2 has one column; deleting it removes the measure, and each later measure number
    // drops by one.
    f.load(QStringLiteral("|1 1 2 3 |2 4 |3 7 8 9 |4 5 |5 6"));
    f.edit(2);
    f.cmd.mnuDelNote_Click();
    EXPECT_EQ(f.text(), "|1 1 2 3 |2 7 8 9 |3 5 |4 6");
    EXPECT_EQ(f.doc->NumMeasures, 4);
    EXPECT_EQ(f.violation(), "");

    // The same state as Delete Measure itself gives.
    CommandsFixture g;
    g.load(QStringLiteral("|1 1 2 3 |2 4 |3 7 8 9 |4 5 |5 6"));
    g.edit(2);
    g.cmd.mnuDelMeas_Click();
    // Score, cursor and measure bounds must match what Delete Measure gives from the same start.
    EXPECT_TRUE(f.doc->Score == g.doc->Score);
    EXPECT_EQ(f.doc->CurEntry, g.doc->CurEntry);
    EXPECT_EQ(f.doc->LastEntry, g.doc->LastEntry);
    EXPECT_EQ(f.doc->CurMeasure, g.doc->CurMeasure);
    EXPECT_EQ(f.st.MeasFirst, g.st.MeasFirst);
    EXPECT_EQ(f.st.MeasLast, g.st.MeasLast);
    EXPECT_EQ(f.st.CursorX, g.st.CursorX);
    EXPECT_EQ(f.st.AppendMode, g.st.AppendMode);
}

TEST(EntryCommands, RefusalsChangeNothing)
{
    struct Case {
        const char* name;
        const char* score;
        std::function<void(CommandsFixture&)> setUp;
    };
    // Each case leaves the cursor where none of the three commands may act.
    const Case cases[] = {
        {"appending", "|1 1 2 3 |2 4 5",
         [](CommandsFixture& f) {
             f.edit(2, 2);
             f.key(KeyCode::Right); // on to the append slot
         }},
        {"an empty measure", "|1 1 2 |2 |3 3", [](CommandsFixture& f) { f.edit(2); }},
        {"an empty measure, browsing", "|1 1 2 |2 |3 3", [](CommandsFixture& f) { f.browse(2); }},
        {"a header under the cursor", "|1 1 2 |2 3",
         [](CommandsFixture& f) {
             f.edit(1);
             // In "|1 1 2 |2 3" measure 1 ends at index 3, so stretching MeasLast to 4 and moving
             // the cursor there puts measure 2's header under it.
             f.st.MeasLast = 4;
             f.doc->CurEntry = 4;
         }},
        {"the title entry", "|1 1 2",
         [](CommandsFixture& f) {
             f.edit(1);
             // Index 0 is the title entry.
             f.doc->CurEntry = 0;
         }},
    };
    for (const Case& c : cases) {
        for (Cmd cmd : {Cmd::Before, Cmd::After, Cmd::Delete}) {
            SCOPED_TRACE(c.name + std::to_string(static_cast<int>(cmd)));
            CommandsFixture f;
            f.load(QString::fromLatin1(c.score));
            c.setUp(f);
            f.st.Saved = 1;
            const auto before = f.doc->Score;
            const EditState st = f.st;
            const int16_t cur = f.doc->CurEntry;
            run(f, cmd);
            EXPECT_TRUE(f.doc->Score == before);
            EXPECT_EQ(f.st.Saved, 1);
            EXPECT_EQ(f.st.MeasLast, st.MeasLast);
            EXPECT_EQ(f.st.CursorX, st.CursorX);
            EXPECT_EQ(f.doc->CurEntry, cur);
            EXPECT_TRUE(f.dialogs.calls().size() <= 1u); // the measure-number box
        }
    }
}

TEST(EntryCommands, InsertOnAFullScoreSaysSoAndChangesNothing)
{
    CommandsFixture f;
    // Three hundred measures of a header and four columns fill all 1500 entries.
    f.load(measuresOfFour(300));
    ASSERT_EQ(f.doc->LastEntry, 1500);
    f.edit(150, 2);
    f.st.Saved = 1;
    const auto before = f.doc->Score;
    for (Cmd cmd : {Cmd::Before, Cmd::After}) {
        f.dialogs.reset();
        run(f, cmd);
        EXPECT_TRUE(f.doc->Score == before);
        EXPECT_EQ(f.st.Saved, 1);
        // Each refused insert shows exactly one warning, with an empty title.
        EXPECT_EQ(f.messages(), std::vector<QString>{"The score is full."});
        EXPECT_EQ(f.dialogs.calls().front().icon, MessageIcon::Warning);
        EXPECT_EQ(f.dialogs.calls().front().title, "");
    }
    // Delete needs no room.
    f.cmd.mnuDelNote_Click();
    EXPECT_EQ(f.doc->LastEntry, 1499);
    EXPECT_EQ(f.violation(), "");
}

TEST(EntryCommands, AChordOnlySlotIsNoColumn)
{
    // A chord typed on the append slot of measure 2 raises MeasLast to it,
    // never LastEntry; Left then goes back to the last real column.
    const auto withChordSlot = [](CommandsFixture& f, const char* score) {
        // After build the cursor is on the append slot. The slot gets a chord and MeasLast is
        // raised to cover it before Left moves back.
        f.build(QString::fromLatin1(score));
        f.at(f.doc->CurEntry).Chord = QStringLiteral("Am");
        f.st.MeasLast = f.doc->CurEntry;
        f.key(KeyCode::Left);
    };
    // On the slot itself nothing happens, also outside append mode.
    CommandsFixture f;
    // Headers at 1 and 5, columns 2 to 4 and 6 to 7, and the chord slot at 8, where the cursor is
    // put back.
    withChordSlot(f, "1 2 3 | 4 5");
    f.st.AppendMode = AppendEditing;
    f.doc->CurEntry = 8;
    const auto before = f.doc->Score;
    for (Cmd cmd : {Cmd::Before, Cmd::After, Cmd::Delete}) {
        run(f, cmd);
        EXPECT_TRUE(f.doc->Score == before);
    }
    // Delete Note on the last real column leaves the slot outside the score.
    f.doc->CurEntry = 7;
    f.cmd.mnuDelNote_Click();
    EXPECT_EQ(f.text(), "|1 1 2 3 |2 4");
    // Deleting column 7 leaves slot 8 outside the score: LastEntry and MeasLast both drop to 6,
    // and the cursor lands on column 6.
    EXPECT_EQ(f.doc->LastEntry, 6);
    EXPECT_EQ(f.st.MeasLast, 6);
    EXPECT_EQ(f.doc->CurEntry, 6);
    // Insert After on it takes the slot's place.
    f.cmd.mnuInsNoteAfter_Click();
    EXPECT_EQ(f.text(), "|1 1 2 3 |2 4 _");
    EXPECT_EQ(f.st.MeasLast, 7);
    EXPECT_EQ(f.doc->LastEntry, 7);

    // Delete Note on the only real column deletes the measure; the cursor
    // does not stay on a header.
    CommandsFixture g;
    // Header at 5, one column at 6 and the chord slot at 7. After Delete Note the cursor lands on
    // 2, measure 1's first column.
    withChordSlot(g, "1 2 3 | 4");
    g.cmd.mnuDelNote_Click();
    EXPECT_EQ(g.text(), "|1 1 2 3");
    EXPECT_EQ(g.doc->NumMeasures, 1);
    EXPECT_EQ(g.doc->CurEntry, 2);
    EXPECT_EQ(g.violation(), "");
}
