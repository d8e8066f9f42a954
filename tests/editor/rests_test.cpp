/*
 * Tests the editor's rest commands: the menu rest, half rest, whole rest and the rest button. They
 * check which rest kind and width a note value selects, and where the cursor, append mode and
 * focus end after the rest is written. They also cover rests on inner columns, on measures without
 * columns, and on positions that may not be written. Each test builds a fresh EditorFixture or
 * CommandsFixture, drives commands and keys, then reads entries through at(), the document's
 * indices and the fixture host's focus, timer and redraw count. The table-driven test at the end
 * also appends a fret, saves and reads back.
 */
#include "commandsfixture.h"

#include <functional>
#include <gtest/gtest.h>

TEST(Rests, RestKindAndWidthByNoteValue)
{
    // Indexed by NoteValue. Index 0 is never read because the loop starts at 1. Neighbouring
    // values can share a rest: values 4 and 5 both give an eighth rest, and 7 and 8 a quarter
    // rest.
    const int kinds[12] = {
        KindEmpty,       Kind16thTripletRest, Kind16thRest,           Kind8thTripletRest,
        Kind8thRest,     Kind8thRest,         KindQuarterTripletRest, KindQuarterRest,
        KindQuarterRest, KindHalfRest,        KindHalfRest,           KindWholeRest};
    // Widths run parallel to kinds. For example, NoteValue 6 gives the quarter triplet rest with
    // width 3, and NoteValue 11 the whole rest with width 16.
    const int widths[12] = {0, 2, 2, 2, 3, 3, 3, 4, 4, 8, 8, 16};
    for (int v = 1; v <= 11; ++v) {
        // A fresh fixture in each pass makes every rest land on entry 2, the first column after
        // entries 0 and 1.
        EditorFixture f;
        f.st.NoteValue = static_cast<int16_t>(v);
        EXPECT_TRUE(f.ed.mnuRest_Click());
        EXPECT_EQ(f.at(2).Kind, kinds[v]) << v;
        EXPECT_EQ(f.at(2).Width, widths[v]) << v;
        // The command reads NoteValue but leaves it unchanged.
        EXPECT_EQ(f.st.NoteValue, v);
    }
    // The half and whole rest commands do not depend on NoteValue. The second rest lands on entry
    // 3 because the first one moved the cursor to the next slot.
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
    // A quarter rest in the empty default measure takes its metre (4/4) and the first column
    // position, 48.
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
    // The cursor moves past the rest by six points per width unit: 48 + 6 * 4 = 72. The blink
    // timer keeps running while the measure still has room.
    EXPECT_EQ(f.st.CursorX, 72);
    EXPECT_TRUE(f.host.timer);
}

TEST(Rests, AppendFullHandsTheFocusToNext)
{
    EditorFixture f;
    // Three quarters fill entries 2 to 4, so the rest written at entry 5 completes the 4/4
    // measure.
    f.columns({"1", "2", "3"});
    f.host.focus = FocusTarget::StaffBox;
    const int x = f.st.CursorX;
    f.ed.mnuRest_Click();
    EXPECT_EQ(f.host.focus, FocusTarget::Next);
    EXPECT_FALSE(f.host.timer);
    EXPECT_EQ(f.doc->CurEntry, 5);
    EXPECT_EQ(f.doc->LastEntry, 5);
    // With the measure full, the cursor stays where it was, the timer stops and the focus passes
    // to the Next button.
    EXPECT_EQ(f.st.CursorX, x);
    // From the button the focus comes back to the staff box.
    EditorFixture g;
    g.columns({"1", "2", "3"});
    // The same full-measure case reached through the button instead of the menu.
    g.ed.cmdRest_Click();
    EXPECT_EQ(g.host.focus, FocusTarget::StaffBox);
    // A whole rest fills an empty 4/4 measure.
    EditorFixture h;
    h.ed.mnuWholeRest_Click();
    // A whole rest alone makes the measure full, so the focus again goes to Next.
    EXPECT_EQ(h.st.MeasFill, 48);
    EXPECT_EQ(h.host.focus, FocusTarget::Next);
}

