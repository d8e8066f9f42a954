#include "editorfixture.h"

#include <gtest/gtest.h>

TEST(Rests, RestKindAndWidthByNoteValue)
{
    const int kinds[12] = {
        KindEmpty,       Kind16thTripletRest, Kind16thRest,           Kind8thTripletRest,
        Kind8thRest,     Kind8thRest,         KindQuarterTripletRest, KindQuarterRest,
        KindQuarterRest, KindHalfRest,        KindHalfRest,           KindWholeRest};
    const int widths[12] = {0, 2, 2, 2, 3, 3, 3, 4, 4, 8, 8, 16};
    for (int v = 1; v <= 11; ++v) {
        EditorFixture f;
        f.st.NoteValue = static_cast<int16_t>(v);
        EXPECT_TRUE(f.ed.mnuRest_Click());
        EXPECT_EQ(f.at(2).Kind, kinds[v]) << v;
        EXPECT_EQ(f.at(2).Width, widths[v]) << v;
        EXPECT_EQ(f.st.NoteValue, v);
    }
    EditorFixture f;
    f.ed.mnuHalfRest_Click();
    EXPECT_EQ(f.at(2).Kind, KindHalfRest);
    EXPECT_EQ(f.at(2).Width, 8);
    f.ed.mnuWholeRest_Click();
    EXPECT_EQ(f.at(3).Kind, KindWholeRest);
    EXPECT_EQ(f.at(3).Width, 16);
}

TEST(Rests, AppendNotFullMovesToTheNextSlot)
{
    EditorFixture f;
    f.st.Saved = 1;
    f.ed.mnuRest_Click();
    const ScoreEntry& r = f.at(2);
    EXPECT_EQ(r.Measure, 1);
    EXPECT_EQ(r.Beats, 4);
    EXPECT_EQ(r.BeatUnit, 4);
    EXPECT_EQ(r.XPos, 48);
    EXPECT_EQ(f.st.Saved, 0);
    EXPECT_EQ(f.st.MeasLast, 2);
    EXPECT_EQ(f.doc->LastEntry, 2);
    EXPECT_EQ(f.doc->NumMeasures, 1);
    EXPECT_EQ(f.doc->CurEntry, 3);
    EXPECT_EQ(f.st.CursorX, 72);
    EXPECT_TRUE(f.host.timer);
}

TEST(Rests, AppendFullHandsTheFocusToNext)
{
    EditorFixture f;
    f.columns({"1", "2", "3"});
    f.host.focus = FocusTarget::StaffBox;
    const int x = f.st.CursorX;
    f.ed.mnuRest_Click();
    EXPECT_EQ(f.host.focus, FocusTarget::Next);
    EXPECT_FALSE(f.host.timer);
    EXPECT_EQ(f.doc->CurEntry, 5);
    EXPECT_EQ(f.doc->LastEntry, 5);
    EXPECT_EQ(f.st.CursorX, x);
    // From the button the focus comes back to the staff box.
    EditorFixture g;
    g.columns({"1", "2", "3"});
    g.ed.cmdRest_Click();
    EXPECT_EQ(g.host.focus, FocusTarget::StaffBox);
    // A whole rest fills an empty 4/4 measure.
    EditorFixture h;
    h.ed.mnuWholeRest_Click();
    EXPECT_EQ(h.st.MeasFill, 48);
    EXPECT_EQ(h.host.focus, FocusTarget::Next);
}

