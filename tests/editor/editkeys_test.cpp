/*
 * Drives the staff box's key handling through an editor fixture and checks its effects on the
 * score and the cursor. Delete, Backspace, Up, Down, Left, Right and Escape are sent with key()
 * after columns are entered with columns() or type(). Each case then reads back CurEntry,
 * LastEntry, MeasLast, CursorX and CursorY, the host's redraw count and the Saved flag, which
 * drops to 0 when an edit changes the score. Entry 1 is the measure header, so typed columns start
 * at entry 2, and a key's effect depends on EntryMode, AppendMode and the cursor's line.
 */
#include "editorfixture.h"

#include <gtest/gtest.h>

namespace {
// Two completed quarter columns on strings 6 and 2, the cursor on the append slot.
void twoColumns(EditorFixture& f)
{
    f.columns({"3"});
    // Moving the cursor to string 2's line puts the second column's "5" in Frets[2] of entry 3,
    // leaving entry 4 as the empty append slot.
    f.st.CursorY = stringLineY(2);
    f.columns({"5"});
}
} // namespace

TEST(EditKeys, KeyTable)
{
    struct Case {
        const char* name;
        int entryMode;
        int appendMode;
        int cursorY;
        int code;
        int saved;
        bool redraw;
        QString frets2; // Frets(2) of entry 3 afterwards
    };
    // Y 44 is string 2's line and 116 lies below the strings. Delete clears the fret only in notes
    // mode on a string line and not while inserting. Backspace clears it only while browsing. Up
    // edits nothing.
    const Case cases[] = {
        {"delete", EntryNotes, AppendEditing, 44, KeyCode::Delete, 0, true, ""},
        {"delete off the strings", EntryNotes, AppendEditing, 116, KeyCode::Delete, 1, false, "5"},
        {"delete in chord mode", EntryChord, AppendEditing, 44, KeyCode::Delete, 1, false, "5"},
        {"delete while inserting", EntryInsertPending, AppendEditing, 44, KeyCode::Delete, 1, false,
         "5"},
        {"backspace browsing", EntryNotes, AppendBrowsing, 44, KeyCode::Backspace, 0, true, ""},
        {"backspace editing", EntryNotes, AppendEditing, 44, KeyCode::Backspace, 1, false, "5"},
        {"backspace on a fingering line", EntryLeftHand, AppendBrowsing, 116, KeyCode::Backspace, 1,
         false, "5"},
        {"up", EntryNotes, AppendEditing, 44, KeyCode::Up, 1, false, "5"},
    };
    for (const Case& c : cases) {
        EditorFixture f;
        twoColumns(f);
        // Left from the append slot 4 makes the "5" column, entry 3, current.
        f.key(KeyCode::Left);
        ASSERT_EQ(f.doc->CurEntry, 3);
        // Saved is set first so that a change shows as a drop to 0.
        f.st.Saved = 1;
        f.st.EntryMode = static_cast<int16_t>(c.entryMode);
        f.st.AppendMode = static_cast<int16_t>(c.appendMode);
        f.st.CursorY = c.cursorY;
        f.st.CursorX = 80;
        // The count is taken before the key so that only redraws caused by this key are compared.
        const int redraws = f.host.redraws;
        f.key(c.code);
        EXPECT_EQ(f.st.Saved, c.saved) << c.name;
        EXPECT_EQ(f.host.redraws > redraws, c.redraw) << c.name;
        EXPECT_EQ(f.at(3).Frets[2], c.frets2) << c.name;
        // A browsing Backspace moves the cursor to the column's start.
        if (c.code == KeyCode::Backspace && c.appendMode == AppendBrowsing && c.redraw) {
            EXPECT_EQ(f.st.CursorX, f.at(3).XPos) << c.name;
        }
        // Delete keeps the cursor's x at 80.
        if (c.code == KeyCode::Delete && c.redraw) {
            EXPECT_EQ(f.st.CursorX, 80) << c.name;
        }
    }
}

