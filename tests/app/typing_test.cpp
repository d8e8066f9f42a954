/*
 * Drives a started main window through real keys, mouse clicks, toolbar buttons, menu actions and
 * queued dialog answers, then checks score slots, edit state, focus and a saved file. Each test
 * builds its own TypingApp, so no state passes between tests. Slot 1 holds measure 1's header and
 * typed columns start at slot 2. expectColumns checks several slots against a table in one call.
 */
#include "typingfixture.h"

#include "platform/textfile.h"
#include "score/scorefile.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {
// One expected column: the score slot, its Kind, XPos and Width, and the fret text held on the
// string numbered string.
struct ColumnExpect {
    int index;
    int kind;
    int xpos;
    int width;
    int string;
    const char* frets;
};

// Rows may repeat an index to check several strings of one column; each failure is tagged with the
// slot.
void expectColumns(TypingApp& app, std::initializer_list<ColumnExpect> columns)
{
    for (const ColumnExpect& c : columns) {
        const ScoreEntry& e = app.at(c.index);
        EXPECT_EQ(e.Kind, c.kind) << c.index;
        EXPECT_EQ(e.XPos, c.xpos) << c.index;
        EXPECT_EQ(e.Width, c.width) << c.index;
        // Converting to std::string makes the comparison go by text rather than by pointer.
        EXPECT_EQ(e.Frets[static_cast<size_t>(c.string)].toStdString(), c.frets) << c.index;
    }
}
} // namespace

