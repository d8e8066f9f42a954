// The README's "A first tune" taken word for word: every key goes to the
// widget that has the focus, as on a keyboard, and every click to the
// control the step names.
#include "typingfixture.h"

#include "pages/pagesetup.h"
#include "score/notation.h"
#include "score/scorefile.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

namespace {
struct TuneApp : TypingApp {
    // A size that leaves the staff box a measure's height.
    TuneApp() : TypingApp(6, QSize(1000, 700)) {}

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(focused(), k, m);
    }
    // Typed where the focus is: "\r" is Return, every other character its key.
    void keys(const QString& text)
    {
        for (QChar c : text) {
            if (c == u'\r')
                key(Qt::Key_Return);
            else
                QTest::keyClicks(focused(), QString(c));
        }
    }
    void menu(const char* name) { w->menuAction(QString::fromLatin1(name))->trigger(); }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void clickNoteButton(int value)
    {
        click(w->noteToolbar()->widgetForAction(w->noteButton(value)));
    }
    // A chord name, then the left- and right-hand fingering of the column.
    void columnMarks(const char* chord, const char* left, const char* right)
    {
        key(Qt::Key_F1);
        keys(QString::fromLatin1(chord) + u'\r');
        key(Qt::Key_F3);
        keys(QString::fromLatin1(left));
        key(Qt::Key_F2);
        keys(QString::fromLatin1(right));
    }
    // Step 4: the first measure full of quarters, the focus on Next.
    void fullMeasure()
    {
        keys("1\r2\r3\r4\r");
        ASSERT_EQ(focused(), w->nextButton());
        ASSERT_EQ(doc->CurEntry, 5);
    }
};

// What each text command stores, on the column under the cursor or on the
// measure's header.
struct TextCommand {
    Qt::Key key;
    const char* typed;
    std::function<QString(TuneApp&)> stored;
    const char* expected;
};

const TextCommand textCommands[] = {
    {Qt::Key_F1, "Am7\r", [](TuneApp& a) { return a.at(5).Chord; }, "Am7"},
    {Qt::Key_F3, "2", [](TuneApp& a) { return a.at(5).LeftHand.text(); }, "2"},
    {Qt::Key_F2, "i", [](TuneApp& a) { return a.at(5).RightHand.text(); }, "i"},
    {Qt::Key_F7, "1\r", [](TuneApp& a) { return a.at(1).Frets[BracketTextSlot]; }, "1"},
};
} // namespace

// Step 5 as a new user read it: after step 4 the focus is on Next, so Left
// moves it to Previous (the buttons' own arrow keys). The command then takes
// the focus for what is typed, and the mark lands on the column the cursor
// stands on, the measure's last.
TEST(FirstTune, TextTypedAfterACommandFromTheButtonsIsStored)
{
    for (const TextCommand& c : textCommands) {
        SCOPED_TRACE(c.expected);
        TuneApp app;
        app.fullMeasure();
        app.key(Qt::Key_Left);
        ASSERT_EQ(app.focused(), app.w->previousButton());
        app.key(c.key);
        app.keys(QString::fromLatin1(c.typed));
        EXPECT_EQ(c.stored(app), c.expected);
        EXPECT_EQ(app.st().EntryMode, EntryNotes);
        EXPECT_EQ(app.focused(), app.box());
        // Previous did not run: the measure and its columns are as they were.
        EXPECT_EQ(app.doc->CurMeasure, 1);
        EXPECT_EQ(app.doc->LastEntry, 5);
        EXPECT_EQ(app.at(5).Frets[6], "4");
    }
}

// The Large View hides the staff box: the chord and fingering commands do
// not start there, and the marks of the column stay as they were. Back in
// the small view they work again.
TEST(FirstTune, TheLargeViewKeepsTheTextCommandsFromStarting)
{
    TuneApp app;
    app.keys("3\r");
    app.key(Qt::Key_Left);
    app.columnMarks("G", "1", "p");
    ASSERT_EQ(app.at(2).Chord, "G");
    app.menu("mnuLargeView");
    ASSERT_FALSE(app.box()->isVisible());
    app.st().Saved = 1;
    for (const Qt::Key command : {Qt::Key_F1, Qt::Key_F3, Qt::Key_F2}) {
        SCOPED_TRACE(command);
        app.key(command);
        EXPECT_EQ(app.st().EntryMode, EntryNotes);
        app.keys("x\r");
        EXPECT_FALSE(app.box()->isVisible());
    }
    EXPECT_EQ(app.at(2).Chord, "G");
    EXPECT_EQ(app.at(2).LeftHand.text(), "1");
    EXPECT_EQ(app.at(2).RightHand.text(), "p");
    EXPECT_EQ(app.st().Saved, 1);

    app.menu("mnuSmallView");
    ASSERT_EQ(app.focused(), app.box());
    app.key(Qt::Key_F1);
    app.keys("Am7\r");
    EXPECT_EQ(app.at(2).Chord, "Am7");
}

