/*
 * Drives fret typing through the editor's key handlers and checks what lands in the score entries.
 * It also checks the cursor's x, the column widths, the counted measure and the host's focus,
 * timer and redraws. Most tests start from the editor fixture's new score, where slot 2 is measure
 * 1's first column at x 48. The mend tests cover the edges: the 1500-entry limit, the title and
 * header slots, the widest fret text and measures without columns. They also compare a column left
 * by Next with one finished by Enter, through saved records.
 */
#include "commandsfixture.h"
#include "score/entryrecord.h"

#include <functional>
#include <gtest/gtest.h>

TEST(FretEntry, TypedColumnsFillTheMeasureAndHandTheFocusToNext)
{
    EditorFixture f;
    // The first character alone counts the column and measure 1 and clears Saved; the cursor steps
    // 6 points, to 54.
    f.type("1");
    // The first character: echoed 6 points above the cursor, counted at once.
    EXPECT_EQ(f.box.log().back(), "text 48,70 Arial 10 b '1'");
    EXPECT_EQ(f.at(2).Frets[6], "1");
    EXPECT_EQ(f.at(2).Kind, KindQuarter);
    EXPECT_EQ(f.at(2).XPos, 48);
    EXPECT_EQ(f.at(2).Measure, 1);
    EXPECT_EQ(f.doc->LastEntry, 2);
    EXPECT_EQ(f.st.MeasLast, 2);
    EXPECT_EQ(f.doc->NumMeasures, 1);
    EXPECT_EQ(f.st.CursorX, 54);
    EXPECT_EQ(f.st.Saved, 0);
    EXPECT_TRUE(f.host.timer);

    // Enter finishes the column at width 4 and moves to slot 3, at 48 + 4 × 6 = 72.
    f.type("2\r");
    EXPECT_EQ(f.at(2).Frets[6], "12");
    EXPECT_EQ(f.at(2).Width, 4);
    EXPECT_EQ(f.doc->CurEntry, 3);
    EXPECT_EQ(f.st.CursorX, 72);

    // Four quarter columns fill the 4/4 measure. MeasFill reaches 48, the focus passes to Next,
    // the timer stops, and the cursor stays on the last column at 5 instead of moving to a new
    // slot.
    f.columns({"3", "5", "7"});
    EXPECT_EQ(f.st.MeasFill, 48);
    EXPECT_EQ(f.host.focus, FocusTarget::Next);
    EXPECT_FALSE(f.host.timer);
    EXPECT_EQ(f.doc->CurEntry, 5);
    EXPECT_EQ(f.doc->LastEntry, 5);
    EXPECT_EQ(f.st.CursorX, f.at(5).XPos);
    const int xs[] = {48, 72, 96, 120};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.at(2 + i).XPos, xs[i]);
        EXPECT_EQ(f.at(2 + i).Width, 4);
    }
}

TEST(FretEntry, ReplacesAtAColumnStartAndAppendsAfterIt)
{
    EditorFixture f;
    // Two columns, then two Lefts back onto the first.
    f.columns({"12", "3"});
    f.key(KeyCode::Left);
    f.key(KeyCode::Left);
    ASSERT_EQ(f.doc->CurEntry, 2);
    ASSERT_EQ(f.st.AppendMode, AppendEditing);
    // The first character at a column's start replaces its text; the next one appends to it.
    f.type("5");
    EXPECT_EQ(f.at(2).Frets[6], "5");
    f.type("7");
    EXPECT_EQ(f.at(2).Frets[6], "57");
    // Enter on an existing column: back to its start and a redraw.
    const int redraws = f.host.redraws;
    f.type("\r");
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    EXPECT_EQ(f.host.redraws, redraws + 1);
}

TEST(FretEntry, LinesOutsideTheStringsTypeOnTheLowestString)
{
    EditorFixture f(4);
    // With four strings the text goes to Frets[4].
    f.st.CursorY = 18; // the chord line
    f.type("4");
    EXPECT_EQ(f.at(2).Frets[4], "4");
}

