// Delete Measure.
#include "commandsfixture.h"

#include <gtest/gtest.h>

namespace {
constexpr int Bottom = 76; // the lowest of six strings
constexpr int Raised = 44; // a string line the command must leave alone
} // namespace

TEST(DeleteMeasure, ByCaseAndNeighbour)
{
    struct Case {
        const char* name;
        // The score is loaded when it starts with "|", otherwise typed through the editor, which
        // leaves the cursor appending.
        const char* score; // loaded, or typed when it does not start with "|"
        std::function<void(CommandsFixture&)> show;
        const char* after;
        // Each case gives the expected state after the delete; for an empty current measure
        // measLast is one less than measFirst, e.g. 3 and 2.
        int curMeasure, measFirst, measLast, curEntry, lastEntry;
        int16_t appendMode;
        int cursorX, cursorY;
        // focus: whether the command moves focus to the staff box, which only the appending case
        // does.
        bool focus;
    };
    const auto edit = [](int n) { return [n](CommandsFixture& f) { f.edit(n); }; };
    const auto browse = [](int n) { return [n](CommandsFixture& f) { f.browse(n); }; };
    const auto appendAfter = [](int n, int c) {
        // Shows column c of measure n, then Right moves past it into the append position.
        return [n, c](CommandsFixture& f) {
            f.edit(n, c);
            f.key(KeyCode::Right);
        };
    };
    const Case cases[] = {
        {"5: last, appending", "1 2 3 | 4 5", [](CommandsFixture&) {}, "|1 1 2 3", 1, 1, 4, 4, 4,
         AppendAtEnd, 96, Bottom, true},
        {"5: last, appending, the one before empty", "|1 1 |2 |3 4 5", appendAfter(3, 2), "|1 1 |2",
         2, 3, 2, 4, 3, AppendAtEnd, 48, Bottom, true},
        {"6: last, editing", "|1 1 2 3 |2 4 5 6 |3 7 8", edit(3), "|1 1 2 3 |2 4 5 6", 2, 5, 8, 6,
         8, AppendEditing, 48, Raised, false},
        {"6: last, browsing", "|1 1 2 3 |2 4 5 6 |3 7 8", browse(3), "|1 1 2 3 |2 4 5 6", 2, 5, 8,
         6, 8, AppendBrowsing, 48, Raised, false},
        {"6: last, the one before empty", "|1 1 |2 |3 7 8", edit(3), "|1 1 |2", 2, 3, 2, 4, 3,
         AppendAtEnd, 48, Raised, false},
        {"7: inner, editing", "|1 1 2 |2 3 4 |3 5 6 |4 7", edit(2), "|1 1 2 |2 5 6 |3 7", 2, 4, 6,
         5, 8, AppendEditing, 48, Raised, false},
        {"7: inner, browsing", "|1 1 2 |2 3 4 |3 5 6 |4 7", browse(2), "|1 1 2 |2 5 6 |3 7", 2, 4,
         6, 5, 8, AppendBrowsing, 48, Raised, false},
        {"7: the first", "|1 1 2 |2 3 |3 4", edit(1), "|1 3 |2 4", 1, 1, 2, 2, 4, AppendEditing, 48,
         Raised, false},
        {"7: the next one empty, inner", "|1 1 |2 2 |3 |4 4", edit(2), "|1 1 |2 |3 4", 2, 3, 2, 4,
         5, AppendEditing, 48, Raised, false},
        {"7: the next one empty, last", "|1 1 |2 2 |3", edit(2), "|1 1 |2", 2, 3, 2, 4, 3,
         AppendAtEnd, 48, Raised, false},
        {"7: an empty measure", "|1 1 |2 |3 3", edit(2), "|1 1 |2 3", 2, 3, 4, 4, 4, AppendEditing,
         48, Raised, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandsFixture f;
        const QString score = QString::fromLatin1(c.score);
        if (score.startsWith(u'|'))
            f.load(score);
        else
            f.build(score);
        c.show(f);
        // Set after the measure is shown, so only a delete that moves the cursor to Bottom changes
        // it.
        f.st.CursorY = Raised;
        f.st.Saved = 1;
        // Focus is cleared first, so a StaffBox focus afterwards shows that the command set it.
        f.host.focus = FocusTarget::None;
        const int16_t noteValue = f.st.NoteValue;
        f.cmd.mnuDelMeas_Click();
        EXPECT_EQ(f.text(), c.after);
        EXPECT_EQ(f.doc->CurMeasure, c.curMeasure);
        // Each "|" in the expected text is one measure.
        EXPECT_EQ(f.doc->NumMeasures, QString::fromLatin1(c.after).count(u'|'));
        EXPECT_EQ(f.st.MeasFirst, c.measFirst);
        EXPECT_EQ(f.st.MeasLast, c.measLast);
        EXPECT_EQ(f.doc->CurEntry, c.curEntry);
        EXPECT_EQ(f.doc->LastEntry, c.lastEntry);
        EXPECT_EQ(f.st.AppendMode, c.appendMode);
        EXPECT_EQ(f.st.CursorX, c.cursorX);
        EXPECT_EQ(f.st.CursorY, c.cursorY);
        EXPECT_EQ(f.host.focus == FocusTarget::StaffBox, c.focus);
        EXPECT_EQ(f.st.Saved, 0);
        EXPECT_EQ(f.st.EntryMode, EntryNotes);
        EXPECT_EQ(f.st.NoteValue, noteValue);
        EXPECT_TRUE(f.dialogs.callsOf(ScriptedDialogs::Kind::Message).empty());
        EXPECT_EQ(f.violation(), "");
    }
}

TEST(DeleteMeasure, TheOnlyMeasureLeavesNewsEmptyScore)
{
    // Each way deletes the only measure: typed, loaded with an altered header (3 beats and a nav
    // mark), or with a bracket entry still open.
    const std::function<void(CommandsFixture&)> ways[] = {
        [](CommandsFixture& f) { f.build(QStringLiteral("1 2")); },
        [](CommandsFixture& f) {
            f.load(QStringLiteral("|1 1 2"));
            f.at(1).Beats = 3;
            f.at(1).Frets[NavMarkSlot] = QStringLiteral("83");
            f.browse(1);
        },
        [](CommandsFixture& f) {
            f.load(QStringLiteral("|1 1 2"));
            f.edit(1, 2);
            f.st.EntryMode = EntryBracket;
            f.host.bracketOpen = true;
            f.host.bracketText = QStringLiteral("1.");
        },
    };
    for (const auto& setUp : ways) {
        CommandsFixture f(4);
        setUp(f);
        f.st.NoteValue = 2;
        f.st.Saved = 1;
        f.host.shown.clear();
        f.cmd.mnuDelMeas_Click();
        // The expected score is a fresh document with only a 4/4 header for measure 1 in slot 1;
        // the altered beats and nav mark must not survive.
        auto expected = std::make_unique<Document>();
        ScoreEntry& header = *expected->slot(1);
        header.Measure = 1;
        header.Kind = KindHeader;
        header.Beats = 4;
        header.BeatUnit = 4;
        EXPECT_TRUE(f.doc->Score == expected->Score);
        EXPECT_EQ(f.st.CursorX, FirstColumnX);
        EXPECT_EQ(f.st.CursorY, 60); // the lowest of four strings
        EXPECT_EQ(f.doc->CurMeasure, 1);
        // The header is written but not counted: NumMeasures and LastEntry are 0, as in a new
        // score.
        EXPECT_EQ(f.doc->NumMeasures, 0);
        EXPECT_EQ(f.doc->CurEntry, 2);
        EXPECT_EQ(f.doc->LastEntry, 0);
        EXPECT_EQ(f.st.MeasFirst, 1);
        EXPECT_EQ(f.st.MeasLast, 0);
        EXPECT_EQ(f.st.NoteValue, 7);
        // The note value is reset to 7 and passed to the host to show.
        EXPECT_EQ(f.host.shown, std::vector<int>{7});
        EXPECT_EQ(f.st.MeasFill, 0);
        EXPECT_EQ(f.st.MeasBeats, 4);
        EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
        EXPECT_EQ(f.st.EntryMode, EntryNotes);
        // The open bracket entry is closed and its text cleared.
        EXPECT_FALSE(f.host.bracketOpen);
        EXPECT_EQ(f.host.bracketText, "");
        EXPECT_EQ(f.st.Saved, 0);
        EXPECT_EQ(f.violation(), "");
    }
}

TEST(DeleteMeasure, RefusalsLeaveEverythingAndSaved)
{
    struct Case {
        const char* name;
        std::function<void(CommandsFixture&)> setUp;
    };
    // Each case ends in a state where delete must do nothing, not even clear Saved.
    const Case cases[] = {
        {"an insertion pending",
         [](CommandsFixture& f) {
             f.build(QStringLiteral("1 2 3 | 4 5"));
             f.st.EntryMode = EntryInsertPending;
         }},
        {"the first column being typed",
         [](CommandsFixture& f) {
             f.build(QStringLiteral("1 2 3 |"));
             // "4" is typed without Enter, so the first column of measure 2 is not complete.
             f.type(QStringLiteral("4"));
         }},
        {"a measure not yet counted",
         [](CommandsFixture& f) {
             f.build(QStringLiteral("1 2 3 |"));
             // build left measure 2 opened but not counted; AppendEditing pretends it is being
             // edited.
             f.st.AppendMode = AppendEditing;
         }},
        {"an empty new score", [](CommandsFixture&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandsFixture f;
        c.setUp(f);
        f.st.Saved = 1;
        const auto before = f.doc->Score;
        const EditState st = f.st;
        const int16_t cur = f.doc->CurEntry;
        const int16_t last = f.doc->LastEntry;
        f.cmd.mnuDelMeas_Click();
        EXPECT_TRUE(f.doc->Score == before);
        EXPECT_EQ(f.st.Saved, 1);
        EXPECT_EQ(f.st.MeasFirst, st.MeasFirst);
        EXPECT_EQ(f.st.EntryMode, st.EntryMode);
        EXPECT_EQ(f.doc->CurEntry, cur);
        EXPECT_EQ(f.doc->LastEntry, last);
    }
}

TEST(DeleteMeasure, KeepsATextModeInCasesFiveToSeven)
{
    CommandsFixture f;
    f.load(QStringLiteral("|1 1 2 |2 3 4 |3 5 6"));
    f.edit(2);
    f.st.EntryMode = EntryChord;
    f.cmd.mnuDelMeas_Click();
    // Unlike the appending case, deleting an inner measure leaves the entry mode as it was.
    EXPECT_EQ(f.st.EntryMode, EntryChord);
    EXPECT_EQ(f.text(), "|1 1 2 |2 5 6");
}

TEST(DeleteMeasure, ClearsWhatIsLeftAboveTheLastEntry)
{
    // Measure 3 pending after Next, then Previous to measure 2: deleting
    // measure 2 takes the stranded header with it.
    CommandsFixture f;
    // Header 1 with columns 2 to 5, header 6 with columns 7 to 10, and measure 3's header at 11,
    // above LastEntry 10.
    f.build(QStringLiteral("1 2 3 4 | 5 6 7 8 |"));
    // The pending header of measure 3 is already stored at entry 11.
    ASSERT_EQ(f.at(11).Measure, 3);
    f.ed.cmdPrevious_Click();
    ASSERT_EQ(f.doc->CurMeasure, 2);
    f.cmd.mnuDelMeas_Click();
    EXPECT_EQ(f.text(), "|1 1 2 3 4");
    // The stranded header is cleared even though it lay above LastEntry.
    EXPECT_EQ(f.at(11), ScoreEntry{});
    // Measure 2's header slot, now past the end, is cleared as well.
    EXPECT_EQ(f.at(6), ScoreEntry{});
    EXPECT_EQ(f.violation(), "");
}
