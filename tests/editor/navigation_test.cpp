/*
 * Exercises measure lookup and the editor's moves between measures on scores built by typing.
 * buildScore fills measures of four quarter columns with the measure number's last digit, so
 * measure m's header lands at 5m - 4 with its columns after it. The tests walk that layout with
 * Next, Previous, the measure-number box and Append. A new measure stays pending until its first
 * column is typed: its header sits at LastEntry + 1 and NumMeasures does not count it. Many checks
 * turn on that state. The mend tests cover empty, full and stale scores, pending insertions and
 * open bracket boxes.
 */
#include "editorfixture.h"

#include <gtest/gtest.h>

namespace {
// Measures of four quarter columns each, typed and opened with Next; the
// last measure holds `lastColumns` columns and the cursor stays there.
void buildScore(EditorFixture& f, int measures, int lastColumns = 4)
{
    for (int m = 1; m <= measures; ++m) {
        const int n = m == measures ? lastColumns : 4;
        for (int c = 0; c < n; ++c)
            f.type(QString::number(m % 10) + u'\r');
        // Next is skipped after the last measure so the cursor stays in it.
        if (m < measures)
            f.ed.cmdNext_Click();
    }
}
int headerAt(const Document& doc, int measure)
{
    // The header index is the span's first entry.
    return locateMeasure(doc, measure).first;
}
} // namespace

TEST(Locate, FindsMeasuresWithinTheUsedEntriesOnly)
{
    EditorFixture f;
    buildScore(f, 2, 2);
    // Measure 1 spans header 1 through column 5. Measure 2 has its header at 6 and two columns, so
    // it ends at 8.
    const MeasureSpan m1 = locateMeasure(*f.doc, 1);
    EXPECT_TRUE(m1.found);
    EXPECT_EQ(m1.first, 1);
    EXPECT_EQ(m1.last, 5);
    EXPECT_TRUE(m1.hasEntries);
    EXPECT_EQ(locateMeasure(*f.doc, 2).last, 8);
    EXPECT_FALSE(locateMeasure(*f.doc, 3).found);
    // Stale data above LastEntry + 1 is never read.
    f.at(20).Measure = 3;
    EXPECT_FALSE(locateMeasure(*f.doc, 3).found);
    // A pending header at LastEntry + 1 is an empty measure.
    f.at(9) = f.at(6);
    f.at(9).Measure = 3;
    const MeasureSpan pending = locateMeasure(*f.doc, 3);
    EXPECT_TRUE(pending.found);
    EXPECT_FALSE(pending.hasEntries);
    EXPECT_EQ(pending.last, 8);
}

TEST(Navigation, NextOpensANewMeasureWithTheTimeSignatureBeforeIt)
{
    EditorFixture f;
    f.doc->slot(1)->Beats = 3;
    f.host.DrawMeasure();
    f.columns({"1", "2", "3"});
    ASSERT_EQ(f.host.focus, FocusTarget::Next);
    // Three columns fill the 3/4 measure and move focus to Next. Next copies 3/4 into the new
    // header at 5 and puts the cursor at 6.
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.doc->CurMeasure, 2);
    EXPECT_EQ(f.st.MeasFirst, 5);
    EXPECT_EQ(f.doc->CurEntry, 6);
    EXPECT_EQ(f.at(5).Kind, KindHeader);
    EXPECT_EQ(f.at(5).Measure, 2);
    EXPECT_EQ(f.at(5).Beats, 3);
    EXPECT_EQ(f.at(5).BeatUnit, 4);
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    EXPECT_EQ(f.st.MeasFill, 0);
    EXPECT_EQ(f.host.focus, FocusTarget::StaffBox);
    // Pending until its first column.
    EXPECT_EQ(f.doc->LastEntry, 4);
    EXPECT_EQ(f.doc->NumMeasures, 1);
    EXPECT_EQ(f.host.nextCaption, "Next");
    EXPECT_TRUE(f.host.refreshEnabled);
    // Next on the empty pending measure opens nothing.
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.doc->CurMeasure, 2);
    EXPECT_EQ(f.st.MeasFirst, 5);
}

TEST(Navigation, NextOnAHalfFilledMeasureOpensOnlyAfterAColumn)
{
    EditorFixture f;
    f.columns({"1"});
    // One column and its Enter are enough for Next to open measure 2 at entry 3.
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.doc->CurMeasure, 2);
    EXPECT_EQ(f.st.MeasFirst, 3);
}