TEST(TypingScript, SixStringsFillMeasureOneThenNextOpensMeasureTwoAndSaveAsWritesIt)
{
    TypingApp app(6);
    ASSERT_EQ(app.focused(), app.box());
    app.type("3\r");
    app.type("++"); // quarter to 16th to 8th
    app.type("7\r0\r");
    app.type("++"); // 8th to quarter to 16th
    app.type("1\r2\r3\r");
    // Moves the cursor from string 6 to string 5, which the column at slot 8 expects.
    QTest::keyClick(app.box(), Qt::Key_Up);
    app.type("12\r");
    // Switches the note value back to quarter for the last column.
    app.w->noteButton(KindQuarter)->trigger();
    app.type("5\r");
    // Each x step is six times the previous column's width: 48 + 4×6 = 72, 72 + 3×6 = 90, 108 +
    // 2×6 = 120, and the two-digit "12" widens its 16th to 3, so 144 + 18 = 162.
    expectColumns(app, {{2, 7, 48, 4, 6, "3"},
                        {3, 4, 72, 3, 6, "7"},
                        {4, 4, 90, 3, 6, "0"},
                        {5, 2, 108, 2, 6, "1"},
                        {6, 2, 120, 2, 6, "2"},
                        {7, 2, 132, 2, 6, "3"},
                        {8, 2, 144, 3, 5, "12"},
                        {9, 7, 162, 4, 5, "5"}});
    // An 8th pair on a beat, a 16th group of four, plain quarters.
    const int codes[] = {0, 0, 5, 0, 2, 2, 2, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(app.at(2 + i).BeamCode, codes[i]) << 2 + i;
    // The measure is full: the focus is on Next, and Return there opens measure 2.
    EXPECT_EQ(app.st().MeasFill, 48);
    EXPECT_EQ(app.focused(), app.w->nextButton());
    QTest::keyClick(app.w->nextButton(), Qt::Key_Return);
    EXPECT_EQ(app.doc->CurMeasure, 2);
    // Slots 2..9 hold measure 1's columns, so measure 2's header lands at slot 10.
    EXPECT_EQ(app.at(10).Kind, KindHeader);
    EXPECT_EQ(app.at(10).Measure, 2);
    EXPECT_EQ(app.focused(), app.box());
    EXPECT_EQ(app.w->measNumLabel()->text(), "2");
    app.type("9\r");
    EXPECT_EQ(app.at(11).Measure, 2);
    // The quarter chosen last for measure 1 stays selected.
    EXPECT_EQ(app.at(11).Kind, KindQuarter);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.gui"));
    app.dialogs.answerSave(path);
    app.w->menuAction(QStringLiteral("mnuSaveAs"))->trigger();
    QString text;
    ASSERT_TRUE(readTextFile(path, text, MaxScoreFileBytes).ok());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Each record spans 9 CRLF lines, so more than 99 lines means records 0..10 are complete.
    ASSERT_GT(lines.size(), 11 * 9) << text.toStdString();
    // Record 2 (lines 18..26): the first column; record 10: measure 2's header.
    EXPECT_EQ(lines.mid(18, 9), (QStringList{"1,7,48", "0,4,4,4", "0,\"\",\" \",\" \",\"\"", "\"\"",
                                             "\"\"", "\"\"", "\"\"", "\"\"", "\"3\""}));
    // Record 10 is measure 2's header.
    EXPECT_EQ(lines[10 * 9], "2,999,0");
    // Measure 2's first quarter again starts at x 48.
    EXPECT_EQ(lines[11 * 9], "2,7,48");
    // Record 6 is slot 6: measure 1, a 16th at x 120, and its third line begins with beam code 2,
    // as checked above.
    EXPECT_EQ(lines.mid(6 * 9, 3), (QStringList{"1,2,120", "0,4,4,2", "2,\"\",\" \",\" \",\"\""}));
    EXPECT_EQ(app.st().Saved, 1);
}

TEST(TypingScript, FiveStringsInCompoundTimeSetByTheTimeSignatureClick)
{
    TypingApp app(5);
    // Lower band: 4/4 becomes 3/8; upper band once: 6/8.
    app.clickAt(9, 60);
    // The lower band gives 3/8, and one upper-band click then gives 6/8.
    app.clickAt(9, 42);
    EXPECT_EQ(app.at(1).Beats, 6);
    EXPECT_EQ(app.at(1).BeatUnit, 8);
    EXPECT_EQ(app.st().Saved, 1);
    app.type("++"); // quarter to 16th to 8th
    // Five 8ths are 5 × 6 = 30 units, short of 6/8's 36, so Next must not take the focus yet.
    app.type("1\r2\r3\r4\r5\r");
    EXPECT_NE(app.focused(), app.w->nextButton());
    app.type("6\r");
    // Six 8ths step 18 apart: 48 + 5 × 18 = 138.
    expectColumns(app, {{2, 4, 48, 3, 5, "1"}, {7, 4, 138, 3, 5, "6"}});
    EXPECT_EQ(app.at(7).BeatUnit, 8);
    EXPECT_EQ(app.focused(), app.w->nextButton());
    QTest::keyClick(app.w->nextButton(), Qt::Key_Return);
    // Slot 8, measure 2's header, takes over 6/8.
    EXPECT_EQ(app.at(8).Beats, 6);
    EXPECT_EQ(app.at(8).BeatUnit, 8);
}

TEST(TypingScript, FourStringsTypeOnEveryString)
{
    TypingApp app(4);
    ASSERT_EQ(app.st().CursorY, 60);
    app.type("5");
    QTest::keyClick(app.box(), Qt::Key_Down); // wraps to string 1
    app.type("7");
    // Moves from string 1 to string 2.
    QTest::keyClick(app.box(), Qt::Key_Down);
    app.type("x\r");
    expectColumns(app, {{2, 7, 48, 4, 4, "5"}, {2, 7, 48, 4, 1, "7"}, {2, 7, 48, 4, 2, "x"}});
    // Three more quarters bring the measure to 4 × 12 = 48 units.
    app.type("0\r0\r0\r");
    EXPECT_EQ(app.focused(), app.w->nextButton());
    QTest::mouseClick(app.w->nextButton(), Qt::LeftButton);
    EXPECT_EQ(app.doc->CurMeasure, 2);
    // Slots 2..5 are measure 1's columns, so measure 2's header is slot 6.
    EXPECT_EQ(app.st().MeasFirst, 6);
}

TEST(TypingWidget, DeleteEscapeBackspaceKeypadEnterAndCtrlLetter)
{
    TypingApp app;
    app.type("45\r");
    app.type("7");
    // Keypad Enter closes column 3 as Return does, leaving the cursor on the append slot 4.
    QTest::keyClick(app.box(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(app.doc->CurEntry, 4);
    // Ctrl with a letter: no character reaches the score, nothing is modified.
    app.st().Saved = 1;
    QTest::keyClick(app.box(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(app.st().Saved, 1);
    // Escape is a typed character: the score is marked modified, nothing else.
    QTest::keyClick(app.box(), Qt::Key_Escape);
    EXPECT_EQ(app.st().Saved, 0);
    EXPECT_EQ(app.at(4), ScoreEntry{});
    // Backspace on the append slot removes the column before it.
    QTest::keyClick(app.box(), Qt::Key_Backspace);
    EXPECT_EQ(app.at(3), ScoreEntry{});
    EXPECT_EQ(app.doc->LastEntry, 2);
    // Delete clears the cursor's string and types nothing.
    QTest::keyClick(app.box(), Qt::Key_Left);
    app.st().Saved = 1;
    QTest::keyClick(app.box(), Qt::Key_Delete);
    // The "45" on string 6 is gone, but the column itself stays.
    EXPECT_EQ(app.at(2).Frets[6], "");
    EXPECT_EQ(app.st().Saved, 0);
    EXPECT_EQ(app.at(2).Kind, KindQuarter);
}

TEST(TypingWidget, InputMethodCommitsAreTypedCharacters)
{
    TypingApp app;
    QInputMethodEvent e;
    e.setCommitString(QStringLiteral("5^"));
    QCoreApplication::sendEvent(app.box(), &e);
    // Both committed characters reach string 6 as one fret text.
    EXPECT_EQ(app.at(2).Frets[6], "5^");
}

TEST(TypingWidget, MeasureNumberClickReachesTheInputBox)
{
    TypingApp app;
    app.type("1\r2\r3\r4\r");
    QTest::keyClick(app.w->nextButton(), Qt::Key_Return);
    // Four quarters fill measure 1, so this fret opens slot 7 after measure 2's header at slot 6.
    app.type("5\r");
    app.dialogs.answerInput(QStringLiteral("1"));
    QTest::mouseClick(app.w->measNumLabel(), Qt::LeftButton);
    const auto calls = app.dialogs.callsOf(ScriptedDialogs::Kind::Input);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Measure Number");
    // The prompt proposes the current measure, with a leading space; the answer "1" jumps to that
    // measure's first column.
    EXPECT_EQ(calls[0].proposed, " 2");
    EXPECT_EQ(app.doc->CurMeasure, 1);
    EXPECT_EQ(app.doc->CurEntry, 2);
    // Previous wraps to the last measure, Append goes to its end.
    app.w->previousButton()->click();
    EXPECT_EQ(app.doc->CurMeasure, 2);
    app.w->menuAction(QStringLiteral("mnuAppend"))->trigger();
    EXPECT_EQ(app.doc->CurMeasure, 2);
    EXPECT_EQ(app.st().AppendMode, AppendAtEnd);
}

TEST(TypingWidget, ClickMapsPixelsToPointsAndChoosesAColumnAndString)
{
    TypingApp app;
    app.type("1\r2\r3\r");
    // Pixels per logical point; at 96 dpi k = 4/3.
    const double k = app.box()->logicalDpiX() / 72.0;
    // Pixel (100, 55) is point (100 / k, 55 / k).
    QTest::mouseClick(app.box(), Qt::RightButton, {}, QPoint(100, 55));
    const double x = 100 / k;
    const double y = 55 / k;
    // Columns stand at x 48, 72 and the append slot at 96; a point right of a column's x selects
    // it. At 96 dpi, x = 75 gives column 3.
    const int column = x > 96 ? 4 : (x > 72 ? 3 : 2);
    EXPECT_EQ(app.doc->CurEntry, column);
    int line = 76;
    for (int l = 36; l < 76; l += 8) {
        if (y <= l) {
            line = l;
            break;
        }
    }
    EXPECT_EQ(app.st().CursorY, line);
    EXPECT_EQ(app.focused(), app.box());
}

TEST(TypingWidget, ToolbarRetypesAndRestCommandsWork)
{
    TypingApp app;
    app.type("1\r2\r");
    // Moves from the append slot back to column 3.
    QTest::keyClick(app.box(), Qt::Key_Left);
    app.st().Saved = 1;
    // A click on the checked button retypes all the same.
    QWidget* quarter = app.w->noteToolbar()->widgetForAction(app.w->noteButton(KindQuarter));
    ASSERT_NE(quarter, nullptr);
    // Changed directly so that the click on the already checked quarter has something to retype.
    app.at(3).Kind = Kind8th;
    QTest::mouseClick(quarter, Qt::LeftButton);
    EXPECT_EQ(app.at(3).Kind, KindQuarter);
    EXPECT_EQ(app.st().Saved, 0);
    EXPECT_EQ(app.focused(), app.box());
    QWidget* half = app.w->noteToolbar()->widgetForAction(app.w->noteButton(KindHalf));
    QTest::mouseClick(half, Qt::LeftButton);
    EXPECT_EQ(app.at(3).Kind, KindHalf);
    EXPECT_TRUE(app.w->noteButton(KindHalf)->isChecked());
    EXPECT_FALSE(app.w->noteButton(KindQuarter)->isChecked());
    // F4 is the Rest menu item's shortcut, reached from the staff box.
    QTest::keyClick(app.box(), Qt::Key_Right);
    ASSERT_EQ(app.doc->CurEntry, 4);
    // The rest takes the half value now selected on the toolbar.
    QTest::keyClick(app.box(), Qt::Key_F4);
    EXPECT_EQ(app.at(4).Kind, KindHalfRest);
    EXPECT_EQ(app.focused(), app.w->nextButton());
    // The Rest button gives the focus back to the staff box.
    QTest::mouseClick(app.w->findChild<QPushButton*>(QStringLiteral("cmdRest")), Qt::LeftButton);
    EXPECT_EQ(app.focused(), app.box());
    for (const char* name : {"mnuAppend", "mnuRest", "mnuHalfRest", "mnuWholeRest"})
        EXPECT_TRUE(app.w->menuAction(QLatin1String(name))->isEnabled()) << name;
}

TEST(TypingWidget, OpenShowsMeasureOneInBrowseModeAndNextWalksTheScore)
{
    TypingApp app;
    app.type("1\r2\r3\r4\r");
    QTest::keyClick(app.w->nextButton(), Qt::Key_Return);
    // Measure 2's only fret goes on string 3.
    app.st().CursorY = stringLineY(3);
    app.type("5\r");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.gui"));
    app.dialogs.answerSave(path);
    // Each dialog answer is queued before the command that asks for it.
    app.w->mnuSaveAs_Click();
    app.w->mnuNew_Click();
    app.dialogs.answerOpen(path);
    app.w->mnuOpen_Click();
    EXPECT_EQ(app.doc->CurMeasure, 1);
    EXPECT_EQ(app.doc->CurEntry, 2);
    EXPECT_EQ(app.st().AppendMode, AppendBrowsing);
    EXPECT_EQ(app.st().CursorX, FirstColumnX);
    EXPECT_EQ(app.focused(), app.box());
    app.w->nextButton()->click();
    EXPECT_EQ(app.doc->CurMeasure, 2);
    // The cursor ends on string 3, where measure 2's fret was typed.
    EXPECT_EQ(app.st().CursorY, stringLineY(3));
    app.w->nextButton()->click();
    // Next on the last measure wraps back to measure 1 and stays in browse mode.
    EXPECT_EQ(app.doc->CurMeasure, 1);
    EXPECT_EQ(app.st().AppendMode, AppendBrowsing);
    // Backspace while browsing clears the cursor's string of the entry.
    QTest::keyClick(app.box(), Qt::Key_Backspace);
    EXPECT_EQ(app.at(2).Frets[6], "");
}

TEST(TypingWidget, MenuCommandsWorkWhileTheStaffBoxAndMeasureFrameAreHidden)
{
    TypingApp app;
    app.type("1\r");
    // As the Large View leaves them.
    app.box()->hide();
    app.w->measureFrame()->hide();
    app.w->toolStrip()->hide();
    // The whole rest overfills the measure and the cursor stays on it.
    app.w->menuAction(QStringLiteral("mnuWholeRest"))->trigger();
    EXPECT_EQ(app.at(3).Kind, KindWholeRest);
    app.w->menuAction(QStringLiteral("mnuHalfRest"))->trigger();
    EXPECT_EQ(app.at(3).Kind, KindHalfRest);
    app.w->menuAction(QStringLiteral("mnuAppend"))->trigger();
    EXPECT_EQ(app.doc->CurMeasure, 2);
    // The quarter and the rest use slots 2 and 3, so measure 2's header is slot 4.
    EXPECT_EQ(app.st().MeasFirst, 4);
    // Neither hidden widget may take the focus.
    EXPECT_FALSE(app.box()->hasFocus());
    EXPECT_FALSE(app.w->nextButton()->hasFocus());
}