TEST(EditKeys, UpAndDownWrapForEveryStringCount)
{
    for (int n : {4, 5, 6}) {
        EditorFixture f(n);
        f.st.CursorY = 36;
        f.key(KeyCode::Up);
        // For 6 strings the bottom string line is 8 x 6 + 28 = 76.
        EXPECT_EQ(f.st.CursorY, 8 * n + 28) << n;
        f.key(KeyCode::Down);
        EXPECT_EQ(f.st.CursorY, 36) << n;
        // From the left-hand line Up walks up, Down jumps to string 1.
        f.st.CursorY = 8 * n + 68;
        f.key(KeyCode::Up);
        EXPECT_EQ(f.st.CursorY, 8 * n + 60) << n;
        f.st.CursorY = 8 * n + 68;
        f.key(KeyCode::Down);
        EXPECT_EQ(f.st.CursorY, 36) << n;
    }
}

TEST(EditKeys, UpMovesTheCursorToTheColumnStart)
{
    EditorFixture f;
    // With "12" typed on the append slot, Up moves the cursor back to the column's start.
    f.type("12");
    f.key(KeyCode::Up);
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    // On an empty slot (XPos 0) the cursor stays.
    f.type("\r");
    // After "\r" completes the column, the new append slot has XPos 0, which leaves the cursor
    // where it was.
    const int x = f.st.CursorX;
    f.key(KeyCode::Down);
    EXPECT_EQ(f.st.CursorX, x);
}

TEST(EditKeys, LeftAndRight)
{
    EditorFixture f;
    twoColumns(f);
    // Entry 2 becomes a half rest without text, and the redraw lays it out as 8 cells.
    f.at(2).Kind = KindHalfRest;
    f.at(2).Frets[6].clear();
    f.host.DrawMeasure();
    // Right in append mode does nothing.
    f.key(KeyCode::Right);
    EXPECT_EQ(f.doc->CurEntry, 4);
    f.key(KeyCode::Left);
    EXPECT_EQ(f.st.AppendMode, AppendEditing);
    EXPECT_EQ(f.doc->CurEntry, 3);
    EXPECT_EQ(f.st.CursorY, stringLineY(2));
    f.host.shown.clear();
    // On a half rest the host is shown 9 and NoteValue becomes 7.
    f.key(KeyCode::Left);
    EXPECT_EQ(f.doc->CurEntry, 2);
    EXPECT_EQ(f.host.shown, std::vector<int>{9}); // a half rest shows the half note
    EXPECT_EQ(f.st.NoteValue, 7);
    EXPECT_EQ(f.st.CursorY, stringLineY(2)); // no text: unchanged
    // Entry 2 is the measure's first column, so Left stays there.
    f.key(KeyCode::Left);
    EXPECT_EQ(f.doc->CurEntry, 2);
    f.key(KeyCode::Right);
    EXPECT_EQ(f.doc->CurEntry, 3);
    EXPECT_EQ(f.st.CursorX, f.at(3).XPos);
    // On the score's last entry, not full: on to the append slot.
    f.key(KeyCode::Right);
    EXPECT_EQ(f.doc->CurEntry, 4);
    EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
    // The half rest, 8 cells from 48, then the quarter, 4 cells from 96.
    EXPECT_EQ(f.st.CursorX, 120);
    // Browsing on the measure's last entry: nothing.
    f.key(KeyCode::Left);
    // With AppendBrowsing set, Right on entry 3, the measure's last entry, does not move.
    f.st.AppendMode = AppendBrowsing;
    f.key(KeyCode::Right);
    EXPECT_EQ(f.doc->CurEntry, 3);
}

TEST(EditKeys, RightOnTheLastEntryOfAFullMeasureStays)
{
    EditorFixture f;
    // Four quarters fill entries 2 to 5, so entry 6 is the append slot; Left makes entry 5
    // current.
    f.columns({"1", "2", "3", "4"});
    f.key(KeyCode::Left);
    f.key(KeyCode::Right);
    EXPECT_EQ(f.doc->CurEntry, 5);
    // The measure is full, so Right on its last entry neither moves nor changes the append mode.
    f.key(KeyCode::Right);
    EXPECT_EQ(f.doc->CurEntry, 5);
    EXPECT_EQ(f.st.AppendMode, AppendEditing);
}