TEST(FretEntry, TypingRetypesAnEntryToTheSelectedValue)
{
    EditorFixture f;
    // After one column, + changes the note value; typing on the column then gives it that value,
    // Kind16th.
    f.type("0\r");
    f.type("+");
    f.key(KeyCode::Left);
    f.type("9");
    EXPECT_EQ(f.at(2).Kind, Kind16th);
}

TEST(FretEntry, DurationKeys)
{
    struct Case {
        char key;
        int before;
        int after;
        bool shown;
    };
    // Each case gives the key, the note value before and after, and whether ShowNoteValue was
    // called. * at 9 or 11 changes nothing and shows nothing.
    const Case cases[] = {
        {'+', 7, 2, true}, {'+', 1, 2, true},  {'+', 3, 4, true},    {'+', 11, 7, true},
        {'.', 3, 5, true}, {'.', 6, 8, true},  {'*', 2, 1, true},    {'*', 5, 3, true},
        {'*', 8, 6, true}, {'*', 9, 9, false}, {'*', 11, 11, false},
    };
    for (const Case& c : cases) {
        EditorFixture f;
        f.st.NoteValue = static_cast<int16_t>(c.before);
        f.host.shown.clear();
        f.type(QString(QChar(c.key)));
        EXPECT_EQ(f.st.NoteValue, c.after) << c.key << c.before;
        EXPECT_EQ(!f.host.shown.empty(), c.shown) << c.key << c.before;
        // A duration key counts no column, but still clears Saved.
        EXPECT_EQ(f.at(2).Measure, 0);
        EXPECT_EQ(f.st.Saved, 0);
    }
}

TEST(FretEntry, AcceptsExactlyTheFretCharacters)
{
    EditorFixture f;
    // Digits and the signs - = ^ < > / ( ) x X are all taken; every character of the second string
    // is dropped.
    f.type("0123456789-=^<>/()xX");
    EXPECT_EQ(f.at(2).Frets[6], "0123456789-=^<>/()xX");
    f.type(" a,!;#");
    EXPECT_EQ(f.at(2).Frets[6], "0123456789-=^<>/()xX");
    EXPECT_EQ(f.st.Saved, 0);
}

TEST(FretEntry, ColumnWidths)
{
    struct Case {
        int noteValue;
        const char* text;
        int width;
    };
    // The width comes from both the note value and the text: value 7 gives 4 for one or two
    // characters but 5 for four.
    const Case cases[] = {{7, "12", 4}, {2, "12", 3},  {1, "1", 2},   {4, "5", 3},
                          {9, "5", 8},  {10, "5", 12}, {11, "5", 16}, {7, "1234", 5}};
    for (const Case& c : cases) {
        EditorFixture f;
        f.st.NoteValue = static_cast<int16_t>(c.noteValue);
        f.type(QString::fromLatin1(c.text) + u'\r');
        EXPECT_EQ(f.at(2).Width, c.width) << c.noteValue << c.text;
    }
}

TEST(FretEntry, EnterOnAnEmptyAppendSlotDoesNothing)
{
    EditorFixture f;
    const int redraws = f.host.redraws;
    // Nothing was typed, so there is no redraw and no counted measure, and the slot keeps its
    // default fields.
    f.type("\r");
    EXPECT_EQ(f.host.redraws, redraws);
    EXPECT_EQ(f.doc->NumMeasures, 0);
    EXPECT_EQ(f.at(2), ScoreEntry{});
}

TEST(FretEntry, CompoundTimeFillsAfterSixEighths)
{
    EditorFixture f;
    // The header is made 6/8 and redrawn before any typing.
    f.doc->slot(1)->Beats = 6;
    f.doc->slot(1)->BeatUnit = 8;
    f.host.DrawMeasure();
    f.type("+"); // quarter to 16th
    f.type("+"); // 16th to 8th
    ASSERT_EQ(f.st.NoteValue, 4);
    // Five eighths leave the measure open. The sixth fills it, and that last column carries the
    // 6/8 signature.
    f.columns({"1", "2", "3", "4", "5"});
    EXPECT_NE(f.host.focus, FocusTarget::Next);
    f.columns({"6"});
    EXPECT_EQ(f.host.focus, FocusTarget::Next);
    EXPECT_EQ(f.at(7).BeatUnit, 8);
    EXPECT_EQ(f.at(7).Beats, 6);
}

