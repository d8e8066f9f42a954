// Insert Measure with OK and Cancel.
#include "commandsfixture.h"
#include "score/entryrecord.h"

#include <gtest/gtest.h>

namespace {
// Headers at 1, 4, 7, 10 and 12, each followed by its columns; LastEntry is 14.
const QString FiveMeasures = QStringLiteral("|1 1 2 |2 3 4 |3 5 6 |4 7 |5 8 9");

// The score of five measures with measure 3 current, after a redraw.
void fiveMeasuresOnThird(CommandsFixture& f)
{
    // Measure 3's header at 7 gets a repeat bar, a remark and 3 beats, so the tests can tell which
    // of them the new header takes.
    f.load(FiveMeasures);
    f.at(7).BarCode = BarCodeRepeatStart;
    f.at(7).Frets[RemarkSlot] = QStringLiteral("third");
    f.at(7).Beats = 3;
    f.edit(3);
}

// Writes the entries' records one after another as Latin-1 bytes, to compare with the parked file.
QByteArray recordBytes(const std::vector<ScoreEntry>& entries)
{
    QString text;
    for (const ScoreEntry& e : entries)
        WriteEntryRecord(text, e);
    return text.toLatin1();
}
} // namespace

TEST(InsertMeasure, OpensAnEmptyMeasureAndParksTheTail)
{
    CommandsFixture f;
    fiveMeasuresOnThird(f);
    f.st.Saved = 1;
    // Slots 7 to 14: measure 3's header through the end of the score.
    const std::vector<ScoreEntry> tail(f.doc->Score.begin() + 7, f.doc->Score.begin() + 15);
    f.cmd.mnuInsMeas_Click();
    // Only measures 1 and 2 remain in the score; the rest is parked, both in memory and in the
    // file.
    EXPECT_EQ(f.text(), "|1 1 2 |2 3 4");
    EXPECT_EQ(f.cmd.parkedTail(), tail);
    // The file holds the tail's records and nothing else.
    EXPECT_EQ(f.data.bytes(TempSavName), recordBytes(tail));
    EXPECT_EQ(f.st.EntryMode, EntryInsertPending);
    EXPECT_EQ(f.st.AppendMode, AppendAtEnd);
    EXPECT_EQ(f.st.Saved, 0);
    EXPECT_EQ(f.host.nextCaption, "OK");
    EXPECT_EQ(f.host.previousCaption, "Cancel");
    EXPECT_FALSE(f.host.refreshEnabled);
    // The score ends at 6 and counts two measures. Measure 3 is shown with its new header at 7 and
    // the cursor at 8, and MeasLast is 6, one below MeasFirst, as for an empty measure.
    EXPECT_EQ(f.doc->LastEntry, 6);
    EXPECT_EQ(f.doc->NumMeasures, 2);
    EXPECT_EQ(f.doc->CurMeasure, 3);
    EXPECT_EQ(f.doc->CurEntry, 8);
    EXPECT_EQ(f.st.MeasFirst, 7);
    EXPECT_EQ(f.st.MeasLast, 6);
    EXPECT_EQ(f.st.CursorX, FirstColumnX);
    EXPECT_EQ(f.st.MeasFill, 0);
    EXPECT_EQ(f.st.BarX, 350);
    EXPECT_EQ(f.host.focus, FocusTarget::StaffBox);
    // The new header has the time signature of the measure it stands before,
    // and nothing of its marks.
    ScoreEntry header;
    header.Measure = 3;
    header.Kind = KindHeader;
    header.Beats = 3;
    header.BeatUnit = 4;
    EXPECT_EQ(f.at(7), header);
    EXPECT_EQ(f.violation(), "");
}

