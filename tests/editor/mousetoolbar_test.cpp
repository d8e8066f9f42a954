/*
 * Checks how clicks on the staff box and the toolbar value buttons change an EditorFixture's score
 * and cursor. Clicks at x 10 hit the time-signature bands. Other clicks choose a column, a string
 * line and the append or editing mode. The toolbar retypes the entry under the cursor and shows
 * its button. The mend tests pin down two rules: neither path writes the title entry or a header
 * it should not, and a retype marks the score modified only for a stored entry whose value
 * changes.
 */
#include "editorfixture.h"

#include <gtest/gtest.h>

TEST(Mouse, TimeSignatureBandsStepTheNumbers)
{
    struct Case {
        int numStrings;
        double y;
        int beats, unit;       // before
        int newBeats, newUnit; // after
    };
    // For six strings the upper band steps the top number: 4/4 to 5/4, 6/4 round to 2/4, 3/8 to
    // 6/8, 12/8 back to 3/8. The lower band swaps 4/4 for 3/8 and 6/8 for 4/4. The edges 36, 54,
    // 58 and 75 do nothing. Fewer strings move the bands, as the five- and four-string rows show.
    const Case cases[] = {
        {6, 45, 4, 4, 5, 4},
        {6, 45, 6, 4, 2, 4},
        {6, 45, 3, 8, 6, 8},
        {6, 45, 12, 8, 3, 8},
        {6, 65, 4, 4, 3, 8},
        {6, 65, 6, 8, 4, 4},
        // Bounds are excluded.
        {6, 36, 4, 4, 4, 4},
        {6, 54, 4, 4, 4, 4},
        {6, 58, 4, 4, 4, 4},
        {6, 75, 4, 4, 4, 4},
        {6, 74.9, 4, 4, 3, 8},
        {6, 36.1, 4, 4, 5, 4},
        {5, 35, 4, 4, 5, 4},
        {5, 49, 4, 4, 4, 4},
        {5, 50, 4, 4, 4, 4},
        {5, 64, 4, 4, 3, 8},
        {4, 40, 4, 4, 5, 4},
        {4, 47, 4, 4, 4, 4},
        {4, 58.5, 4, 4, 3, 8},
        {4, 59, 4, 4, 4, 4},
    };
    for (const Case& c : cases) {
        EditorFixture f(c.numStrings);
        f.doc->slot(1)->Beats = static_cast<int16_t>(c.beats);
        f.doc->slot(1)->BeatUnit = static_cast<int16_t>(c.unit);
        f.host.DrawMeasure();
        f.st.Saved = 1;
        f.st.EntryMode = EntryChord;
        const int paints = f.host.paints;
        f.ed.StaffBox_MouseDown(10, c.y);
        EXPECT_EQ(f.at(1).Beats, c.newBeats) << c.numStrings << " " << c.y;
        EXPECT_EQ(f.at(1).BeatUnit, c.newUnit) << c.numStrings << " " << c.y;
        // A band click costs exactly one paint, leaves Saved at 1 and keeps chord mode.
        EXPECT_EQ(f.host.paints, paints + 1);
        EXPECT_EQ(f.st.Saved, 1);
        EXPECT_EQ(f.st.EntryMode, EntryChord);
    }
}

