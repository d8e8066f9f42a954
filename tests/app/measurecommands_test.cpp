// The measure commands through the main window: the Edit menu, the Next and
// Previous buttons as OK and Cancel, the copy box and the save prompt.
#include "editor/frmcopybox.h"
#include "score/scorefile.h"
#include "support/datafolder.h"
#include "support/scorebuilder.h"
#include "support/scorechecks.h"
#include "typingfixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Fires the menu action with this object name. The ASSERTs return only from this helper, so a
// missing or disabled action is reported as a failure, and the caller goes on without the command
// having run.
void trigger(TypingApp& app, const char* name)
{
    QAction* a = app.w->menuAction(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
}

// Converts the score's text form to std::string so gtest can compare it with literals and print
// both sides on a mismatch.
std::string text(const TypingApp& app)
{
    return scoreText(*app.doc).toStdString();
}

// Every test expects an empty result here after its commands have run.
std::string violation(TypingApp& app)
{
    return invariantViolation(*app.doc, app.st());
}

// Copies measures start to end through the copy box, typed as a user would.
void copyThroughTheBox(TypingApp& app, const QString& start, const QString& end)
{
    trigger(app, "mnuCopy");
    FrmCopyBox* box = app.w->copyBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    // Return in the first field is needed before the second field takes the end measure; Return
    // there is expected to close the box even when the range is invalid, as the 3-to-1 case relies
    // on.
    QTest::keyClicks(box->text1(), start);
    QTest::keyClick(box->text1(), Qt::Key_Return);
    QTest::keyClicks(box->text2(), end);
    QTest::keyClick(box->text2(), Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
}
} // namespace

namespace {
// Each "|n" opens measure n and each following token is one column: measures 1 to 3 hold four
// columns, measure 4 holds two.
constexpr const char* typedScore = "|1 1 1 1 1 |2 2 2 2 2 |3 3 3 3 3 |4 4 4";

// Three full measures and two columns of a fourth, typed, each full measure
// left with Return on the Next button; the cursor ends in measure 4.
class TypedMeasures : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Read before anything is typed, so StartWithNothingToPaste checks the state the window
        // started in.
        pasteEnabledAtStart = app.w->menuAction(QStringLiteral("mnuPaste"))->isEnabled();
        for (int m = 1; m <= 3; ++m) {
            // Four columns, each entered with Return, fill the measure; the focus must then be on
            // Next, and Return there moves on to the following measure.
            app.type(QStringLiteral("%1\r%1\r%1\r%1\r").arg(m));
            ASSERT_EQ(app.focused(), app.w->nextButton());
            QTest::keyClick(app.w->nextButton(), Qt::Key_Return);
        }
        // No Return on Next follows, so the cursor stays in measure 4 after its second column.
        app.type(QStringLiteral("4\r4\r"));
        ASSERT_EQ(text(app), typedScore);
        ASSERT_EQ(app.doc->CurMeasure, 4);
    }

    TypingApp app;
    // Starts true, so StartWithNothingToPaste passes only if SetUp read the action as disabled.
    bool pasteEnabledAtStart = true;
};
} // namespace

TEST_F(TypedMeasures, StartWithNothingToPaste)
{
    EXPECT_FALSE(pasteEnabledAtStart);
    EXPECT_EQ(violation(app), "");
}

TEST_F(TypedMeasures, InsertMeasureRenumbersTheMeasuresAfterIt)
{
    // Before measure 2, two columns typed, OK.
    QTest::mouseClick(app.w->previousButton(), Qt::LeftButton);
    // Two clicks from measure 4 land on measure 2, and the new measure is inserted before it.
    QTest::mouseClick(app.w->previousButton(), Qt::LeftButton);
    ASSERT_EQ(app.doc->CurMeasure, 2);
    trigger(app, "mnuInsertMeasure");
    EXPECT_EQ(app.w->nextButton()->text(), "OK");
    EXPECT_EQ(app.w->previousButton()->text(), "Cancel");
    // Refresh stays disabled while the insertion waits for OK or Cancel, and is enabled again once
    // OK is clicked.
    EXPECT_FALSE(app.w->findChild<QPushButton*>(QStringLiteral("cmdRefresh"))->isEnabled());
    EXPECT_EQ(app.focused(), app.box());
    app.type(QStringLiteral("9\r9\r"));
    QTest::mouseClick(app.w->nextButton(), Qt::LeftButton);
    EXPECT_EQ(app.w->nextButton()->text(), "Next");
    EXPECT_EQ(app.w->previousButton()->text(), "Previous");
    EXPECT_TRUE(app.w->findChild<QPushButton*>(QStringLiteral("cmdRefresh"))->isEnabled());
    // The inserted "9 9" becomes measure 2, and the old measures 2, 3 and 4 are renumbered 3, 4
    // and 5 with their columns unchanged.
    EXPECT_EQ(text(app), "|1 1 1 1 1 |2 9 9 |3 2 2 2 2 |4 3 3 3 3 |5 4 4");
    EXPECT_EQ(app.w->measNumLabel()->text(), "2");
    EXPECT_EQ(violation(app), "");
}

