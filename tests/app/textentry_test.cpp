// Text entry modes and measure marks through the real main window: keys to
// the staff box and the bracket box, menu commands, the staff box's image
// and the saved file.
#include "typingfixture.h"

#include "platform/textfile.h"
#include "score/scorefile.h"
#include "support/pixelcount.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {
struct TextApp : TypingApp {
    // The window is not maximized here: it gets a size that leaves the staff
    // box a measure's height.
    TextApp() : TypingApp(6, QSize(1000, 700)) {}

    QLineEdit* bracketBox() const { return w->repeatBracketBox(); }
    QLineEdit* lineBreakBox() const { return w->findChild<QLineEdit*>("hdbkbox"); }
    void menu(const char* name) { w->menuAction(QString::fromLatin1(name))->trigger(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    // Dark pixels of the staff box's image inside a rectangle given in points.
    int inkAt(double x1, double y1, double x2, double y2) const
    {
        const QImage& image = box()->surface().image();
        const double k = image.width() / 360.0; // the box is 5 inches wide
        return darkPixels(image, QRectF(x1 * k, y1 * k, (x2 - x1) * k, (y2 - y1) * k).toRect());
    }
    // The record of an entry in a saved file: nine lines. None, and a failure
    // showing the file, when the file is shorter.
    std::optional<QStringList> savedRecord(int index)
    {
        const QString path = dir.filePath(QStringLiteral("marks.gui"));
        dialogs.answerSave(path);
        menu("mnuSaveAs");
        QString text;
        EXPECT_TRUE(readTextFile(path, text, MaxScoreFileBytes).ok());
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        if (lines.size() < (index + 1) * 9) {
            ADD_FAILURE() << "no record " << index << " in the saved file:\n" << text.toStdString();
            return std::nullopt;
        }
        return lines.mid(index * 9, 9);
    }
    // One column "3" completed, the cursor back on it.
    void oneColumnEdited()
    {
        type("3\r");
        QTest::keyClick(box(), Qt::Key_Left);
        ASSERT_EQ(doc->CurEntry, 2);
    }

    QTemporaryDir dir;
};
} // namespace

TEST(TextEntryScript, ChordNameTypedAfterF1AndEndedByEnter)
{
    TextApp app;
    app.oneColumnEdited();
    EXPECT_EQ(app.inkAt(44, 10, 90, 26), 0);
    app.key(Qt::Key_F1);
    EXPECT_EQ(app.st().EntryMode, EntryChord);
    EXPECT_EQ(app.st().CursorY, 18);
    // The cursor keys and Delete are inactive in chord mode.
    app.key(Qt::Key_Up);
    app.key(Qt::Key_Delete);
    app.type("Am7\"");
    EXPECT_EQ(app.at(2).Chord, "Am7");
    EXPECT_EQ(app.st().CursorX, 78);
    EXPECT_GT(app.inkAt(44, 10, 90, 26), 0); // the echo
    app.key(Qt::Key_Backspace);
    EXPECT_EQ(app.at(2).Chord, "Am");
    app.type("\r");
    EXPECT_EQ(app.st().EntryMode, EntryNotes);
    EXPECT_EQ(app.st().CursorY, 76);
    EXPECT_EQ(app.st().CursorX, FirstColumnX);
    EXPECT_EQ(app.at(2).Frets[6], "3");
    EXPECT_GT(app.inkAt(44, 10, 90, 26), 0); // the redraw
    // Typing goes to the frets again.
    app.type("5\r");
    EXPECT_EQ(app.at(2).Frets[6], "5");
    const std::optional<QStringList> record = app.savedRecord(2);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at(2), "0,\"\",\" \",\" \",\"Am\"");
}