TEST(InsertMeasure, OkAndCancel)
{
    struct Case {
        const char* name;
        const char* typed; // into the new measure
        bool ok;
        const char* after;
        int curMeasure, measFirst, measLast, lastEntry;
    };
    // Three columns and OK: the new measure takes 7 to 10, and the eight tail entries move up by
    // four to end at 18. Old measures 3 to 5 become 4 to 6. Every other case gives the score back,
    // with MeasLast 9 and LastEntry 14.
    const Case cases[] = {
        {"three columns, OK", "1 2 3", true, "|1 1 2 |2 3 4 |3 1 2 3 |4 5 6 |5 7 |6 8 9", 3, 7, 10,
         18},
        {"nothing typed, OK", "", true, "|1 1 2 |2 3 4 |3 5 6 |4 7 |5 8 9", 3, 7, 9, 14},
        {"three columns, Cancel", "1 2 3", false, "|1 1 2 |2 3 4 |3 5 6 |4 7 |5 8 9", 3, 7, 9, 14},
        {"nothing typed, Cancel", "", false, "|1 1 2 |2 3 4 |3 5 6 |4 7 |5 8 9", 3, 7, 9, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandsFixture f;
        fiveMeasuresOnThird(f);
        f.host.DrawMeasure();
        const auto before = f.doc->Score;
        f.cmd.mnuInsMeas_Click();
        f.build(QString::fromLatin1(c.typed));
        // Cleared so the check below shows whether OK or Cancel moves the focus.
        f.host.focus = FocusTarget::None;
        if (c.ok)
            f.ed.cmdNext_Click();
        else
            f.ed.cmdPrevious_Click();
        EXPECT_EQ(f.text(), c.after);
        // Empty input or Cancel must restore the exact entries, not only the text.
        if (QString::fromLatin1(c.typed).isEmpty() || !c.ok) {
            EXPECT_TRUE(f.doc->Score == before);
        }
        EXPECT_EQ(f.doc->NumMeasures, QString::fromLatin1(c.after).count(u'|'));
        EXPECT_EQ(f.doc->CurMeasure, c.curMeasure);
        EXPECT_EQ(f.st.MeasFirst, c.measFirst);
        EXPECT_EQ(f.st.MeasLast, c.measLast);
        EXPECT_EQ(f.doc->LastEntry, c.lastEntry);
        EXPECT_EQ(f.doc->CurEntry, 8);
        EXPECT_EQ(f.st.CursorX, FirstColumnX);
        EXPECT_EQ(f.st.EntryMode, EntryNotes);
        EXPECT_EQ(f.st.AppendMode, AppendBrowsing);
        EXPECT_EQ(f.host.nextCaption, "Next");
        EXPECT_EQ(f.host.previousCaption, "Previous");
        EXPECT_TRUE(f.host.refreshEnabled);
        // OK leaves the focus on its button; Cancel gives it to the staff box.
        EXPECT_EQ(f.host.focus, c.ok ? FocusTarget::None : FocusTarget::StaffBox);
        EXPECT_FALSE(QFile::exists(f.data.path(TempSavName)));
        EXPECT_TRUE(f.cmd.parkedTail().empty());
        EXPECT_EQ(f.violation(), "");
    }
}

TEST(InsertMeasure, OkRenumbersTheTailByExactlyOne)
{
    CommandsFixture f;
    fiveMeasuresOnThird(f);
    const std::vector<ScoreEntry> tail(f.doc->Score.begin() + 7, f.doc->Score.begin() + 15);
    f.cmd.mnuInsMeas_Click();
    f.build(QStringLiteral("1"));
    f.ed.cmdNext_Click();
    // With one column the new measure holds slots 7 and 8. Tail entry k therefore lands at 9 + k,
    // with its measure number one higher and every other field unchanged.
    for (size_t k = 0; k < tail.size(); ++k) {
        ScoreEntry moved = tail[k];
        moved.Measure = static_cast<int16_t>(moved.Measure + 1);
        EXPECT_EQ(f.at(static_cast<int>(9 + k)), moved) << k;
    }
}

TEST(InsertMeasure, OnTheFirstMeasure)
{
    CommandsFixture f;
    f.load(FiveMeasures);
    // Inserting before measure 1 parks the whole score, so nothing is left counted.
    f.browse(1);
    f.cmd.mnuInsMeas_Click();
    EXPECT_EQ(f.doc->NumMeasures, 0);
    EXPECT_EQ(f.doc->CurMeasure, 1);
    EXPECT_EQ(f.doc->LastEntry, 0);
    f.build(QStringLiteral("0"));
    f.ed.cmdNext_Click();
    // The typed measure becomes 1, and the five old ones become 2 to 6.
    EXPECT_EQ(f.text(), "|1 0 |2 1 2 |3 3 4 |4 5 6 |5 7 |6 8 9");
    EXPECT_EQ(f.doc->CurMeasure, 1);
    EXPECT_EQ(f.violation(), "");
}

TEST(InsertMeasure, TheShiftFollowsWhetherTheNewHeaderIsInUse)
{
    // A chord typed on the first slot counts nothing: the measure stays
    // empty and OK gives the score back as it was.
    CommandsFixture f;
    fiveMeasuresOnThird(f);
    const auto before = f.doc->Score;
    f.cmd.mnuInsMeas_Click();
    f.at(8).Chord = QStringLiteral("Am");
    f.st.MeasLast = 8;
    f.ed.cmdNext_Click();
    EXPECT_TRUE(f.doc->Score == before);
    EXPECT_EQ(f.violation(), "");

    // A column typed and taken back leaves a counted empty measure: it
    // stays, and the tail follows it under the next numbers.
    CommandsFixture g;
    fiveMeasuresOnThird(g);
    g.cmd.mnuInsMeas_Click();
    // The first fret counts the new header, and it stays after Backspace takes the fret away,
    // leaving LastEntry at 7.
    g.type(QStringLiteral("5"));
    g.type(QStringLiteral("\b"));
    ASSERT_EQ(g.doc->LastEntry, 7);
    g.ed.cmdNext_Click();
    // The empty measure stays as 3, with MeasLast 6, one below its header.
    EXPECT_EQ(g.text(), "|1 1 2 |2 3 4 |3 |4 5 6 |5 7 |6 8 9");
    EXPECT_EQ(g.doc->CurMeasure, 3);
    EXPECT_EQ(g.st.MeasLast, 6);
    EXPECT_EQ(g.violation(), "");
}

TEST(InsertMeasure, AFailedWriteChangesNothing)
{
    CommandsFixture f;
    fiveMeasuresOnThird(f);
    // After pointAtFile the temp file cannot be written. Insert must show one critical message
    // that names the path with more text after it. Score, modes and captions must stay as they
    // were.
    f.data.pointAtFile();
    f.st.Saved = 1;
    f.host.nextCaption = QStringLiteral("Next");
    const auto before = f.doc->Score;
    const EditState st = f.st;
    f.cmd.mnuInsMeas_Click();
    ASSERT_EQ(f.messages().size(), 1u);
    const auto call = f.dialogs.callsOf(ScriptedDialogs::Kind::Message).front();
    EXPECT_TRUE(call.text.startsWith("Could not write " + f.data.path(TempSavName) + "\n\n"));
    EXPECT_GT(call.text.size(), ("Could not write " + f.data.path(TempSavName) + "\n\n").size());
    EXPECT_EQ(call.icon, MessageIcon::Critical);
    EXPECT_EQ(call.title, "");
    EXPECT_TRUE(f.doc->Score == before);
    EXPECT_EQ(f.st.Saved, 1);
    EXPECT_EQ(f.st.EntryMode, st.EntryMode);
    EXPECT_EQ(f.st.AppendMode, st.AppendMode);
    EXPECT_EQ(f.st.MeasFirst, st.MeasFirst);
    EXPECT_EQ(f.host.nextCaption, "Next");
    EXPECT_TRUE(f.cmd.parkedTail().empty());
}

TEST(InsertMeasure, OkAndCancelUseTheTailInMemory)
{
    for (bool ok : {true, false}) {
        CommandsFixture f;
        fiveMeasuresOnThird(f);
        f.host.DrawMeasure();
        const auto before = f.doc->Score;
        f.cmd.mnuInsMeas_Click();
        // Another instance overwrote the shared file.
        f.data.write(TempSavName, "garbage");
        // Neither OK nor Cancel reads the file: the score comes back from parkedTail with no
        // message.
        if (ok)
            f.ed.cmdNext_Click();
        else
            f.ed.cmdPrevious_Click();
        EXPECT_TRUE(f.doc->Score == before);
        EXPECT_TRUE(f.dialogs.callsOf(ScriptedDialogs::Kind::Message).empty());
    }
}

TEST(InsertMeasure, RefusedOkStaysPending)
{
    // 299 measures of four columns and a last one of two: 1498 entries.
    CommandsFixture f;
    f.load(measuresOfFour(299, QStringLiteral("|300 1 2")));
    f.edit(299);
    // Inserting before measure 299 parks its header at 1491 and everything after it, eight entries
    // in all, leaving 1490.
    f.cmd.mnuInsMeas_Click();
    ASSERT_EQ(f.st.EntryMode, EntryInsertPending);
    f.build(QStringLiteral("7 8"));
    // The new header is at 1491, with columns at 1492 and 1493.
    ASSERT_EQ(f.doc->LastEntry, 1493);
    f.dialogs.reset();
    const auto pending = f.doc->Score;
    // OK would need 1493 + 8 = 1501 entries, so it is refused and everything stays pending.
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.messages(), std::vector<QString>{"The score is full."});
    EXPECT_EQ(f.st.EntryMode, EntryInsertPending);
    EXPECT_EQ(f.host.nextCaption, "OK");
    EXPECT_EQ(f.host.previousCaption, "Cancel");
    EXPECT_FALSE(f.host.refreshEnabled);
    EXPECT_TRUE(QFile::exists(f.data.path(TempSavName)));
    EXPECT_TRUE(f.doc->Score == pending);
    EXPECT_EQ(f.doc->LastEntry, 1493);
    // One column taken out, and OK fits.
    f.key(KeyCode::Left);
    f.cmd.mnuDelNote_Click();
    // With 1492 entries pending, the eight tail entries end exactly at 1500.
    f.ed.cmdNext_Click();
    EXPECT_EQ(f.st.EntryMode, EntryNotes);
    EXPECT_EQ(f.doc->LastEntry, 1500);
    EXPECT_EQ(f.doc->NumMeasures, 301);
    EXPECT_EQ(f.violation(), "");
}