TEST_F(TypedMeasures, DeleteMeasureRenumbersTheMeasuresAfterIt)
{
    // One Previous from measure 4 lands on measure 3, so Delete Measure drops the 3s and the old
    // measure 4 becomes measure 3.
    QTest::mouseClick(app.w->previousButton(), Qt::LeftButton);
    ASSERT_EQ(app.doc->CurMeasure, 3);
    trigger(app, "mnuDeleteMeasure");
    EXPECT_EQ(text(app), "|1 1 1 1 1 |2 2 2 2 2 |3 4 4");
    EXPECT_EQ(violation(app), "");
}

TEST_F(TypedMeasures, ABlankColumnTypedOverThenTheFirstDeletedKeepTheMeasure)
{
    // Back to the first column of measure 4.
    QTest::keyClick(app.box(), Qt::Key_Left);
    QTest::keyClick(app.box(), Qt::Key_Left);
    ASSERT_EQ(app.doc->CurMeasure, 4);
    // Insert After opens a blank column next to the current one, and the typed 7 fills it between
    // the two 4s.
    trigger(app, "mnuInsertAfter");
    app.type(QStringLiteral("7\r"));
    EXPECT_EQ(text(app), "|1 1 1 1 1 |2 2 2 2 2 |3 3 3 3 3 |4 4 7 4");
    // Delete Note removes the column under the cursor; the measure keeps the 7 and one 4 and is
    // not dropped.
    QTest::keyClick(app.box(), Qt::Key_Left);
    trigger(app, "mnuDeleteNote");
    EXPECT_EQ(text(app), "|1 1 1 1 1 |2 2 2 2 2 |3 3 3 3 3 |4 7 4");
    EXPECT_EQ(violation(app), "");
}

TEST_F(TypedMeasures, PastedMeasuresFollowTheLastWithTheirOwnNumbers)
{
    // Measures 1 and 2 copied, pasted after the last measure with Ctrl+P.
    copyThroughTheBox(app, QStringLiteral("1"), QStringLiteral("2"));
    // The copy enables Paste, and the focus goes back to the staff box so the Ctrl+P shortcut
    // reaches the window.
    EXPECT_TRUE(app.w->menuAction(QStringLiteral("mnuPaste"))->isEnabled());
    EXPECT_EQ(app.focused(), app.box());
    QTest::keyClick(app.box(), Qt::Key_P, Qt::ControlModifier);
    // The copies are numbered on from the last measure, 5 and 6, rather than keeping 1 and 2, and
    // the cursor ends on the last pasted measure.
    EXPECT_EQ(text(app), "|1 1 1 1 1 |2 2 2 2 2 |3 3 3 3 3 |4 4 4 |5 1 1 1 1 |6 2 2 2 2");
    EXPECT_EQ(app.doc->CurMeasure, 6);
    EXPECT_EQ(violation(app), "");
}

TEST_F(TypedMeasures, ReadBackFromTheFileAsTheSameScore)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("road.gui"));
    app.dialogs.answerSave(file);
    app.w->mnuSaveAs_Click();
    // New must empty the score first, so the text compared after Open can only have come from the
    // file.
    app.w->mnuNew_Click();
    ASSERT_EQ(app.doc->LastEntry, 0);
    app.dialogs.answerOpen(file);
    app.w->mnuOpen_Click();
    EXPECT_EQ(text(app), typedScore);
    EXPECT_EQ(app.doc->NumMeasures, 4);
    EXPECT_EQ(violation(app), "");
    // A clean read shows no message of any kind.
    EXPECT_TRUE(app.dialogs.callsOf(ScriptedDialogs::Kind::Message).empty());
}

