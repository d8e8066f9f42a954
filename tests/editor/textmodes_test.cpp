/*
 * Tests the editor's text modes: chord, left-hand and right-hand fingering, and the repeat bracket
 * text. Each test checks how a command enters its mode, where it puts the cursor, how typed
 * characters are stored, refused and echoed, and which keys end the mode and restore the saved
 * cursor line. It also checks where the commands refuse to act: on entries 0 and 1, past the last
 * index, with a pending insertion, or when the staff box cannot take the focus. Most tests start
 * from twoColumns. Results are read from the entries, EditState, the host's redraw, focus and
 * bracket fields, and the recording box's log.
 */
#include "editorfixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::Not;

namespace {
// Measure 1 with two quarters "3" and "5" on the lowest string, the cursor
// back on the first column (editing).
void twoColumns(EditorFixture& f)
{
    // After typing, the cursor is on the append slot (entry 4). The two Lefts go back through
    // entry 3 to entry 2.
    f.columns({"3", "5"});
    f.key(KeyCode::Left);
    f.key(KeyCode::Left);
    ASSERT_EQ(f.doc->CurEntry, 2);
    ASSERT_EQ(f.st.CursorX, FirstColumnX);
}

QString esc()
{
    // The Escape character, 27, which chord and fingering modes refuse.
    return QString(QChar(27));
}
} // namespace