TEST(Mouse, ChoosesColumnAndString)
{
    EditorFixture f;
    f.columns({"1", "2"});
    f.st.NoteValue = 4;
    // Columns sit at 48 and 72, and the 8th typed after them at 96. The measure is left short of
    // full, so the append slot to its right stays open.
    f.type("3\r"); // an 8th at 96, the measure not full
    ASSERT_EQ(f.at(4).XPos, 96);
    struct Case {
        double x, y;
        int entry;
        int cursorX, cursorY;
        int appendMode;
    };
    const Case cases[] = {
        {10, 5, 2, 48, 36, AppendEditing},  // left of the first column; y 5 is string 1
        {48, 36, 2, 48, 36, AppendEditing}, // at the first column's start
        {73, 40, 3, 72, 44, AppendEditing}, // strictly right of column 2's start
        {72, 44.5, 2, 48, 52, AppendEditing},
        {114, 200, 4, 96, 76, AppendAtEnd},   // on the last column; below the strings
        {115, 68.5, 5, 114, 76, AppendAtEnd}, // right of the last column: the append slot
    };
    for (const Case& c : cases) {
        f.st.AppendMode = AppendAtEnd;
        f.ed.StaffBox_MouseDown(c.x, c.y);
        EXPECT_EQ(f.doc->CurEntry, c.entry) << c.x;
        EXPECT_EQ(f.st.CursorX, c.cursorX) << c.x;
        EXPECT_EQ(f.st.CursorY, c.cursorY) << c.x;
        EXPECT_EQ(f.st.AppendMode, c.appendMode) << c.x;
    }
    // The note value of the chosen column, or the shown button on the append slot.
    f.ed.StaffBox_MouseDown(100, 40);
    EXPECT_EQ(f.st.NoteValue, 4);
    EXPECT_EQ(f.host.shown.back(), 4);
    f.ed.Toolbar1_ButtonClick(2);
    f.ed.StaffBox_MouseDown(200, 40);
    EXPECT_EQ(f.doc->CurEntry, 5);
    EXPECT_EQ(f.st.NoteValue, 2);
}

TEST(Mouse, ClickOnARestSelectsItsValue)
{
    EditorFixture f;
    f.ed.mnuHalfRest_Click();
    f.ed.StaffBox_MouseDown(50, 50);
    // The half rest is stored with value 9, which a click on it reads back into NoteValue and the
    // shown button.
    EXPECT_EQ(f.st.NoteValue, 9);
    EXPECT_EQ(f.host.shown.back(), 9);
}

TEST(Mouse, RightOfTheLastColumnOfAFullOrInnerMeasureEdits)
{
    EditorFixture f;
    f.columns({"1", "2", "3", "4"});
    // With the measure full there is no append slot, so x 300 lands on the last column, entry 5,
    // in editing mode.
    f.ed.StaffBox_MouseDown(300, 40);
    EXPECT_EQ(f.doc->CurEntry, 5);
    EXPECT_EQ(f.st.CursorX, f.at(5).XPos);
    EXPECT_EQ(f.st.AppendMode, AppendEditing);
}

TEST(Mouse, EmptyMeasureKeepsEntryAndValue)
{
    EditorFixture f;
    f.st.NoteValue = 3;
    f.ed.StaffBox_MouseDown(100, 50);
    EXPECT_EQ(f.doc->CurEntry, 2);
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    EXPECT_EQ(f.st.CursorY, 52);
    EXPECT_EQ(f.st.NoteValue, 3);
}

TEST(Mouse, EndsTextModesButKeepsAPendingInsertion)
{
    EditorFixture f;
    f.columns({"1"});
    f.st.EntryMode = EntryLeftHand;
    // A text mode such as left-hand entry ends on a click; a pending insertion survives it.
    f.ed.StaffBox_MouseDown(50, 50);
    EXPECT_EQ(f.st.EntryMode, EntryNotes);
    f.st.EntryMode = EntryInsertPending;
    f.ed.StaffBox_MouseDown(50, 50);
    EXPECT_EQ(f.st.EntryMode, EntryInsertPending);
}

TEST(Mouse, CommitsTheBracketBox)
{
    EditorFixture f;
    f.columns({"1"});
    f.st.EntryMode = EntryBracket;
    f.host.bracketOpen = true;
    f.host.bracketText = QStringLiteral("1.");
    f.ed.StaffBox_MouseDown(50, 50);
    // The click stores the open box's text as the header's bracket label before closing the box
    // and returning focus.
    EXPECT_EQ(f.at(1).Frets[BracketTextSlot], "1.");
    EXPECT_FALSE(f.host.bracketOpen);
    EXPECT_EQ(f.st.EntryMode, EntryNotes);
    EXPECT_EQ(f.host.focus, FocusTarget::StaffBox);
}