TEST(InsertMeasure, RefusalsAndCommandsThatWaitForOkOrCancel)
{
    // No room for the new header and its first column.
    CommandsFixture full;
    // 1499 entries; the new header plus its first column would need 1501.
    full.load(measuresOfFour(299, QStringLiteral("|300 1 2 3")));
    full.edit(12);
    full.st.Saved = 1;
    const auto fullBefore = full.doc->Score;
    full.cmd.mnuInsMeas_Click();
    EXPECT_EQ(full.messages(), std::vector<QString>{"The score is full."});
    EXPECT_TRUE(full.doc->Score == fullBefore);
    EXPECT_EQ(full.st.Saved, 1);
    EXPECT_FALSE(QFile::exists(full.data.path(TempSavName)));

    // A measure not yet counted.
    CommandsFixture pending;
    // The last | starts measure 2 without counting it, and Insert is refused without a message.
    pending.build(QStringLiteral("1 2 3 4 |"));
    const auto pendingBefore = pending.doc->Score;
    pending.cmd.mnuInsMeas_Click();
    EXPECT_EQ(pending.st.EntryMode, EntryNotes);
    EXPECT_TRUE(pending.doc->Score == pendingBefore);
    EXPECT_TRUE(pending.dialogs.calls().empty());

    // While pending: a second Insert, Delete Measure and Paste do nothing.
    CommandsFixture f;
    fiveMeasuresOnThird(f);
    f.cmd.mnuInsMeas_Click();
    f.build(QStringLiteral("1 2"));
    const auto during = f.doc->Score;
    const auto tail = f.cmd.parkedTail();
    // These three calls change nothing while an insert waits for OK or Cancel.
    f.cmd.mnuInsMeas_Click();
    f.cmd.mnuDelMeas_Click();
    f.cmd.mnuPaste_Click();
    EXPECT_TRUE(f.doc->Score == during);
    EXPECT_EQ(f.cmd.parkedTail(), tail);
    EXPECT_EQ(f.st.EntryMode, EntryInsertPending);
    EXPECT_TRUE(f.dialogs.callsOf(ScriptedDialogs::Kind::Message).empty());
}