// ---- Mends ----

TEST(FretEntryMend, CursorAfterEnterComesFromTheLaidOutColumn)
{
    EditorFixture f;
    // Up then Down inside the column, then Enter: the next column's start.
    f.type("12");
    f.key(KeyCode::Up);
    f.type("3");
    f.key(KeyCode::Down);
    f.type("\r");
    EXPECT_EQ(f.st.CursorX, 72); // a quarter: 4 cells from 48
    // A chord wider than the frets widens the column in the redraw: 9
    // characters give 10 cells, 60 points from 72.
    f.at(3).Chord = QStringLiteral("Cmaj7sus4");
    f.type("0\r");
    EXPECT_EQ(f.at(3).Width, 10);
    EXPECT_EQ(f.st.CursorX, 132);
}

TEST(FretEntryMend, ScoreFilledTo1500RefusesTheNextCharacter)
{
    EditorFixture f;
    // The cursor is on index 1500, with 1499 entries already; Enter fills that slot and moves past
    // it to 1501.
    f.doc->CurEntry = 1500;
    f.doc->LastEntry = 1499;
    f.st.MeasFirst = 1;
    f.type("1\r");
    EXPECT_EQ(f.at(1500).Frets[6], "1");
    ASSERT_EQ(f.doc->CurEntry, 1501);
    // With 1500 entries a new column is refused with one warning that has an empty title, and
    // nothing moves.
    f.type("2");
    ASSERT_EQ(f.dialogs.callsOf(ScriptedDialogs::Kind::Message).size(), 1u);
    EXPECT_EQ(f.dialogs.calls().back().text, "The score is full.");
    EXPECT_EQ(f.dialogs.calls().back().title, "");
    EXPECT_EQ(f.dialogs.calls().back().icon, MessageIcon::Warning);
    EXPECT_EQ(f.doc->CurEntry, 1501);
    EXPECT_EQ(f.doc->LastEntry, 1500);
}

TEST(FretEntryMend, NothingIsTypedIntoTheTitleEntryOrAHeader)
{
    // Index 0 is the title entry and index 1 the header of measure 1.
    for (int index : {0, 1}) {
        EditorFixture f;
        f.doc->CurEntry = static_cast<int16_t>(index);
        const ScoreEntry before = f.at(index);
        f.type("5\r");
        EXPECT_EQ(f.at(index), before) << index;
        EXPECT_EQ(f.doc->LastEntry, 0);
    }
}

TEST(FretEntryMend, FretTextStopsAtTheLongestWidthThatFits)
{
    EditorFixture f;
    f.type("1");
    // The text is set directly to 32766 characters; one more is refused, and Enter then gives a
    // width of 32767.
    f.at(2).Frets[6] = QString(32766, u'1');
    f.type("2");
    EXPECT_EQ(f.at(2).Frets[6].size(), 32766);
    f.type("\r");
    EXPECT_EQ(f.at(2).Width, 32767);
}

TEST(FretEntryMend, EnterOnAnEmptyMeasureKeepsTheCursorOnItsFirstColumn)
{
    // Measure 1 has no entry: the slot after its header is measure 2's header.
    EditorFixture f;
    // Slot 2 becomes measure 2's header and slot 3 its one column, so measure 1 is empty. Next
    // from measure 0 in browse mode shows measure 1.
    ScoreEntry& second = f.at(2);
    second.Measure = 2;
    second.Kind = KindHeader;
    second.Beats = 4;
    second.BeatUnit = 4;
    f.at(3) = ScoreEntry{};
    f.at(3).Measure = 2;
    f.at(3).Kind = KindQuarter;
    f.at(3).Frets[6] = QStringLiteral("5");
    f.doc->LastEntry = 3;
    f.doc->NumMeasures = 2;
    f.doc->CurMeasure = 0;
    f.doc->CurEntry = 0;
    f.st.AppendMode = AppendBrowsing;
    f.ed.cmdNext_Click();
    ASSERT_EQ(f.doc->CurMeasure, 1);
    ASSERT_EQ(f.st.CursorX, FirstColumnX);
    // Enter there neither moves the cursor nor writes into the header at 2.
    f.type("\r");
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    EXPECT_EQ(f.at(2).Kind, KindHeader);
}