TEST(EditKeys, BackspaceWhileAppending)
{
    EditorFixture f;
    twoColumns(f);
    // On the empty append slot: the column before it goes.
    f.st.Saved = 1;
    f.key(KeyCode::Backspace);
    EXPECT_EQ(f.st.Saved, 0);
    // The removed column is reset to an empty ScoreEntry and the measure's end moves back with it.
    EXPECT_EQ(f.at(3), ScoreEntry{});
    EXPECT_EQ(f.doc->CurEntry, 3);
    EXPECT_EQ(f.doc->LastEntry, 2);
    EXPECT_EQ(f.st.MeasLast, 2);
    EXPECT_EQ(f.st.CursorX, 72); // after the quarter, 4 cells from 48
    // A partly typed column: only that column.
    f.type("7");
    f.key(KeyCode::Backspace);
    EXPECT_EQ(f.at(3), ScoreEntry{});
    EXPECT_EQ(f.at(2).Frets[6], "3");
    EXPECT_EQ(f.doc->CurEntry, 3);
    // The last column: the measure is empty and stays counted.
    f.key(KeyCode::Backspace);
    // Backspace on the only column empties the measure; NumMeasures still counts it as 1.
    EXPECT_EQ(f.at(2), ScoreEntry{});
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    EXPECT_EQ(f.st.MeasLast, 0);
    EXPECT_EQ(f.doc->CurEntry, 2);
    EXPECT_EQ(f.doc->LastEntry, 1);
    EXPECT_EQ(f.doc->NumMeasures, 1);
}

TEST(EditKeysMend, BackspaceOnAnEmptyFirstSlotDoesNothing)
{
    EditorFixture f;
    // With only the header and an empty slot there is nothing to remove: Saved stays 1 and entry 1
    // is still the header.
    f.key(KeyCode::Backspace);
    EXPECT_EQ(f.st.Saved, 1);
    EXPECT_EQ(f.doc->CurEntry, 2);
    EXPECT_EQ(f.doc->LastEntry, 0);
    EXPECT_TRUE(f.at(1).isHeader());
}

TEST(EditKeysMend, BackspaceInAFingeringModeKeepsEveryColumn)
{
    // In the two fingering modes and bracket mode, Backspace on a string line removes neither the
    // fret nor the column.
    for (int mode : {EntryLeftHand, EntryRightHand, EntryBracket}) {
        EditorFixture f;
        twoColumns(f);
        f.st.EntryMode = static_cast<int16_t>(mode);
        f.st.CursorY = stringLineY(2);
        f.key(KeyCode::Backspace);
        EXPECT_EQ(f.at(3).Frets[2], "5") << mode;
        EXPECT_EQ(f.doc->LastEntry, 3) << mode;
    }
}

TEST(EditKeysMend, DeleteAndBackspaceNeverWriteATitleOrHeader)
{
    EditorFixture f;
    f.doc->titleEntry().Frets[6] = QStringLiteral("Arial");
    // Entry 0 (the title) and entry 1 (the header) come through Delete and Backspace unchanged
    // while browsing.
    for (int index : {0, 1}) {
        f.doc->CurEntry = static_cast<int16_t>(index);
        f.st.AppendMode = AppendBrowsing;
        const ScoreEntry before = f.at(index);
        f.key(KeyCode::Delete);
        f.key(KeyCode::Backspace);
        EXPECT_EQ(f.at(index), before) << index;
    }
    // Reads at the append slot 1501 see an empty slot.
    f.doc->CurEntry = 1501;
    // At 1501 neither Up nor Delete writes anything, so Saved stays 1.
    f.key(KeyCode::Up);
    f.key(KeyCode::Delete);
    EXPECT_EQ(f.st.Saved, 1);
}

TEST(EditKeys, EveryKeyErasesAShownCursorAndKeyPressMarksModified)
{
    EditorFixture f;
    f.st.EntryMode = EntryChord;
    // cursorTick shows the cursor; Delete in chord mode edits nothing but still hides it.
    cursorTick(f.box, f.st);
    f.key(KeyCode::Delete);
    EXPECT_EQ(f.st.CursorOn, 0);
    f.st.EntryMode = EntryNotes;
    // StaffBox_KeyPress with Escape clears Saved without writing anything to entry 2.
    f.ed.StaffBox_KeyPress(KeyCode::Escape);
    EXPECT_EQ(f.st.Saved, 0);
    EXPECT_EQ(f.at(2), ScoreEntry{});
}