TEST(ChordMode, CommandThenKeys)
{
    struct Case {
        QString keys;
        QString chord;
        int mode;
        int cursorX, cursorY;
        int redraws;    // after the command
        QString lastOp; // the last drawing operation
    };
    const Case cases[] = {
        {"Cm7\r", "Cm7", EntryNotes, 48, 76, 1, "line 350,36 350,76 w1"},
        {"Cm7", "Cm7", EntryChord, 78, 18, 0, "text 68,12 Arial 10 b '7'"},
        {"C\"m", "Cm", EntryChord, 68, 18, 0, "text 58,12 Arial 10 b 'm'"},
        {"Cm\b", "C", EntryChord, 58, 18, 1, "text 48,12 Arial 10 b 'C'"},
        {"\b", "", EntryChord, 48, 18, 0, ""},
        {"A" + esc() + QString::fromUtf8("é\x7f"), "A", EntryChord, 58, 18, 0,
         "text 48,12 Arial 10 b 'A'"},
        {" ~\r", " ~", EntryNotes, 48, 76, 1, "line 350,36 350,76 w1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        EditorFixture f;
        twoColumns(f);
        f.st.Saved = 1;
        f.ed.mnuChord_Click();
        EXPECT_EQ(f.st.EntryMode, EntryChord);
        EXPECT_EQ(f.st.CursorY, 18);
        EXPECT_EQ(f.st.SavedCursorY, 76);
        EXPECT_EQ(f.st.Saved, 0);
        const int redraws = f.host.redraws;
        f.box.clearLog();
        f.type(c.keys);
        EXPECT_EQ(f.at(2).Chord, c.chord);
        EXPECT_EQ(f.st.EntryMode, c.mode);
        EXPECT_EQ(f.st.CursorX, c.cursorX);
        EXPECT_EQ(f.st.CursorY, c.cursorY);
        EXPECT_EQ(f.host.redraws - redraws, c.redraws);
        if (!c.lastOp.isEmpty()) {
            EXPECT_EQ(f.box.log().last(), c.lastOp);
        }
        // Fret keys are not entered while the mode lasts.
        EXPECT_EQ(f.at(2).Frets[6], "3");
    }
}

TEST(ChordMode, CommandEmptiesTheChordWithARedrawAndGivesANewColumnItsX)
{
    EditorFixture f;
    twoColumns(f);
    f.at(2).Chord = "G7";
    const int redraws = f.host.redraws;
    // Opening the mode empties the existing chord, with one redraw so the old text disappears.
    f.ed.mnuChord_Click();
    EXPECT_EQ(f.at(2).Chord, "");
    EXPECT_EQ(f.host.redraws, redraws + 1);
    EXPECT_THAT(f.box.texts(), Not(Contains("G7")));

    // On the append slot the chord shows with the measure, which does not count it.
    EditorFixture g;
    g.columns({"3"});
    ASSERT_EQ(g.doc->CurEntry, 3);
    ASSERT_EQ(g.st.CursorX, 72);
    g.ed.mnuChord_Click();
    // On the append slot the command gives the new column the cursor's X, 72.
    EXPECT_EQ(g.at(3).XPos, 72);
    g.type("Am\r");
    EXPECT_EQ(g.at(3).Chord, "Am");
    EXPECT_EQ(g.st.MeasLast, 3);
    EXPECT_EQ(g.doc->LastEntry, 2);
    // The chord is kept at entry 3 with measure 0, and LastEntry stays 2, so the slot is not yet a
    // counted column.
    EXPECT_EQ(g.at(3).Measure, 0);
    EXPECT_EQ(g.st.CursorX, 72);
    EXPECT_THAT(g.box.log(), Contains("text 72,12 Arial 10 b 'Am'"));
}

TEST(FingeringMode, CommandsThenOneCharacter)
{
    struct Case {
        int strings;
        bool right;
        QString keys;
        QString stored; // the fingering after the keys
        int mode;
        int lineY;    // CursorY during the mode
        QString echo; // the character's print, or "" for none
    };
    const Case cases[] = {
        {6, false, "a", "a", EntryNotes, 116, "text 54,108 Arial 10 b 'a'"},
        {6, true, "i", "i", EntryNotes, 104, "text 54,88 Arial 10 b 'i'"},
        {4, false, "2", "2", EntryNotes, 100, "text 54,92 Arial 10 b '2'"},
        {4, true, "m", "m", EntryNotes, 84, "text 54,68 Arial 10 b 'm'"},
        {5, false, QString::fromUtf8("é"), QString::fromUtf8("é"), EntryNotes, 108,
         QString::fromUtf8("text 54,100 Arial 10 b 'é'")},
        {6, false, "\r", " ", EntryNotes, 116, ""},
        {6, true, "\b", " ", EntryNotes, 104, ""},
        // Refused characters leave the mode open.
        {6, false, esc(), " ", EntryLeftHand, 116, ""},
        {6, true, "\"", " ", EntryRightHand, 104, ""},
        {6, true, QString::fromUtf8("\u4e2d") + "p", "p", EntryNotes, 104,
         "text 54,88 Arial 10 b 'p'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            (QString::number(c.strings) + (c.right ? " RH " : " LH ") + c.keys).toStdString());
        EditorFixture f(c.strings);
        twoColumns(f);
        const int lineOfString = f.st.CursorY;
        // Both hands are preset to "x" so the test can see that the command blanks only the edited
        // hand.
        f.at(2).LeftHand = "x";
        f.at(2).RightHand = "x";
        const int redraws = f.host.redraws;
        c.right ? f.ed.mnuRHEdit_Click() : f.ed.mnuLHEdit_Click();
        EXPECT_EQ(f.host.redraws, redraws + 1);
        EXPECT_TRUE((c.right ? f.at(2).RightHand : f.at(2).LeftHand).isBlank());
        EXPECT_EQ(f.st.CursorY, c.lineY);
        EXPECT_EQ(f.st.CursorX, 54);
        EXPECT_EQ(f.at(2).XPos, 48);
        f.box.clearLog();
        f.type(c.keys);
        EXPECT_EQ((c.right ? f.at(2).RightHand : f.at(2).LeftHand).text(), c.stored);
        EXPECT_EQ(f.st.EntryMode, c.mode);
        // One accepted character ends the mode and returns the cursor to the string's line. A
        // refused one leaves it on the fingering line.
        EXPECT_EQ(f.st.CursorY, c.mode == EntryNotes ? lineOfString : c.lineY);
        EXPECT_EQ(f.st.CursorX, 54);
        if (c.echo.isEmpty()) {
            EXPECT_TRUE(f.box.texts().isEmpty());
        } else {
            EXPECT_EQ(f.box.log().last(), c.echo);
        }
    }
}

TEST(FingeringMode, NextFretCharacterAppendsToTheStringsText)
{
    EditorFixture f;
    twoColumns(f);
    f.ed.mnuLHEdit_Click();
    // "1" ends the fingering mode, so "2" becomes a fret key and is appended to string 6's "3".
    f.type("1");
    f.type("2");
    EXPECT_EQ(f.at(2).Frets[6], "32");
}

TEST(TextModes, SavedLineComesFromNotesOrBracketModeOnly)
{
    // Right hand started from chord mode returns to the line chord mode saved.
    EditorFixture f;
    twoColumns(f);
    f.key(KeyCode::Up);
    ASSERT_EQ(f.st.CursorY, 68);
    f.ed.mnuChord_Click();
    f.ed.mnuRHEdit_Click();
    EXPECT_EQ(f.st.SavedCursorY, 68);
    f.type("p");
    EXPECT_EQ(f.st.CursorY, 68);

    // From bracket mode the cursor's line is taken, and the box closes with
    // its text dropped.
    EditorFixture g;
    twoColumns(g);
    // SavedCursorY is zeroed so the later 76 can only come from the cursor's line at the time of
    // the switch.
    g.st.SavedCursorY = 0;
    g.ed.mnuRepeatEnds_Click();
    ASSERT_EQ(g.st.EntryMode, EntryBracket);
    ASSERT_TRUE(g.host.bracketOpen);
    g.host.bracketText = "1.";
    g.ed.mnuChord_Click();
    EXPECT_FALSE(g.host.bracketOpen);
    EXPECT_EQ(g.host.bracketText, "");
    // Switching out of bracket mode does not store the box's "1." in the header's bracket slot.
    EXPECT_EQ(g.at(1).Frets[BracketTextSlot], "");
    EXPECT_EQ(g.st.SavedCursorY, 76);
    g.type("D\r");
    EXPECT_EQ(g.st.CursorY, 76);
}

TEST(TextModes, CommandsWriteOnlyWhereAnEntryMayBeWritten)
{
    struct Case {
        int curEntry;
        bool scoreFull;
    };
    // Entries 0 and 1 are refused silently. Entry 1501 is refused with the score-full message.
    const Case cases[] = {{0, false}, {1, false}, {1501, true}};
    for (int command = 0; command < 3; ++command) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1 at %2").arg(command).arg(c.curEntry).toStdString());
            EditorFixture f;
            twoColumns(f);
            // The title entry gets a chord so the score comparison would catch a chord command
            // that cleared it.
            f.doc->titleEntry().Chord = "Title";
            f.doc->CurEntry = static_cast<int16_t>(c.curEntry);
            f.st.Saved = 1;
            const Document before = *f.doc;
            const int redraws = f.host.redraws;
            if (command == 0)
                f.ed.mnuChord_Click();
            else if (command == 1)
                f.ed.mnuLHEdit_Click();
            else
                f.ed.mnuRHEdit_Click();
            EXPECT_EQ(f.st.EntryMode, EntryNotes);
            EXPECT_EQ(f.st.Saved, 1);
            EXPECT_EQ(f.host.redraws, redraws);
            EXPECT_TRUE(f.doc->Score == before.Score);
            const auto messages = f.dialogs.callsOf(ScriptedDialogs::Kind::Message);
            ASSERT_EQ(messages.size(), c.scoreFull ? 1u : 0u);
            if (c.scoreFull) {
                EXPECT_EQ(messages[0].text, "The score is full.");
            }
        }
    }
}