TEST(FretEntryMend, AMeasureWithoutColumnsTakesTheFirstFretHoweverItIsShown)
{
    // The measure shown outside append mode; `5` Enter must land in it and
    // be counted, at the end of the score as inside it.
    struct Case {
        const char* name;
        const char* score;
        std::function<void(CommandsFixture&)> show;
        const char* typed;
    };
    // In the last case measure 3's header is the score's last entry, with no column after it.
    const Case cases[] = {
        {"last, browsing", "|1 1 2 |2", [](CommandsFixture& f) { f.browse(2); }, "|1 1 2 |2 5"},
        {"last, by its number", "|1 1 2 |2", [](CommandsFixture& f) { f.edit(2); }, "|1 1 2 |2 5"},
        {"last, by Previous", "|1 1 2 |2",
         [](CommandsFixture& f) {
             f.edit(1);
             f.ed.cmdPrevious_Click();
         },
         "|1 1 2 |2 5"},
        {"inner, browsing", "|1 1 |2 |3 3", [](CommandsFixture& f) { f.browse(2); },
         "|1 1 |2 5 |3 3"},
        {"inner, by its number", "|1 1 |2 |3 3", [](CommandsFixture& f) { f.edit(2); },
         "|1 1 |2 5 |3 3"},
        {"inner, the next header the score's last entry", "|1 1 |2 |3",
         [](CommandsFixture& f) { f.browse(2); }, "|1 1 |2 5 |3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandsFixture f;
        f.load(QString::fromLatin1(c.score));
        c.show(f);
        ASSERT_EQ(f.doc->CurMeasure, 2);
        f.type(QStringLiteral("5\r"));
        EXPECT_EQ(f.text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(f.violation(), "");
    }
}

TEST(FretEntryMend, AColumnLeftWithoutEnterIsWhole)
{
    // Next right after the digits: the column holds what Enter would have
    // given it, and a save keeps its width.
    struct Case {
        const char* name;
        const char* score; // "" for a new score, typed through the editor
        std::function<void(CommandsFixture&)> show;
        const char* keys;
        int column;
        int width;
    };
    const Case cases[] = {
        {"opened in a measure without columns inside the score", "|1 1 |2 |3 3",
         [](CommandsFixture& f) { f.browse(2); }, "5", 4, 4},
        {"opened in the empty last measure", "|1 1 |2", [](CommandsFixture& f) { f.browse(2); },
         "5", 4, 4},
        {"typed at the end after two columns", "", [](CommandsFixture& f) { f.build("1 2"); }, "5",
         4, 4},
        {"a 16th of two digits at the end", "", [](CommandsFixture& f) { f.build("1 2"); }, "+12",
         4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandsFixture left;
        CommandsFixture entered;
        // Both fixtures get the same start and keys; an empty score string keeps the fixture's new
        // score.
        for (CommandsFixture* f : {&left, &entered}) {
            if (*c.score)
                f->load(QString::fromLatin1(c.score));
            c.show(*f);
            f->type(QString::fromLatin1(c.keys));
        }
        // Only entered gets Enter before both press Next.
        entered.type(QStringLiteral("\r"));
        left.ed.cmdNext_Click();
        entered.ed.cmdNext_Click();
        EXPECT_EQ(left.violation(), "");
        EXPECT_EQ(left.at(c.column).Width, c.width);
        // The column's record as Save writes it; beam codes come from the
        // redraw alone.
        const auto record = [](ScoreEntry e) {
            e.BeamCode = BeamNone;
            QString text;
            WriteEntryRecord(text, e);
            return text.toStdString();
        };
        EXPECT_EQ(record(left.at(c.column)), record(entered.at(c.column)));
        // The column left without Enter must also come back unchanged from a save and a read, and
        // firstColumnWithoutWidth must return 0.
        const auto saved = savedAndReadBack(*left.doc);
        EXPECT_EQ(scoreText(*saved), scoreText(*entered.doc));
        EXPECT_EQ(firstColumnWithoutWidth(*saved), 0);
    }
}