TEST(Navigation, PreviousAndNextWalkTheScore)
{
    EditorFixture f;
    buildScore(f, 3, 2);
    // Previous from the last measure's append slot.
    f.ed.cmdPrevious_Click();
    EXPECT_EQ(f.doc->CurMeasure, 2);
    EXPECT_EQ(f.st.AppendMode, AppendEditing);
    // Previous lands on the first column of measure 2, in editing mode.
    EXPECT_EQ(f.doc->CurEntry, headerAt(*f.doc, 2) + 1);
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    f.ed.cmdPrevious_Click();
    EXPECT_EQ(f.doc->CurMeasure, 1);
    // From measure 1 to the last, which is not full: its append slot.
    f.ed.cmdPrevious_Click();
    EXPECT_EQ(f.doc->CurMeasure, 3);
    EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
    EXPECT_EQ(f.doc->CurEntry, f.doc->LastEntry + 1);
    // A short last measure is entered at its append slot, 24 past its last column's XPos.
    EXPECT_EQ(f.st.CursorX, f.at(f.doc->LastEntry).XPos + 24);
    // Next while editing the second to last measure: into the last one's append slot.
    f.ed.cmdPrevious_Click();
    ASSERT_EQ(f.doc->CurMeasure, 2);
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.doc->CurMeasure, 3);
    EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
    EXPECT_EQ(f.doc->CurEntry, f.doc->LastEntry + 1);
    // Next also widens MeasLast to the last stored entry of measure 3.
    EXPECT_EQ(f.st.MeasLast, f.doc->LastEntry);
}

TEST(Navigation, NextWhileBrowsingWrapsToMeasureOne)
{
    EditorFixture f;
    buildScore(f, 3);
    f.st.AppendMode = AppendBrowsing;
    // While browsing, CurMeasure 0 makes Next start from measure 1, on its first column and the
    // sixth string line. After measure 3 it wraps back to 1.
    f.doc->CurMeasure = 0;
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.doc->CurMeasure, 1);
    EXPECT_EQ(f.doc->CurEntry, 2);
    EXPECT_EQ(f.st.CursorY, stringLineY(6));
    EXPECT_EQ(f.st.AppendMode, AppendBrowsing);
    f.ed.cmdNext_Click();
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.doc->CurMeasure, 3);
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.doc->CurMeasure, 1);
}

TEST(Navigation, NextWhileEditingTheLastMeasure)
{
    // A full last measure: a new measure after the last entry.
    EditorFixture f;
    buildScore(f, 2);
    // Left moves off the append slot into editing, so Next opens measure 3 just after the last
    // entry.
    f.key(KeyCode::Left);
    ASSERT_EQ(f.st.AppendMode, AppendEditing);
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.doc->CurMeasure, 3);
    EXPECT_EQ(f.st.MeasFirst, f.doc->LastEntry + 1);
    // A single unfinished column: the cursor on it in append mode, nothing opened.
    EditorFixture g;
    buildScore(g, 2, 1);
    // Previous twice wraps from measure 1 back to measure 2, the last one, which holds one column.
    g.ed.cmdPrevious_Click();
    g.ed.cmdPrevious_Click();
    ASSERT_EQ(g.doc->CurMeasure, 2);
    g.key(KeyCode::Left);
    g.st.AppendMode = AppendEditing;
    // With the cursor forced onto that single column in editing mode, Next only switches to append
    // mode on it.
    g.doc->CurEntry = g.doc->LastEntry;
    g.ed.cmdNext_Click();
    EXPECT_EQ(g.doc->CurMeasure, 2);
    EXPECT_EQ(g.st.AppendMode, AppendAtEnd);
    EXPECT_EQ(g.doc->CurEntry, g.doc->LastEntry);
}