// Typed text must reach the mode: a command takes the focus for the staff
// box (the Next button holds it after a full measure), and where the box
// cannot take it the mode does not start and the column keeps its marks.
TEST(TextModes, CommandsStartOnlyWithTheFocusInTheStaffBox)
{
    enum Command { Chord, LeftHand, RightHand };
    for (const bool hidden : {false, true}) {
        for (const Command command : {Chord, LeftHand, RightHand}) {
            // The trace number is the command times ten plus 1 when the box is hidden.
            SCOPED_TRACE(command * 10 + hidden);
            EditorFixture f;
            twoColumns(f);
            f.at(2).Chord = "G";
            f.at(2).LeftHand.set("1");
            f.at(2).RightHand.set("p");
            f.host.focus = FocusTarget::Next;
            // The timer is switched off so the test can see that taking the focus restarts the
            // blink.
            f.host.timer = false;
            f.host.staffBoxHidden = hidden;
            f.st.Saved = 1;
            const Document before = *f.doc;
            const int redraws = f.host.redraws;
            if (command == Chord)
                f.ed.mnuChord_Click();
            else if (command == LeftHand)
                f.ed.mnuLHEdit_Click();
            else
                f.ed.mnuRHEdit_Click();
            // A hidden box cannot take the focus, so nothing changes: no mode, no redraw, same
            // marks, and the focus stays on Next.
            if (hidden) {
                EXPECT_EQ(f.st.EntryMode, EntryNotes);
                EXPECT_EQ(f.st.Saved, 1);
                EXPECT_EQ(f.st.CursorY, 76);
                EXPECT_EQ(f.host.redraws, redraws);
                EXPECT_EQ(f.host.focus, FocusTarget::Next);
                EXPECT_TRUE(f.doc->Score == before.Score);
                continue;
            }
            // The focus came in first: its redraw, the blink on, then the mode.
            EXPECT_EQ(f.host.focus, FocusTarget::StaffBox);
            EXPECT_TRUE(f.host.timer);
            EXPECT_GT(f.host.redraws, redraws);
            EXPECT_EQ(f.st.EntryMode, command == Chord      ? EntryChord
                                      : command == LeftHand ? EntryLeftHand
                                                            : EntryRightHand);
            // Chord mode needs Enter to finish. A fingering mode ends after one character.
            f.type(command == Chord ? "Am7\r" : "2");
            if (command == Chord)
                EXPECT_EQ(f.at(2).Chord, "Am7");
            else
                EXPECT_EQ((command == LeftHand ? f.at(2).LeftHand : f.at(2).RightHand).text(), "2");
            EXPECT_EQ(f.st.EntryMode, EntryNotes);
        }
    }
    // With the focus in the staff box already, a command does not redraw for it.
    EditorFixture f;
    twoColumns(f);
    const int redraws = f.host.redraws;
    f.ed.mnuChord_Click();
    // When the focus is already in the staff box, no redraw is added, unlike the focus change
    // above.
    EXPECT_EQ(f.host.redraws, redraws);
}