TEST(MeasureCommandsWindow, TheSavePromptWaitsForOkOrCancel)
{
    TypingApp app;
    app.type(QStringLiteral("1\r2\r"));
    trigger(app, "mnuInsertMeasure");
    // No Return follows, so the inserted measure is still waiting for OK or Cancel when New is
    // chosen.
    app.type(QStringLiteral("5"));
    // Yes: nothing is saved and New does not go on.
    app.dialogs.answerYes();
    app.w->mnuNew_Click();
    // Answering Yes to the save prompt shows only this warning; no Save dialog opens, and Saved,
    // the entry mode and the parked tail are all left as they were.
    const auto messages = app.dialogs.callsOf(ScriptedDialogs::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Finish the inserted measure (OK or Cancel) first.");
    EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages[0].title, "");
    EXPECT_TRUE(app.dialogs.callsOf(ScriptedDialogs::Kind::SaveFile).empty());
    EXPECT_EQ(app.st().Saved, 0);
    EXPECT_EQ(app.st().EntryMode, EntryInsertPending);
    EXPECT_FALSE(app.w->measureCommands().parkedTail().empty());
    // The buttons still read what the message names.
    EXPECT_EQ(app.w->nextButton()->text(), "OK");
    EXPECT_EQ(app.w->previousButton()->text(), "Cancel");
    // Exit stays too.
    int exits = 0;
    // Replaces leaving the process with a counter, so a blocked Exit shows up as zero calls.
    app.w->setExitFunction([&exits](int) { ++exits; });
    app.dialogs.answerYes();
    app.w->mnuExit_Click();
    EXPECT_EQ(exits, 0);
    // No: New drops the insertion with its tail.
    app.dialogs.answerNo();
    // Answering No discards the pending insertion and its parked tail, then New empties the score.
    app.w->mnuNew_Click();
    EXPECT_EQ(app.st().EntryMode, EntryNotes);
    EXPECT_TRUE(app.w->measureCommands().parkedTail().empty());
    EXPECT_EQ(app.doc->LastEntry, 0);
}