TEST(Navigation, MeasureNumberBox)
{
    EditorFixture f;
    buildScore(f, 3);
    // The box proposes the current measure, 3, with a leading space, and accepts an answer that
    // has one too.
    f.dialogs.answerInput(QStringLiteral(" 2"));
    f.ed.lblMeasNum_Click();
    const auto calls = f.dialogs.callsOf(ScriptedDialogs::Kind::Input);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Measure Number");
    EXPECT_EQ(calls[0].proposed, " 3");
    EXPECT_EQ(f.doc->CurMeasure, 2);
    EXPECT_EQ(f.doc->CurEntry, headerAt(*f.doc, 2) + 1);
    EXPECT_EQ(f.st.AppendMode, AppendEditing);
    EXPECT_EQ(f.host.focus, FocusTarget::StaffBox);
    // Rejected answers keep the measure and move to its first entry.
    for (const char* answer : {"0", "-1", "4", "abc", "", "1e9", "2.5x"}) {
        f.doc->CurEntry = 12;
        f.dialogs.answerInput(QString::fromLatin1(answer));
        f.ed.lblMeasNum_Click();
        EXPECT_EQ(f.doc->CurMeasure, 2) << answer;
        EXPECT_EQ(f.doc->CurEntry, headerAt(*f.doc, 2) + 1) << answer;
    }
    // Halves round to even.
    f.dialogs.answerInput(QStringLiteral("1.5"));
    // 1.5 rounds to 2, and 0.5 rounds to 0, which is refused; both leave measure 2 shown. 3.4
    // rounds to 3.
    f.ed.lblMeasNum_Click();
    EXPECT_EQ(f.doc->CurMeasure, 2);
    f.dialogs.answerInput(QStringLiteral("0.5"));
    f.ed.lblMeasNum_Click();
    EXPECT_EQ(f.doc->CurMeasure, 2);
    f.dialogs.answerInput(QStringLiteral("3.4"));
    f.ed.lblMeasNum_Click();
    EXPECT_EQ(f.doc->CurMeasure, 3);
}

TEST(Navigation, AppendFromAnInnerMeasureOpensANewMeasureAtTheEnd)
{
    EditorFixture f;
    buildScore(f, 4);
    f.dialogs.answerInput(QStringLiteral("2"));
    f.ed.lblMeasNum_Click();
    // Entries 0 to LastEntry are copied so the test can show Append leaving every stored entry as
    // it was.
    std::vector<ScoreEntry> before(f.doc->Score.begin(),
                                   f.doc->Score.begin() + f.doc->LastEntry + 1);
    f.st.Saved = 1;
    // From inner measure 2, Append opens measure 5 past the last entry, in append mode.
    f.ed.mnuAppend_Click();
    EXPECT_EQ(f.st.Saved, 0);
    EXPECT_EQ(f.doc->CurMeasure, 5);
    EXPECT_EQ(f.st.MeasFirst, f.doc->LastEntry + 1);
    EXPECT_EQ(f.at(f.st.MeasFirst).Measure, 5);
    EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), f.doc->Score.begin()));
}

TEST(Navigation, AppendOnALastMeasureWithOneColumnStaysOnIt)
{
    EditorFixture f;
    buildScore(f, 2, 1);
    f.ed.cmdPrevious_Click();
    f.ed.cmdPrevious_Click();
    ASSERT_EQ(f.doc->CurMeasure, 2);
    // On a last measure of one column, Append stays on that column in append mode instead of
    // opening a new measure.
    f.ed.mnuAppend_Click();
    EXPECT_EQ(f.doc->CurMeasure, 2);
    EXPECT_EQ(f.doc->CurEntry, f.doc->LastEntry);
    EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
}

// ---- Mends ----

TEST(NavigationMend, OneCharacterThenPreviousThenNextGivesOneHeaderPerNumber)
{
    EditorFixture f;
    buildScore(f, 1);
    f.ed.cmdNext_Click();
    // A 5 typed without Enter in pending measure 2 is followed by Previous and two Nexts. Up to
    // LastEntry + 1 there must still be one header numbered 2, with two measures counted.
    f.type("5");
    f.ed.cmdPrevious_Click();
    f.ed.cmdNext_Click();
    f.ed.cmdNext_Click();
    int headers2 = 0;
    for (int i = 1; i <= f.doc->LastEntry + 1; ++i)
        if (f.at(i).isHeader() && f.at(i).Measure == 2)
            ++headers2;
    EXPECT_EQ(headers2, 1);
    EXPECT_EQ(f.doc->NumMeasures, 2);
}