TEST(TextModes, PendingInsertionKeepsEveryCommandFromActing)
{
    EditorFixture f;
    twoColumns(f);
    f.st.EntryMode = EntryInsertPending;
    f.st.Saved = 1;
    // The bracket slot is emptied so a bracket command that acted would show up as an open box.
    f.at(1).Frets[BracketTextSlot] = "";
    f.ed.mnuChord_Click();
    f.ed.mnuLHEdit_Click();
    f.ed.mnuRHEdit_Click();
    f.ed.mnuRepeatEnds_Click();
    EXPECT_EQ(f.st.EntryMode, EntryInsertPending);
    EXPECT_EQ(f.st.Saved, 1);
    EXPECT_FALSE(f.host.bracketOpen);
}

TEST(TextModes, EachStoreChecksTheEntryAgain)
{
    // The cursor keys work in a fingering mode; a store on an entry that may
    // not be written stores nothing and still ends the mode.
    EditorFixture f;
    twoColumns(f);
    f.ed.mnuLHEdit_Click();
    // Moving to entry 1 mid-mode makes the store refuse the write. The left hand stays blank but
    // the mode still ends.
    f.doc->CurEntry = 1;
    f.type("a");
    EXPECT_TRUE(f.at(1).LeftHand.isBlank());
    EXPECT_EQ(f.st.EntryMode, EntryNotes);

    f.ed.mnuChord_Click();
    f.doc->CurEntry = 1;
    f.type("C");
    EXPECT_EQ(f.at(1).Chord, "");
}

TEST(BracketMode, TypedInTheStaffBox)
{
    EditorFixture f;
    twoColumns(f);
    f.ed.mnuRepeatEnds_Click();
    ASSERT_EQ(f.st.EntryMode, EntryBracket);
    f.box.clearLog();
    // The quote is refused. Each accepted character advances the cursor by 8: 48, 56, 64. The "."
    // echoes at y 6.
    f.type("1.\"");
    EXPECT_EQ(f.at(1).Frets[BracketTextSlot], "1.");
    EXPECT_EQ(f.st.CursorX, 64);
    EXPECT_EQ(f.box.log().last(), "text 56,6 Arial 10 b '.'");
    const int redraws = f.host.redraws;
    f.type("\b");
    EXPECT_EQ(f.at(1).Frets[BracketTextSlot], "1");
    EXPECT_EQ(f.st.CursorX, 56);
    EXPECT_EQ(f.host.redraws, redraws + 1);
    // The first Backspace empties the text, adding the second redraw. The second finds nothing to
    // remove and adds none.
    f.type("\b\b");
    EXPECT_EQ(f.at(1).Frets[BracketTextSlot], "");
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    EXPECT_EQ(f.host.redraws, redraws + 2);
    f.type("2");
    // On Enter the staff box's own text "2" is stored, not the host box's text, and the box is
    // emptied and closed.
    f.host.bracketText = "unstored";
    f.type("\r");
    EXPECT_EQ(f.st.EntryMode, EntryNotes);
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    EXPECT_EQ(f.st.CursorY, 76);
    EXPECT_FALSE(f.host.bracketOpen);
    EXPECT_EQ(f.host.bracketText, "");
    EXPECT_EQ(f.at(1).Frets[BracketTextSlot], "2");
    EXPECT_THAT(f.box.log(), Contains("text 12,12 Arial 10 b '2'"));
}