TEST(TextEntryScript, FingeringTypedAfterF3AndF2)
{
    TextApp app;
    app.oneColumnEdited();
    EXPECT_EQ(app.inkAt(52, 106, 62, 120), 0);
    app.key(Qt::Key_F3);
    EXPECT_EQ(app.st().EntryMode, EntryLeftHand);
    EXPECT_EQ(app.st().CursorY, 116);
    app.type("2");
    EXPECT_EQ(app.at(2).LeftHand.text(), "2");
    EXPECT_EQ(app.st().EntryMode, EntryNotes);
    EXPECT_EQ(app.st().CursorY, 76);
    EXPECT_GT(app.inkAt(52, 106, 62, 120), 0);

    app.key(Qt::Key_F2);
    EXPECT_EQ(app.st().EntryMode, EntryRightHand);
    EXPECT_EQ(app.st().CursorY, 104);
    // Escape and a double quote are refused: the mode stays open.
    app.key(Qt::Key_Escape);
    app.type("\"");
    EXPECT_EQ(app.st().EntryMode, EntryRightHand);
    app.type("i");
    EXPECT_EQ(app.at(2).RightHand.text(), "i");
    EXPECT_EQ(app.st().EntryMode, EntryNotes);

    // Enter ends a fingering mode with the fingering left blank.
    app.key(Qt::Key_F3);
    app.type("\r");
    EXPECT_TRUE(app.at(2).LeftHand.isBlank());
    EXPECT_EQ(app.st().EntryMode, EntryNotes);
    app.w->DrawMeasure();
    const std::optional<QStringList> record = app.savedRecord(2);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at(2), "0,\"\",\" \",\"i\",\"\"");
}

TEST(TextEntryScript, NextPreviousAndAClickEndTheChordAndFingeringModes)
{
    enum Route { Next, Previous, Click };
    struct Case {
        Qt::Key command;
        int mode;
        Route route;
        bool ends;
    };
    const Case cases[] = {
        {Qt::Key_F1, EntryChord, Next, true},         {Qt::Key_F1, EntryChord, Previous, true},
        {Qt::Key_F1, EntryChord, Click, true},        {Qt::Key_F3, EntryLeftHand, Next, true},
        {Qt::Key_F3, EntryLeftHand, Previous, false}, {Qt::Key_F3, EntryLeftHand, Click, true},
        {Qt::Key_F2, EntryRightHand, Next, true},     {Qt::Key_F2, EntryRightHand, Previous, false},
        {Qt::Key_F2, EntryRightHand, Click, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.route);
        TextApp app;
        app.oneColumnEdited();
        app.key(c.command);
        ASSERT_EQ(app.st().EntryMode, c.mode);
        if (c.mode == EntryChord)
            app.type("G");
        switch (c.route) {
        case Next:
            QTest::mouseClick(app.w->nextButton(), Qt::LeftButton);
            break;
        case Previous:
            QTest::mouseClick(app.w->previousButton(), Qt::LeftButton);
            break;
        case Click:
            app.clickAt(50, 76);
            break;
        }
        EXPECT_EQ(app.st().EntryMode, c.ends ? EntryNotes : c.mode);
        if (c.mode == EntryChord) {
            EXPECT_EQ(app.at(2).Chord, "G");
        }
        if (c.ends) {
            // Typing goes to the frets again.
            app.type("7");
            EXPECT_TRUE(app.doc->entry(app.doc->CurEntry).Frets[6].endsWith("7"));
        }
    }
}

TEST(TextEntryScript, BracketBoxTakesItsKeysAndCommitsOnEnter)
{
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        TextApp app;
        app.type("5"); // a column being typed on the append slot
        const int cursorY = app.st().CursorY;
        app.key(Qt::Key_F7);
        QLineEdit* box = app.bracketBox();
        ASSERT_TRUE(box->isVisible());
        EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(app.focused(), box);
        EXPECT_EQ(app.st().EntryMode, EntryBracket);
        EXPECT_GT(app.inkAt(5, 5, 7, 30), 0); // the bracket's foot
        // Keys the line edit leaves alone stay with it.
        app.st().Saved = 1;
        app.key(Qt::Key_Up);
        app.key(Qt::Key_Escape);
        EXPECT_EQ(app.st().CursorY, cursorY);
        EXPECT_EQ(app.st().Saved, 1);
        EXPECT_EQ(app.focused(), box);
        QTest::keyClicks(box, "1st\"");
        EXPECT_EQ(box->text(), "1st");
        QApplication::clipboard()->setText("\"x");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "1st");
        QTest::keyClick(box, enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(app.at(1).Frets[BracketTextSlot], "1st");
        EXPECT_FALSE(box->isVisible());
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(app.focused(), app.box());
        EXPECT_EQ(app.st().EntryMode, EntryNotes);
        // Enter did not reach the staff box: the column is still being typed.
        EXPECT_EQ(app.doc->CurEntry, 2);
        EXPECT_GT(app.inkAt(12, 12, 30, 24), 0); // the label, redrawn
    }
}