TEST(NavigationMend, NextOnAScoreWithoutMeasuresBuildsMeasureOne)
{
    EditorFixture f;
    f.doc->clearScore();
    f.doc->titleEntry().Chord = QStringLiteral("Title only");
    f.doc->LastEntry = 0;
    f.doc->NumMeasures = 0;
    f.doc->CurMeasure = 0;
    f.doc->CurEntry = 0;
    f.st.AppendMode = AppendBrowsing;
    // The state's 3/8 is not used: measure 1 is built as 4/4 with capacity 48, and LastEntry stays
    // 0 until a column is typed.
    f.st.MeasBeats = 3;
    f.st.MeasBeatUnit = 8;
    f.ed.cmdNext_Click();
    EXPECT_TRUE(f.at(1).isHeader());
    EXPECT_EQ(f.at(1).Measure, 1);
    EXPECT_EQ(f.at(1).Beats, 4);
    EXPECT_EQ(f.at(1).BeatUnit, 4);
    EXPECT_EQ(f.st.MeasFirst, 1);
    EXPECT_EQ(f.st.MeasLast, 0);
    EXPECT_EQ(f.st.MeasCapacity, 48);
    EXPECT_EQ(f.doc->CurEntry, 2);
    EXPECT_EQ(f.doc->LastEntry, 0);
    EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
    // The title entry's chord text survives the new header.
    EXPECT_EQ(f.at(0).Chord, "Title only");
    f.columns({"1"});
    EXPECT_EQ(f.doc->NumMeasures, 1);
}

TEST(NavigationMend, NewMeasureClearsStaleSlotsAndResetsBarX)
{
    EditorFixture f;
    buildScore(f, 1);
    // Left over from an earlier, longer score.
    f.at(6).Kind = KindHeader;
    f.at(6).Measure = 9;
    f.at(6).Frets[NavMarkSlot] = QStringLiteral("84");
    f.at(7).Chord = QStringLiteral("G7");
    f.at(7).Frets[3] = QStringLiteral("12");
    f.st.BarX = 120;
    // Next reuses slot 6 as measure 2's header and wipes its mark, clears slot 7, and resets BarX
    // to the closing bar at 350.
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.at(6).Frets[NavMarkSlot], "");
    EXPECT_EQ(f.at(6).Measure, 2);
    EXPECT_EQ(f.at(7), ScoreEntry{});
    EXPECT_EQ(f.st.BarX, 350);
    // Its own pending header keeps its marks when opened again.
    f.at(6).Frets[NavMarkSlot] = QStringLiteral("87");
    f.ed.cmdPrevious_Click();
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.at(6).Frets[NavMarkSlot], "87");
}

TEST(NavigationMend, ScoreFullRefusesNewMeasures)
{
    EditorFixture f;
    f.columns({"1", "2", "3", "4"});
    // LastEntry at 1499 leaves no room for a new measure, so Next shows a message and leaves slot
    // 1500 untouched.
    f.doc->LastEntry = 1499;
    f.doc->CurEntry = 1499;
    f.st.MeasLast = 1499;
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.dialogs.calls().back().text, "The score is full.");
    EXPECT_EQ(f.doc->CurMeasure, 1);
    EXPECT_EQ(f.at(1500), ScoreEntry{});
    // Append changes nothing at all.
    f.st.Saved = 1;
    f.ed.mnuAppend_Click();
    EXPECT_EQ(f.st.Saved, 1);
    // Append raises a second message.
    EXPECT_EQ(f.dialogs.callsOf(ScriptedDialogs::Kind::Message).size(), 2u);
}

TEST(NavigationMend, LabelClickAndAppendWhileAnInsertionIsPending)
{
    EditorFixture f;
    buildScore(f, 2);
    f.st.EntryMode = EntryInsertPending;
    const int cur = f.doc->CurEntry;
    // With an insertion pending, the measure-number label and Append do nothing and ask nothing.
    f.ed.lblMeasNum_Click();
    f.ed.mnuAppend_Click();
    EXPECT_TRUE(f.dialogs.calls().empty());
    EXPECT_EQ(f.doc->CurEntry, cur);
    EXPECT_EQ(f.doc->CurMeasure, 2);
    // Next and Previous run OK and Cancel of the insertion instead.
    f.ed.cmdNext_Click();
    f.ed.cmdPrevious_Click();
    // Next confirms the pending insertion through the host's OK and Previous cancels it, once
    // each.
    EXPECT_EQ(f.host.insertOks, 1);
    EXPECT_EQ(f.host.insertCancels, 1);
}