TEST(Toolbar, RetypesTheEntryUnderTheCursor)
{
    struct Case {
        int kind;
        int button;
        int newKind;
    };
    // Rows are kind, button and expected kind. Kind 99 becomes 92 under button 9 but stays 99
    // under 8, and 95 becomes 93. A header and kind 50 keep theirs. In every row NoteValue and the
    // shown button follow the button, and one redraw follows.
    const Case cases[] = {{7, 4, 4},   {0, 9, 9},    {99, 8, 99},
                          {99, 9, 92}, {95, 11, 93}, {KindHeader, 3, KindHeader},
                          {50, 3, 50}};
    for (const Case& c : cases) {
        EditorFixture f;
        f.columns({"1", "2"});
        // Left moves the cursor from the append slot onto entry 3, the second column.
        f.key(KeyCode::Left);
        f.at(3).Kind = static_cast<int16_t>(c.kind);
        const int16_t width = f.at(3).Width;
        const int redraws = f.host.redraws;
        f.ed.Toolbar1_ButtonClick(c.button);
        EXPECT_EQ(f.at(3).Kind, c.newKind) << c.kind << " " << c.button;
        EXPECT_EQ(f.st.NoteValue, c.button);
        EXPECT_EQ(f.host.shown.back(), c.button);
        EXPECT_EQ(f.host.redraws, redraws + 1);
        // An unchanged kind keeps its stored width.
        if (c.newKind == c.kind) {
            EXPECT_EQ(f.at(3).Width, width);
        }
    }
}

// ---- Mends ----

TEST(ToolbarMend, RetypingAStoredEntryMarksTheScoreModified)
{
    EditorFixture f;
    f.columns({"1"});
    f.st.Saved = 1;
    // The append slot: not a change of the score.
    f.ed.Toolbar1_ButtonClick(4);
    // A retype of the append slot, where the cursor sits after typing the column, leaves Saved at
    // 1.
    EXPECT_EQ(f.st.Saved, 1);
    f.key(KeyCode::Left);
    f.ed.Toolbar1_ButtonClick(4);
    // Once on the stored column, retyping it to 4 marks the score; a second retype to the same
    // value leaves Saved alone.
    EXPECT_EQ(f.st.Saved, 0);
    // The same value again changes nothing.
    f.st.Saved = 1;
    f.ed.Toolbar1_ButtonClick(4);
    EXPECT_EQ(f.st.Saved, 1);
}

TEST(MouseMend, ClicksAndTheToolbarNeverWriteTheTitleOrAHeader)
{
    // The retype on a header.
    EditorFixture f;
    f.doc->CurEntry = 1;
    f.ed.Toolbar1_ButtonClick(3);
    // With CurEntry on the header at 1, then on the title entry at 0, neither entry is retyped.
    EXPECT_EQ(f.at(1).Kind, KindHeader);
    f.doc->CurEntry = 0;
    f.ed.Toolbar1_ButtonClick(3);
    EXPECT_EQ(f.at(0), ScoreEntry{});
    // The time-signature click writes only into a header.
    EditorFixture g;
    g.st.MeasFirst = 0;
    g.st.MeasLast = -1;
    // MeasFirst 0 with MeasLast -1 leaves no header under the click, so the band click must leave
    // the title entry as it was.
    g.ed.StaffBox_MouseDown(10, 45);
    EXPECT_EQ(g.at(0), ScoreEntry{});
    // A measure whose half-typed first column is its only entry is not empty:
    // no time-signature change under it.
    EditorFixture h;
    // A 5 typed without Enter is a half-typed column: the band click changes neither the beats nor
    // CurEntry.
    h.type("5");
    h.ed.StaffBox_MouseDown(10, 45);
    EXPECT_EQ(h.at(1).Beats, 4);
    EXPECT_EQ(h.doc->CurEntry, 2);
}