TEST(Rests, OnAnInnerColumnTheRestReplacesItAndMovesOn)
{
    EditorFixture f;
    // Four quarters fill measure 1. Next then moves to measure 2, which gets one column, and
    // Previous returns to measure 1, so entry 3 is an inner column.
    f.columns({"1", "2", "3", "4"});
    f.ed.cmdNext_Click();
    f.columns({"5"});
    f.ed.cmdPrevious_Click();
    ASSERT_EQ(f.doc->CurMeasure, 1);
    f.at(3).Chord = QStringLiteral("Am");
    f.doc->CurEntry = 3;
    // The half rest replaces the column's frets but keeps its chord. The cursor steps to the
    // following column's X, and the editor stays in AppendEditing.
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
    // Two Lefts from the append slot (entry 4) reach entry 2, the first of the two columns.
    f.key(KeyCode::Left);
    f.key(KeyCode::Left);
    ASSERT_EQ(f.doc->CurEntry, 2);
    f.ed.mnuRest_Click();
    EXPECT_EQ(f.doc->CurEntry, 3);
    EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
    // The cursor stands just after the rest at XPos + 6 * Width, which is the X of the last column
    // at entry 3. Append mode is now on.
    EXPECT_EQ(f.st.CursorX, f.at(2).XPos + 6 * f.at(2).Width);
    // The rest on the last column: the cursor stays on it, in append mode.
    f.ed.mnuRest_Click();
    EXPECT_EQ(f.at(3).Kind, KindQuarterRest);
    EXPECT_EQ(f.doc->CurEntry, 4);
}

// Chord entry mode does not block the rest command, and the command does not reset the mode.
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
    // At entry 1501 both commands return false, leave Saved alone and each show one "The score is
    // full." message, two in total.
    EXPECT_FALSE(f.ed.mnuRest_Click());
    EXPECT_FALSE(f.ed.mnuWholeRest_Click());
    EXPECT_EQ(f.st.Saved, 1);
    EXPECT_EQ(f.dialogs.callsOf(ScriptedDialogs::Kind::Message).size(), 2u);
    EXPECT_EQ(f.dialogs.calls().front().text, "The score is full.");
}

TEST(RestsMend, NeverWritesTheTitleEntryOrAHeader)
{
    // Entry 0 (the title entry) and entry 1 (a header) are both refused. The entry must compare
    // equal to its copy taken before the command.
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
    // A long chord widens the rest from the quarter rest's 4 to 10 units, and writing the rest
    // clears the bar code.
    f.at(2).Chord = QStringLiteral("Cmaj7sus4");
    f.at(2).BarCode = BarCodeRepeatStart;
    f.ed.mnuRest_Click();
    EXPECT_EQ(f.at(2).Width, 10);
    EXPECT_EQ(f.at(2).BarCode, "");
    // The append cursor follows the widened rest: FirstColumnX + 6 * 10.
    EXPECT_EQ(f.st.CursorX, FirstColumnX + 60);
}

TEST(RestsMend, EnterAfterARestOnTheLastColumnDoesNothing)
{
    EditorFixture f;
    f.columns({"1", "2"});
    // One Left from the append slot reaches entry 3, the last column. The rest there leaves the
    // cursor on it in append mode.
    f.key(KeyCode::Left);
    f.ed.mnuRest_Click();
    ASSERT_EQ(f.st.AppendMode, AppendAtEnd);
    ASSERT_EQ(f.doc->CurEntry, 3);
    const int redraws = f.host.redraws;
    // Enter at that point changes neither the entry nor the redraw count, and the rest is left in
    // place.
    f.type("\r");
    EXPECT_EQ(f.doc->CurEntry, 3);
    EXPECT_EQ(f.host.redraws, redraws);
    EXPECT_EQ(f.at(3).Kind, KindQuarterRest);
}

namespace {
// The four ways the tests issue a rest. pressRest maps each one to its command.
enum class RestKey { F4, CtrlH, CtrlW, Button };

// The rest command of the key, and the rest it writes with NoteValue 7.
int16_t pressRest(CommandsFixture& f, RestKey key)
{
    switch (key) {
    case RestKey::F4:
        f.ed.mnuRest_Click();
        return KindQuarterRest;
    case RestKey::CtrlH:
        f.ed.mnuHalfRest_Click();
        return KindHalfRest;
    case RestKey::CtrlW:
        f.ed.mnuWholeRest_Click();
        return KindWholeRest;
    case RestKey::Button:
        f.ed.cmdRest_Click();
        return KindQuarterRest;
    }
    // Reached only for a RestKey value outside the four listed.
    return KindEmpty;
}

// The copy of measure 2 pasted after the measure shown.
std::function<void(CommandsFixture&)> pasteSecondAfter(std::function<void(CommandsFixture&)> show)
{
    return [show](CommandsFixture& f) {
        ASSERT_TRUE(f.cmd.copyMeasures(QStringLiteral("2"), QStringLiteral("2")));
        show(f);
        f.cmd.mnuPaste_Click();
    };
}
} // namespace