TEST(TextEntryScript, OtherRoutesEndBracketMode)
{
    // A click stores the box's text.
    {
        TextApp app;
        app.oneColumnEdited();
        app.key(Qt::Key_F7);
        QTest::keyClicks(app.bracketBox(), "2nd");
        app.clickAt(60, 76);
        EXPECT_EQ(app.at(1).Frets[BracketTextSlot], "2nd");
        EXPECT_FALSE(app.bracketBox()->isVisible());
        EXPECT_EQ(app.st().EntryMode, EntryNotes);
    }
    // Next, Previous, a text command and New drop it.
    const std::function<void(TextApp&)> routes[] = {
        [](TextApp& a) { QTest::mouseClick(a.w->nextButton(), Qt::LeftButton); },
        [](TextApp& a) { QTest::mouseClick(a.w->previousButton(), Qt::LeftButton); },
        [](TextApp& a) { a.key(Qt::Key_F1); },
        [](TextApp& a) {
            a.dialogs.answerNo();
            a.menu("mnuNew");
        },
    };
    int n = 0;
    for (const auto& route : routes) {
        SCOPED_TRACE(n++);
        TextApp app;
        app.oneColumnEdited();
        app.key(Qt::Key_F7);
        QTest::keyClicks(app.bracketBox(), "lost");
        route(app);
        EXPECT_EQ(app.at(1).Frets[BracketTextSlot], "");
        EXPECT_FALSE(app.bracketBox()->isVisible());
        EXPECT_FALSE(app.bracketBox()->isEnabled());
        EXPECT_NE(app.st().EntryMode, EntryBracket);
        EXPECT_NE(app.focused(), app.bracketBox());
        app.key(Qt::Key_F7);
        EXPECT_EQ(app.bracketBox()->text(), "");
    }
}

TEST(TextEntryScript, BracketLabelTypedInTheStaffBox)
{
    TextApp app;
    app.oneColumnEdited();
    app.key(Qt::Key_F7);
    // Remarks gives the staff box the focus while bracket mode lasts.
    app.dialogs.answerTextCancel();
    app.menu("mnuRemarks");
    ASSERT_EQ(app.focused(), app.box());
    app.type("D.S.\"");
    app.key(Qt::Key_Backspace);
    EXPECT_EQ(app.at(1).Frets[BracketTextSlot], "D.S");
    app.type("\r");
    EXPECT_EQ(app.st().EntryMode, EntryNotes);
    EXPECT_FALSE(app.bracketBox()->isVisible());
    EXPECT_EQ(app.at(1).Frets[BracketTextSlot], "D.S");
    EXPECT_EQ(app.at(2).Width, 4);
}