TEST(NavigationMend, LabelClickOnAPendingMeasureWithNoAnswerChangesNothing)
{
    EditorFixture f;
    buildScore(f, 1);
    f.ed.cmdNext_Click();
    const EditState before = f.st;
    // An empty answer on a pending measure keeps it shown in append mode.
    f.dialogs.answerInput(QString());
    f.ed.lblMeasNum_Click();
    EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
    EXPECT_EQ(f.st.MeasFirst, before.MeasFirst);
    EXPECT_EQ(f.doc->CurMeasure, 2);
    // On a new score too.
    EditorFixture g;
    // Choosing measure 1 on a new score, which has no column yet, stays at the append slot at
    // entry 2.
    g.dialogs.answerInput(QStringLiteral("1"));
    g.ed.lblMeasNum_Click();
    EXPECT_EQ(g.st.AppendMode, AppendAtEnd);
    EXPECT_EQ(g.doc->CurEntry, 2);
}

TEST(NavigationMend, AppendOnAPendingOrEmptyMeasureGoesToItsFirstSlot)
{
    // Pending measure shown.
    EditorFixture f;
    buildScore(f, 1);
    f.ed.cmdNext_Click();
    // Pending measure 2 has its header at 6, so Append goes to its first slot, 7.
    f.ed.mnuAppend_Click();
    EXPECT_EQ(f.doc->CurMeasure, 2);
    EXPECT_EQ(f.st.MeasFirst, 6);
    EXPECT_EQ(f.doc->CurEntry, 7);
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    // A new score.
    EditorFixture g;
    // On a new score Append stays on measure 1's header at 1 and counts no measures.
    g.ed.mnuAppend_Click();
    EXPECT_EQ(g.doc->CurEntry, 2);
    EXPECT_EQ(g.st.MeasFirst, 1);
    EXPECT_EQ(g.doc->NumMeasures, 0);
    // A last measure whose columns were all removed, seen from measure 1.
    EditorFixture h;
    buildScore(h, 2, 1);
    // Backspace removes measure 2's only column, leaving its header at 6 as LastEntry.
    h.key(KeyCode::Backspace);
    ASSERT_EQ(h.doc->LastEntry, 6);
    h.dialogs.answerInput(QStringLiteral("1"));
    h.ed.lblMeasNum_Click();
    h.ed.mnuAppend_Click();
    EXPECT_EQ(h.doc->CurMeasure, 2);
    EXPECT_EQ(h.st.MeasFirst, 6);
    EXPECT_EQ(h.doc->CurEntry, 7);
    EXPECT_EQ(h.st.CursorX, FirstColumnX);
    EXPECT_EQ(h.st.AppendMode, AppendAtEnd);
}

TEST(NavigationMend, NextEndingBracketModeClosesTheBox)
{
    EditorFixture f;
    buildScore(f, 1);
    f.st.EntryMode = EntryBracket;
    f.host.bracketOpen = true;
    f.host.bracketText = QStringLiteral("1.");
    // Next ends bracket mode and closes and empties the box.
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.st.EntryMode, EntryNotes);
    EXPECT_FALSE(f.host.bracketOpen);
    EXPECT_EQ(f.host.bracketText, "");
}

TEST(NavigationMend, AnEmptyLastMeasureIsEnteredAtItsFirstSlot)
{
    EditorFixture f;
    buildScore(f, 2, 1);
    f.key(KeyCode::Backspace); // measure 2 stays counted, with no entry
    ASSERT_EQ(f.doc->NumMeasures, 2);
    f.ed.cmdPrevious_Click();
    ASSERT_EQ(f.doc->CurMeasure, 1);
    // Next from measure 1 enters the empty measure 2 at slot 7 in append mode; Previous from
    // measure 1 wraps there too.
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.doc->CurMeasure, 2);
    EXPECT_EQ(f.doc->CurEntry, 7);
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
    f.ed.cmdPrevious_Click();
    f.ed.cmdPrevious_Click(); // from measure 1 to the last
    EXPECT_EQ(f.doc->CurMeasure, 2);
    EXPECT_EQ(f.doc->CurEntry, 7);
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    // A column typed there goes to slot 7 at x 48, still in measure 2.
    f.type("5\r");
    EXPECT_EQ(f.at(7).Measure, 2);
    EXPECT_EQ(f.at(7).XPos, 48);
    EXPECT_EQ(f.doc->CurMeasure, 2);
}