// Steps 1 to 9 in order, as the README words them.
TEST(FirstTune, TheWholeWalkStoresEveryMark)
{
    TuneApp app;
    QTemporaryDir dir;
    // 1. The staff box takes the keys, the cursor on the lowest string.
    ASSERT_EQ(app.focused(), app.box());
    EXPECT_EQ(app.st().CursorY, stringLineY(6));

    // 2. Page Setup: the title and the two credit lines, then Exit.
    app.menu("mnuPageSetup");
    frmPgSetup* setup = app.w->pageSetup();
    ASSERT_NE(setup, nullptr);
    // The window system activates it; the offscreen platform is asked to.
    setup->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focused() == setup->focusWidget(); }));
    app.keys("Walk Tune\rTrad.\rarr. Strumvale\r");
    app.click(setup->findChild<QPushButton*>(QStringLiteral("cmdPgExit")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.focused() == app.box(); }));

    // 3. 3 Up 2 Enter: one column with two notes; the toolbar sets a half note.
    app.keys("3");
    app.key(Qt::Key_Up);
    app.keys("2\r0\r");
    app.clickNoteButton(KindHalf);
    EXPECT_EQ(app.focused(), app.box());
    app.keys("5\r");
    EXPECT_EQ(app.at(2).Frets[6], "3");
    EXPECT_EQ(app.at(2).Frets[5], "2");
    EXPECT_EQ(app.at(4).Kind, KindHalf);

    // 4. The measure is full: Enter on Next opens the next one. Four measures,
    // typed on the string Up chose.
    for (const char* measure : {"+1\r2\r3\r4\r", "5\r5\r5\r5\r", "7\r7\r7\r7\r"}) {
        ASSERT_EQ(app.focused(), app.w->nextButton());
        app.key(Qt::Key_Return);
        app.keys(QString::fromLatin1(measure));
    }
    ASSERT_EQ(app.doc->NumMeasures, 4);
    const int lastColumn = app.doc->LastEntry;

    // 5. A click on the column, F1, Am7, Enter; F3 and F2 with one character.
    app.clickAt(80, stringLineY(5));
    ASSERT_EQ(app.doc->CurEntry, lastColumn - 2);
    app.columnMarks("Am7", "2", "i");
    // Left and Right with the staff box focused reach the next column.
    app.key(Qt::Key_Right);
    app.key(Qt::Key_F1);
    app.keys("E\r");

    // 6. The repeat and its two endings, each measure brought back by
    // Previous and Next.
    for (int i = 0; i < 3; ++i)
        app.click(app.w->previousButton());
    ASSERT_EQ(app.doc->CurMeasure, 1);
    app.key(Qt::Key_F8);
    app.click(app.w->nextButton());
    app.key(Qt::Key_F7);
    app.keys("1\r");
    app.key(Qt::Key_F6);
    app.click(app.w->nextButton());
    app.key(Qt::Key_F7);
    app.keys("2\r");

    // 7. The coda: Sign on 1, D.S. al Coda on 3, "/To Coda" on 2, Coda on 4.
    app.key(Qt::Key_F6, Qt::ShiftModifier);
    app.click(app.w->previousButton());
    app.dialogs.answerText(QStringLiteral("/To Coda"));
    app.menu("mnuRemarks");
    app.click(app.w->previousButton());
    app.key(Qt::Key_F5, Qt::ShiftModifier);
    for (int i = 0; i < 3; ++i)
        app.click(app.w->nextButton());
    ASSERT_EQ(app.doc->CurMeasure, 4);
    app.key(Qt::Key_F4, Qt::ShiftModifier);

    // 8. Refresh lays the pages out; Large View shows them.
    app.click(app.w->findChild<QPushButton*>(QStringLiteral("cmdRefresh")));
    EXPECT_GE(app.w->pageViewport()->pageCount(), 1);
    app.menu("mnuLargeView");
    EXPECT_FALSE(app.box()->isVisible());

    // 9. Save As writes the guitar score with every mark.
    const QString path = dir.filePath(QStringLiteral("walk.gui"));
    app.dialogs.answerSave(path);
    app.menu("mnuSaveAs");
    Document saved;
    ASSERT_TRUE(ReadScoreFile(saved, path).ok());
    EXPECT_EQ(saved.titleEntry().Chord, "Walk Tune");
    EXPECT_EQ(saved.titleEntry().Frets[CreditLine1Slot], "Trad.");
    EXPECT_EQ(saved.titleEntry().Frets[CreditLine2Slot], "arr. Strumvale");
    const auto header = [&saved](int measure) -> const ScoreEntry& {
        for (int i = 1; i <= saved.LastEntry; ++i)
            if (saved.entry(i).Measure == measure && saved.entry(i).isHeader())
                return saved.entry(i);
        return saved.entry(0);
    };
    EXPECT_EQ(header(1).BarCode, BarCodeRepeatStart);
    EXPECT_EQ(header(1).Frets[NavMarkSlot], "87");
    EXPECT_EQ(header(2).Frets[BracketTextSlot], "1");
    EXPECT_EQ(header(2).BarCode, BarCodeRepeatEnd);
    EXPECT_EQ(header(2).Frets[RemarkSlot], "/To Coda");
    EXPECT_EQ(header(3).Frets[BracketTextSlot], "2");
    EXPECT_EQ(header(3).Frets[NavMarkSlot], "88");
    EXPECT_EQ(header(4).Frets[NavMarkSlot], "84");
    const ScoreEntry& chordColumn = saved.entry(lastColumn - 2);
    EXPECT_EQ(chordColumn.Chord, "Am7");
    EXPECT_EQ(chordColumn.LeftHand.text(), "2");
    EXPECT_EQ(chordColumn.RightHand.text(), "i");
    EXPECT_EQ(saved.entry(lastColumn - 1).Chord, "E");
    EXPECT_EQ(saved.entry(lastColumn).Frets[5], "7");
}