TEST(BracketMode, EnterOnTheAppendSlotPutsTheCursorOnTheSlot)
{
    for (const bool empty : {false, true}) {
        EditorFixture f;
        if (!empty)
            f.columns({"3", "5"});
        // The append slot has no X yet, and the cursor is moved to 200, so Enter must recompute
        // the X: 48 for an empty measure, or 48 + 2 * 24 = 96 after two quarters.
        ASSERT_EQ(f.at(f.doc->CurEntry).XPos, 0);
        f.ed.mnuRepeatEnds_Click();
        f.st.CursorX = 200;
        f.type("x\r");
        EXPECT_EQ(f.st.CursorX, empty ? 48 : 96) << empty;
    }
}

TEST(BracketMode, TheBoxCommitsOnEnterOnly)
{
    EditorFixture f;
    twoColumns(f);
    f.ed.mnuRepeatEnds_Click();
    f.host.bracketText = "1st \"time\"";
    // The bracket box ignores Escape and Up, so the mode and the box stay open.
    f.ed.txtRptBracket_KeyDown(KeyCode::Escape);
    f.ed.txtRptBracket_KeyDown(KeyCode::Up);
    EXPECT_TRUE(f.host.bracketOpen);
    EXPECT_EQ(f.st.EntryMode, EntryBracket);
    f.host.focus = FocusTarget::None;
    f.ed.txtRptBracket_KeyDown(KeyCode::Enter);
    EXPECT_FALSE(f.host.bracketOpen);
    // Enter stores the box text with its double quotes removed and gives the focus back to the
    // staff box.
    EXPECT_EQ(f.at(1).Frets[BracketTextSlot], "1st time");
    EXPECT_EQ(f.st.EntryMode, EntryNotes);
    EXPECT_EQ(f.host.focus, FocusTarget::StaffBox);
    EXPECT_THAT(f.box.log(), Contains("text 12,12 Arial 10 b '1st time'"));

    // An empty text is stored too.
    f.at(1).Frets[BracketTextSlot] = "";
    f.ed.mnuRepeatEnds_Click();
    f.host.bracketText = "";
    f.ed.txtRptBracket_KeyDown(KeyCode::Enter);
    EXPECT_EQ(f.at(1).Frets[BracketTextSlot], "");
    EXPECT_EQ(f.st.EntryMode, EntryNotes);
}

TEST(TextModes, EndAnyTextMode)
{
    struct Case {
        int mode;
        int cursorY; // after
    };
    // Chord and fingering modes restore CursorY from SavedCursorY (68). Bracket, notes and
    // pending-insert modes leave the 999 alone.
    const Case cases[] = {{EntryChord, 68},    {EntryLeftHand, 68}, {EntryRightHand, 68},
                          {EntryBracket, 999}, {EntryNotes, 999},   {EntryInsertPending, 999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EditorFixture f;
        f.st.SavedCursorY = 68;
        f.st.CursorY = 999;
        f.st.EntryMode = static_cast<int16_t>(c.mode);
        f.host.bracketOpen = true;
        f.host.bracketText = "keep?";
        const int redraws = f.host.redraws;
        f.ed.endAnyTextMode();
        EXPECT_EQ(f.st.CursorY, c.cursorY);
        // Ending text modes never clears a pending insertion.
        EXPECT_EQ(f.st.EntryMode, c.mode == EntryInsertPending ? EntryInsertPending : EntryNotes);
        // Only bracket mode closes the box and empties its text. No case adds a redraw.
        EXPECT_EQ(f.host.bracketOpen, c.mode != EntryBracket);
        EXPECT_EQ(f.host.bracketText.isEmpty(), c.mode == EntryBracket);
        EXPECT_EQ(f.host.redraws, redraws);
    }
}