// The chord, fingering and bracket commands and the cursor keys move the
// cursor without a redraw: it is drawn at its new place at once, and the
// blink goes on from there, the next tick hiding it.
TEST(TextEntryScript, TheCursorShowsAtOnceAfterACommandMovesIt)
{
    struct Case {
        Qt::Key first; // sets up a text mode, or nothing
        Qt::Key key;
        int x, y; // where the cursor stands afterwards
    };
    const Case cases[] = {
        {Qt::Key_unknown, Qt::Key_F1, 48, 18},  {Qt::Key_unknown, Qt::Key_F3, 54, 116},
        {Qt::Key_unknown, Qt::Key_F2, 54, 104}, {Qt::Key_F1, Qt::Key_F7, 48, 76},
        {Qt::Key_unknown, Qt::Key_Up, 48, 68},  {Qt::Key_Right, Qt::Key_Left, 48, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TextApp app;
        app.type("3\r");
        app.key(Qt::Key_Left);
        if (c.first != Qt::Key_unknown)
            app.key(c.first);
        // The tick in progress is over: the cursor is hidden, as a key leaves it.
        if (app.st().CursorOn != 0)
            app.w->Timer1_Timer();
        app.key(c.key);
        EXPECT_EQ(app.st().CursorX, c.x);
        EXPECT_EQ(app.st().CursorY, c.y);
        EXPECT_EQ(app.st().CursorOn, -1);
        EXPECT_GT(app.inkAt(c.x - 1, c.y - 7, c.x + 1, c.y - 1), 0);
        EXPECT_GT(app.w->timer1().remainingTime(), 400);
        // The timer's own tick once; the same tick called directly after that.
        if (&c == &cases[0])
            ASSERT_TRUE(QTest::qWaitFor([&] { return app.st().CursorOn == 0; }, 2000));
        else
            app.w->Timer1_Timer();
        EXPECT_EQ(app.st().CursorOn, 0);
        EXPECT_EQ(app.inkAt(c.x - 1, c.y - 7, c.x + 1, c.y - 1), 0);
    }
}

TEST(TextEntryScript, TabAndBacktabStayInEachTextMode)
{
    enum Mode { Chord, LeftHand, RightHand, BracketBox, BracketInStaffBox };
    for (const Qt::Key tab : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (const Mode mode : {Chord, LeftHand, RightHand, BracketBox, BracketInStaffBox}) {
            SCOPED_TRACE(mode * 10 + (tab == Qt::Key_Backtab));
            TextApp app;
            // Every key goes where the focus is, as on a keyboard.
            const auto keys = [&app](const char* text) { QTest::keyClicks(app.focused(), text); };
            const auto pressTab = [&] {
                app.key(tab, tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            };
            app.type("5\r");
            app.key(Qt::Key_Left);
            switch (mode) {
            case Chord:
                app.key(Qt::Key_F1);
                keys("C");
                pressTab();
                keys("m7");
                app.key(Qt::Key_Return);
                EXPECT_EQ(app.at(2).Chord, "Cm7");
                break;
            case LeftHand:
            case RightHand:
                app.key(mode == LeftHand ? Qt::Key_F3 : Qt::Key_F2);
                pressTab();
                EXPECT_EQ(app.st().EntryMode, mode == LeftHand ? EntryLeftHand : EntryRightHand);
                keys("2");
                EXPECT_EQ((mode == LeftHand ? app.at(2).LeftHand : app.at(2).RightHand).text(),
                          "2");
                break;
            case BracketBox:
                app.key(Qt::Key_F7);
                keys("1");
                pressTab();
                EXPECT_EQ(app.focused(), app.bracketBox());
                keys("st");
                app.key(Qt::Key_Return);
                EXPECT_EQ(app.at(1).Frets[BracketTextSlot], "1st");
                break;
            case BracketInStaffBox:
                app.key(Qt::Key_F7);
                app.dialogs.answerTextCancel();
                app.menu("mnuRemarks");
                keys("D");
                pressTab();
                keys(".S.");
                app.key(Qt::Key_Return);
                EXPECT_EQ(app.at(1).Frets[BracketTextSlot], "D.S.");
                break;
            }
            EXPECT_EQ(app.focused(), app.box());
            EXPECT_EQ(app.st().EntryMode, EntryNotes);
            if (mode == Chord) {
                const std::optional<QStringList> record = app.savedRecord(2);
                ASSERT_TRUE(record);
                EXPECT_EQ(record->at(2), "0,\"\",\" \",\" \",\"Cm7\"");
            }
            // Outside the text modes Tab moves the focus on as usual.
            pressTab();
            EXPECT_NE(app.focused(), app.box());
        }
    }
}

TEST(TextEntryScript, LargeViewRepeatBracketsAndRemarks)
{
    TextApp app;
    app.oneColumnEdited();
    app.w->mnuLargeview_Click();
    ASSERT_FALSE(app.box()->isVisible());
    app.dialogs.answerText("rit.");
    app.menu("mnuRemarks");
    EXPECT_EQ(app.at(1).Frets[RemarkSlot], "rit.");
    EXPECT_FALSE(app.box()->isVisible());
    app.menu("mnuRepeatBrackets");
    EXPECT_TRUE(app.box()->isVisible());
    EXPECT_TRUE(app.bracketBox()->isVisible());
    EXPECT_EQ(app.focused(), app.bracketBox());
}

TEST(MarkScript, EachMarkSetAndClearedIsKeptInTheFile)
{
    struct Mark {
        const char* menu;
        Qt::Key key; // its shortcut, or 0
        Qt::KeyboardModifiers mods;
        int line; // of the header record
        const char* set;
    };
    const Mark marks[] = {
        {"mnuRepeatSign", Qt::Key_F6, Qt::NoModifier, 2, "0,\"99\",\" \",\" \",\"\""},
        {"mnuRepeatStart", Qt::Key_F8, Qt::NoModifier, 2, "0,\"98\",\" \",\" \",\"\""},
        {"mnuDoubleBar", Qt::Key_F9, Qt::NoModifier, 2, "0,\"94\",\" \",\" \",\"\""},
        {"mnuBeginDoubleBar", Qt::Key_F12, Qt::NoModifier, 2, "0,\"95\",\" \",\" \",\"\""},
        {"mnuSign", Qt::Key_F5, Qt::ShiftModifier, 3, "\"87\""},
        {"mnuCoda", Qt::Key_F4, Qt::ShiftModifier, 3, "\"84\""},
        {"mnuFine", Qt::Key_F3, Qt::ShiftModifier, 3, "\"83\""},
        {"mnuDS", Qt::Key_F8, Qt::ShiftModifier, 3, "\"81\""},
        {"mnuDC", Qt::Key_F9, Qt::ShiftModifier, 3, "\"82\""},
        {"mnuDSalFine", Qt::Key_F1, Qt::ShiftModifier, 3, "\"89\""},
        {"mnuDCalFine", Qt::Key_F2, Qt::ShiftModifier, 3, "\"86\""},
        {"mnuDSalCoda", Qt::Key_F6, Qt::ShiftModifier, 3, "\"88\""},
        {"mnuDCalCoda", Qt::Key_F7, Qt::ShiftModifier, 3, "\"85\""},
        {"mnuHardBreak", Qt::Key_N, Qt::ControlModifier, 8, "\"NL\""},
    };
    TextApp app;
    app.oneColumnEdited();
    const std::optional<QStringList> saved = app.savedRecord(1);
    ASSERT_TRUE(saved);
    const QStringList& plain = *saved;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.menu);
        app.st().Saved = 1;
        app.key(m.key, m.mods);
        EXPECT_EQ(app.st().Saved, 0);
        QStringList expected = plain;
        expected[m.line] = QString::fromLatin1(m.set);
        EXPECT_EQ(app.savedRecord(1), expected);
        if (QString(m.menu) == "mnuHardBreak") {
            EXPECT_EQ(app.lineBreakBox()->text(), "Line Break");
        }
        app.menu(m.menu);
        EXPECT_EQ(app.savedRecord(1), plain);
        EXPECT_EQ(app.lineBreakBox()->text(), "");
    }
    // Remarks and the bracket label.
    app.dialogs.answerText("with feeling");
    app.menu("mnuRemarks");
    app.key(Qt::Key_F7);
    QTest::keyClicks(app.bracketBox(), "1.");
    QTest::keyClick(app.bracketBox(), Qt::Key_Return);
    QStringList expected = plain;
    expected[4] = "\"1.\"";
    expected[5] = "\"with feeling\"";
    EXPECT_EQ(app.savedRecord(1), expected);
    app.dialogs.answerText("");
    app.menu("mnuRemarks");
    app.key(Qt::Key_F7);
    EXPECT_FALSE(app.bracketBox()->isVisible());
    EXPECT_EQ(app.savedRecord(1), plain);
}