TEST(MeasureCommandsWindow, ACopyThatCannotBeWrittenLeavesPasteAsItWas)
{
    TypingApp app;
    app.type(QStringLiteral("1\r2\r"));
    DataFolder data;
    // After this the copy buffer under data.path cannot be written, which the Critical message
    // below has to name.
    data.pointAtFile();
    copyThroughTheBox(app, QStringLiteral("1"), QStringLiteral("1"));
    const auto messages = app.dialogs.callsOf(ScriptedDialogs::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Could not write " + data.path(CopyBuffName)));
    EXPECT_EQ(messages[0].icon, MessageIcon::Critical);
    // Paste was disabled before the copy and stays disabled after the failure.
    EXPECT_FALSE(app.w->menuAction(QStringLiteral("mnuPaste"))->isEnabled());
    EXPECT_EQ(app.focused(), app.box());
    // An invalid range says nothing and leaves Paste alone too.
    app.dialogs.reset();
    // Measure 1 is the only measure, and the range 3 to 1 runs backwards, so the copy box closes
    // with no dialog.
    copyThroughTheBox(app, QStringLiteral("3"), QStringLiteral("1"));
    EXPECT_TRUE(app.dialogs.calls().empty());
    EXPECT_FALSE(app.w->menuAction(QStringLiteral("mnuPaste"))->isEnabled());
}

TEST(MeasureCommandsWindow, DeleteOnAColumnClearsTheStringOnly)
{
    TypingApp app;
    app.type(QStringLiteral("1\r2\r3\r"));
    QTest::keyClick(app.box(), Qt::Key_Left);
    QTest::keyClick(app.box(), Qt::Key_Left);
    // The cursor sits on the middle column. The Delete key only blanks its text, shown as "_", so
    // LastEntry stays 4: the header at entry 1 and three columns at entries 2 to 4.
    QTest::keyClick(app.box(), Qt::Key_Delete);
    EXPECT_EQ(text(app), "|1 1 _ 3");
    EXPECT_EQ(app.doc->LastEntry, 4);
    QAction* deleteNote = app.w->menuAction(QStringLiteral("mnuDeleteNote"));
    // Delete Note has no shortcut, so the Delete key cannot reach it; only the triggered action
    // removes the blanked column.
    EXPECT_TRUE(deleteNote->shortcut().isEmpty());
    deleteNote->trigger();
    EXPECT_EQ(text(app), "|1 1 3");
}

namespace {
// |1 "1" |2 without columns |3 "3", then |4 without columns when asked,
// written in the folder for the command line to open.
QString writeGapScore(const QTemporaryDir& dir, bool emptyLast)
{
    const QString path = dir.filePath(QStringLiteral("gap.gui"));
    ScoreBuilder b;
    // Each note puts its text on string 6.
    b.measure().note(KindQuarter, {{6, QStringLiteral("1")}});
    b.measure();
    b.measure().note(KindQuarter, {{6, QStringLiteral("3")}});
    if (emptyLast)
        b.measure();
    // An empty path tells the caller the write failed, and the tests assert on that.
    return WriteScoreFile(b.doc(), path) ? path : QString();
}
} // namespace

TEST(MeasureCommandsWindow, AnEmptyMeasurePastedAfterMeasureOneTakesTheNextNote)
{
    QTemporaryDir dir;
    const QString path = writeGapScore(dir, false);
    ASSERT_FALSE(path.isEmpty());
    TypingApp app(6, {}, path);
    ASSERT_EQ(text(app), "|1 1 |2 |3 3");
    copyThroughTheBox(app, QStringLiteral("2"), QStringLiteral("2"));
    // The cursor is back in measure 1, so the copied empty measure is pasted after it as the new
    // measure 2, and the old measures 2 and 3 become 3 and 4.
    ASSERT_EQ(app.doc->CurMeasure, 1);
    QTest::keyClick(app.box(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(text(app), "|1 1 |2 |3 |4 3");
    EXPECT_EQ(app.w->measNumLabel()->text(), "2");
    // The empty pasted measure takes the next typed column, which is why the "5" lands in measure
    // 2.
    app.type(QStringLiteral("5\r"));
    EXPECT_EQ(text(app), "|1 1 |2 5 |3 |4 3");
    EXPECT_EQ(app.doc->CurMeasure, 2);
    EXPECT_EQ(app.focused(), app.box());
    EXPECT_EQ(violation(app), "");
}

TEST(MeasureCommandsWindow, ARestInTheEmptyLastMeasureShownByNextIsSaved)
{
    // Next three times shows the empty measure 4 while browsing; the rest
    // key, File > Append, `7` Enter and File > Save.
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* saved;
    };
    const Case cases[] = {
        // Append stays on the last measure's one column, which leaves room:
        // the 7 is typed into the rest's column.
        {"F4", Qt::Key_F4, Qt::NoModifier, "|1 1 |2 |3 3 |4 7"},
        // A whole rest fills the measure: Append opens measure 5 for the 7.
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, "|1 1 |2 |3 3 |4 r |5 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = writeGapScore(dir, true);
        ASSERT_FALSE(path.isEmpty());
        TypingApp app(6, {}, path);
        ASSERT_EQ(text(app), "|1 1 |2 |3 3 |4");
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(app.w->nextButton(), Qt::LeftButton);
        ASSERT_EQ(app.doc->CurMeasure, 4);
        QTest::keyClick(app.box(), c.key, c.modifiers);
        // Both keys write a rest into the column of measure 4 before Append runs.
        EXPECT_EQ(text(app), "|1 1 |2 |3 3 |4 r");
        EXPECT_EQ(app.w->lastNoteLabel()->text().toStdString(), "7");
        EXPECT_EQ(violation(app), "");
        trigger(app, "mnuAppend");
        app.type(QStringLiteral("7\r"));
        trigger(app, "mnuSave");
        EXPECT_EQ(app.st().Saved, 1);
        Document back;
        // Read into a fresh Document so the check covers what was written to the file, not the
        // window's score.
        ASSERT_TRUE(ReadScoreFile(back, path).ok());
        EXPECT_EQ(scoreText(back).toStdString(), c.saved);
        EXPECT_EQ(back.LastEntry, app.doc->LastEntry);
        // The read-back score is searched for a column without a width, and the test expects 0
        // from that search.
        EXPECT_EQ(firstColumnWithoutWidth(back), 0);
        EXPECT_EQ(violation(app), "");
    }
}