TEST(Rests, OnAnInnerColumnTheRestReplacesItAndMovesOn)
{
    EditorFixture f;
    f.columns({"1", "2", "3", "4"});
    f.ed.cmdNext_Click();
    f.columns({"5"});
    f.ed.cmdPrevious_Click();
    ASSERT_EQ(f.doc->CurMeasure, 1);
    f.at(3).Chord = QStringLiteral("Am");
    f.doc->CurEntry = 3;
    f.ed.mnuHalfRest_Click();
    EXPECT_EQ(f.at(3).Kind, KindHalfRest);
    EXPECT_EQ(f.at(3).Frets[6], "");
    EXPECT_EQ(f.at(3).Chord, "Am");
    EXPECT_EQ(f.doc->CurEntry, 4);
    EXPECT_EQ(f.st.CursorX, f.at(4).XPos);
    EXPECT_EQ(f.st.AppendMode, AppendEditing);
    // An inner measure counts as full: the focus goes to Next.
    EXPECT_EQ(f.host.focus, FocusTarget::Next);
}

TEST(Rests, OnTheColumnBeforeTheLastTheCursorEndsOnTheLastInAppendMode)
{
    EditorFixture f;
    f.columns({"1", "2"});
    f.key(KeyCode::Left);
    f.key(KeyCode::Left);
    ASSERT_EQ(f.doc->CurEntry, 2);
    f.ed.mnuRest_Click();
    EXPECT_EQ(f.doc->CurEntry, 3);
    EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
    EXPECT_EQ(f.st.CursorX, f.at(2).XPos + 6 * f.at(2).Width);
    // The rest on the last column: the cursor stays on it, in append mode.
    f.ed.mnuRest_Click();
    EXPECT_EQ(f.at(3).Kind, KindQuarterRest);
    EXPECT_EQ(f.doc->CurEntry, 4);
}

TEST(Rests, AreWrittenInTextModesAndTheModeStays)
{
    EditorFixture f;
    f.st.EntryMode = EntryChord;
    f.ed.mnuRest_Click();
    EXPECT_EQ(f.at(2).Kind, KindQuarterRest);
    EXPECT_EQ(f.st.EntryMode, EntryChord);
}

// ---- Mends ----

TEST(RestsMend, AtIndex1501TheScoreIsFull)
{
    EditorFixture f;
    f.doc->CurEntry = 1501;
    f.st.Saved = 1;
    EXPECT_FALSE(f.ed.mnuRest_Click());
    EXPECT_FALSE(f.ed.mnuWholeRest_Click());
    EXPECT_EQ(f.st.Saved, 1);
    EXPECT_EQ(f.dialogs.callsOf(ScriptedDialogs::Kind::Message).size(), 2u);
    EXPECT_EQ(f.dialogs.calls().front().text, "The score is full.");
}

TEST(RestsMend, NeverWritesTheTitleEntryOrAHeader)
{
    for (int index : {0, 1}) {
        EditorFixture f;
        f.doc->CurEntry = static_cast<int16_t>(index);
        f.st.Saved = 1;
        const ScoreEntry before = f.at(index);
        EXPECT_FALSE(f.ed.mnuHalfRest_Click());
        EXPECT_EQ(f.at(index), before);
        EXPECT_EQ(f.st.Saved, 1);
    }
}

TEST(RestsMend, AppendCursorFollowsARestWidenedByItsChord)
{
    EditorFixture f;
    f.at(2).Chord = QStringLiteral("Cmaj7sus4");
    f.at(2).BarCode = BarCodeRepeatStart;
    f.ed.mnuRest_Click();
    EXPECT_EQ(f.at(2).Width, 10);
    EXPECT_EQ(f.at(2).BarCode, "");
    EXPECT_EQ(f.st.CursorX, FirstColumnX + 60);
}

TEST(RestsMend, EnterAfterARestOnTheLastColumnDoesNothing)
{
    EditorFixture f;
    f.columns({"1", "2"});
    f.key(KeyCode::Left);
    f.ed.mnuRest_Click();
    ASSERT_EQ(f.st.AppendMode, AppendAtEnd);
    ASSERT_EQ(f.doc->CurEntry, 3);
    const int redraws = f.host.redraws;
    f.type("\r");
    EXPECT_EQ(f.doc->CurEntry, 3);
    EXPECT_EQ(f.host.redraws, redraws);
    EXPECT_EQ(f.at(3).Kind, KindQuarterRest);
}