TEST(RestsMend, AMeasureWithoutColumnsTakesTheRestHoweverItIsShown)
{
    // The rest becomes the measure's first column; outside append mode the
    // cursor stays on it, in append mode when it is the score's last column.
    // Then File > Append and `7` Enter, and what a save keeps.
    constexpr const char* reported = "|1 1 |2 |3 3 |4";
    struct Case {
        const char* name;
        const char* score;
        std::function<void(CommandsFixture&)> show;
        RestKey key;
        const char* rested;
        int16_t mode;         // AppendMode after the rest
        bool onRest;          // the cursor on the rest, or on the slot after it
        FocusTarget focus;    // where the focus ends
        const char* appended; // after Append and `7` Enter
    };
    // browse shows a measure without editing it, and edit opens it by number. previousFrom opens
    // measure n and steps back with Previous.
    const auto browse = [](int n) { return [n](CommandsFixture& f) { f.browse(n); }; };
    const auto edit = [](int n) { return [n](CommandsFixture& f) { f.edit(n); }; };
    const auto previousFrom = [](int n) {
        return [n](CommandsFixture& f) {
            f.edit(n);
            f.ed.cmdPrevious_Click();
        };
    };
    // Append stays on a last measure's one column that leaves room: the 7
    // is typed into it.
    const Case cases[] = {
        {"last, by Next", reported, browse(4), RestKey::F4, "|1 1 |2 |3 3 |4 r", AppendAtEnd, true,
         FocusTarget::StaffBox, "|1 1 |2 |3 3 |4 7"},
        {"last, by its number", reported, edit(4), RestKey::CtrlW, "|1 1 |2 |3 3 |4 r", AppendAtEnd,
         true, FocusTarget::Next, "|1 1 |2 |3 3 |4 r |5 7"},
        {"last, by Previous", reported, previousFrom(1), RestKey::Button, "|1 1 |2 |3 3 |4 r",
         AppendAtEnd, false, FocusTarget::StaffBox, "|1 1 |2 |3 3 |4 7"},
        {"inner, by Next", reported, browse(2), RestKey::CtrlH, "|1 1 |2 r |3 3 |4", AppendBrowsing,
         true, FocusTarget::Next, "|1 1 |2 r |3 3 |4 7"},
        {"inner, by its number", reported, edit(2), RestKey::Button, "|1 1 |2 r |3 3 |4",
         AppendEditing, true, FocusTarget::StaffBox, "|1 1 |2 r |3 3 |4 7"},
        {"inner, by Previous", reported, previousFrom(3), RestKey::F4, "|1 1 |2 r |3 3 |4",
         AppendEditing, true, FocusTarget::StaffBox, "|1 1 |2 r |3 3 |4 7"},
        {"inner, the next header the score's last entry", "|1 1 |2 |3", browse(2), RestKey::F4,
         "|1 1 |2 r |3", AppendBrowsing, true, FocusTarget::StaffBox, "|1 1 |2 r |3 7"},
        {"pasted after measure 1, browsing", reported, pasteSecondAfter(browse(1)), RestKey::CtrlW,
         "|1 1 |2 r |3 |4 3 |5", AppendBrowsing, true, FocusTarget::Next, "|1 1 |2 r |3 |4 3 |5 7"},
        {"pasted after measure 3, editing", reported, pasteSecondAfter(edit(3)), RestKey::F4,
         "|1 1 |2 |3 3 |4 r |5", AppendEditing, true, FocusTarget::StaffBox,
         "|1 1 |2 |3 3 |4 r |5 7"},
        {"pasted at the end", reported, pasteSecondAfter(edit(4)), RestKey::Button,
         "|1 1 |2 |3 3 |4 |5 r", AppendAtEnd, false, FocusTarget::StaffBox, "|1 1 |2 |3 3 |4 |5 7"},
        {"left by Delete Measure", "|1 1 |2 2 |3 |4 4",
         [](CommandsFixture& f) {
             f.edit(2);
             f.cmd.mnuDelMeas_Click();
         },
         RestKey::CtrlH, "|1 1 |2 r |3 4", AppendEditing, true, FocusTarget::Next,
         "|1 1 |2 r |3 4 |4 7"},
        {"left by Insert Measure's Cancel", reported,
         [](CommandsFixture& f) {
             f.edit(2);
             f.cmd.mnuInsMeas_Click();
             f.ed.cmdPrevious_Click();
         },
         RestKey::CtrlW, "|1 1 |2 r |3 3 |4", AppendBrowsing, true, FocusTarget::Next,
         "|1 1 |2 r |3 3 |4 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandsFixture f;
        // Each case starts from a freshly loaded score, so no state carries between cases.
        f.load(QString::fromLatin1(c.score));
        c.show(f);
        // The score must keep the fixture's rules before the rest, so a later violation can be
        // blamed on the rest.
        ASSERT_EQ(f.violation(), "");
        const int shown = f.doc->CurMeasure;
        const int16_t kind = pressRest(f, c.key);
        EXPECT_EQ(f.text(), QString::fromLatin1(c.rested));
        EXPECT_EQ(f.violation(), "");
        EXPECT_EQ(f.doc->CurMeasure, shown);
        // MeasFirst is the shown measure's header index, so the rest, as the measure's first
        // column, sits one index later.
        const int rest = f.st.MeasFirst + 1;
        EXPECT_EQ(f.at(rest).Kind, kind);
        EXPECT_EQ(f.at(rest).Width, staffWidth(kind));
        EXPECT_EQ(f.st.AppendMode, c.mode);
        EXPECT_EQ(f.doc->CurEntry, c.onRest ? rest : rest + 1);
        // Off the rest, the cursor sits one rest width further on. For a whole rest that is
        // FirstColumnX + CellPoints * 16.
        EXPECT_EQ(f.st.CursorX,
                  c.onRest ? FirstColumnX : FirstColumnX + CellPoints * staffWidth(kind));
        EXPECT_EQ(f.host.focus, c.focus);
        // Append then `7` Enter either types into a last measure's lone column that still has
        // room, or adds measure 5 when a whole rest filled measure 4.
        f.ed.mnuAppend_Click();
        f.type(QStringLiteral("7\r"));
        EXPECT_EQ(f.text(), QString::fromLatin1(c.appended));
        EXPECT_EQ(f.violation(), "");
        // The save and read-back must give the same text and last index. No column may be left
        // with width 0.
        const auto saved = savedAndReadBack(*f.doc);
        EXPECT_EQ(scoreText(*saved), QString::fromLatin1(c.appended));
        EXPECT_EQ(saved->LastEntry, f.doc->LastEntry);
        EXPECT_EQ(firstColumnWithoutWidth(*saved), 0);
    }
}

TEST(RestsMend, AMeasureWithoutColumnsInAFullScoreTakesNoRest)
{
    // A measure without columns inside the score and at its end; the score
    // reaches index 1500 either way.
    struct Case {
        const char* name;
        QString score;
        int shown;
    };
    // measuresOfFour supplies the leading measures. Both scores reach LastScoreIndex, so no entry
    // can be added either inside the score or at its end.
    const Case cases[] = {
        {"inner", measuresOfFour(298, QStringLiteral("|299 1 2 3 |300 |301 1 2 3 4")), 300},
        {"last", measuresOfFour(299, QStringLiteral("|300 1 2 3 |301")), 301},
    };
    for (const Case& c : cases) {
        for (const RestKey key : {RestKey::F4, RestKey::CtrlW}) {
            // The trace shows only the case name; the key can be told apart by which of the two
            // loop passes failed.
            SCOPED_TRACE(c.name);
            CommandsFixture f;
            f.load(c.score);
            f.browse(c.shown);
            ASSERT_EQ(f.doc->LastEntry, LastScoreIndex);
            ASSERT_EQ(f.doc->CurMeasure, c.shown);
            // The whole score is copied so the check below can show that nothing in it moved.
            const auto before = f.doc->Score;
            f.st.Saved = 1;
            pressRest(f, key);
            // Exactly one message appears, and Saved stays 1, so the refused rest does not mark
            // the document changed.
            EXPECT_EQ(f.messages(), std::vector<QString>{"The score is full."});
            EXPECT_TRUE(f.doc->Score == before);
            EXPECT_EQ(f.doc->LastEntry, LastScoreIndex);
            EXPECT_EQ(f.st.Saved, 1);
            EXPECT_EQ(f.violation(), "");
        }
    }
}