TEST(InsertMeasure, EndsATextModeFirst)
{
    for (int16_t mode : {EntryChord, EntryLeftHand, EntryRightHand, EntryBracket}) {
        SCOPED_TRACE(mode);
        CommandsFixture f;
        fiveMeasuresOnThird(f);
        // A text entry mode with the cursor off the staff lines; SavedCursorY holds where the
        // cursor was before.
        f.st.EntryMode = mode;
        f.st.SavedCursorY = 52;
        f.st.CursorY = mode == EntryBracket ? 60 : 18;
        f.host.bracketOpen = mode == EntryBracket;
        f.host.bracketText = QStringLiteral("2.");
        f.cmd.mnuInsMeas_Click();
        EXPECT_EQ(f.st.EntryMode, EntryInsertPending);
        // Each mode ends as a pending insert. CursorY comes back from SavedCursorY except in
        // bracket mode, which keeps 60. The bracket box is closed, and in bracket mode its text is
        // cleared, which the fake host does only in closeBracketBox.
        EXPECT_EQ(f.st.CursorY, mode == EntryBracket ? 60 : 52);
        EXPECT_FALSE(f.host.bracketOpen);
        if (mode == EntryBracket) {
            EXPECT_EQ(f.host.bracketText, "");
        }
    }
}
