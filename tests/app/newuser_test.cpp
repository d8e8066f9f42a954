// What trying the program as a new user ran into: keys in the Large View,
// and Next at the end of a full score.
#include "typingfixture.h"

#include "score/notation.h"
#include "score/scorefile.h"
#include "support/pixelcount.h"
#include "support/scorebuilder.h"

#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A key as the window system delivers it: to the focus widget, menu
// shortcuts first.
void press(TypingApp& app, QKeyCombination key)
{
    QTest::keyClick(app.w->windowHandle(), key.key(), key.keyboardModifiers());
}

// Dark pixels of the staff box inside a column's cells.
int inkInColumn(TypingApp& app, const ScoreEntry& column)
{
    const ImageSurface& s = app.box()->surface();
    const double k = s.pixelsPerUnit();
    return darkPixels(s.image(),
                      QRectF(column.XPos * k, 0, column.Width * CellPoints * k, stringLineY(5) * k)
                          .toAlignedRect());
}
} // namespace

TEST(LargeViewKeys, NoKeyReachesTheHiddenEditorAndSmallViewGivesTheStaffBoxTheFocusBack)
{
    TypingApp app;
    // Measure 1 full, the focus on Next, Return there: measure 2, one column.
    app.type("1\r2\r3\r4\r");
    ASSERT_EQ(app.focused(), app.w->nextButton());
    press(app, Qt::Key_Return);
    app.type("5\r");
    ASSERT_EQ(app.doc->CurMeasure, 2);
    const int column = app.doc->CurEntry;
    const int cursorY = app.st().CursorY;

    app.w->menuAction(QStringLiteral("mnuLargeView"))->trigger();
    ASSERT_FALSE(app.box()->isVisible());
    ASSERT_NE(app.focused(), nullptr);
    EXPECT_TRUE(app.focused()->isVisible());
    // Return and typed keys reach neither Previous nor Next nor the staff box.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_7),
                                      QKeyCombination(Qt::Key_Tab)}) {
        press(app, key);
        EXPECT_TRUE(app.focused()->isVisible());
    }
    EXPECT_EQ(app.doc->CurMeasure, 2);
    EXPECT_EQ(app.doc->CurEntry, column);
    EXPECT_EQ(app.doc->entry(column).Kind, KindEmpty);
    // A menu shortcut still works: F4 writes a quarter rest into the hidden measure.
    press(app, Qt::Key_F4);
    EXPECT_EQ(app.doc->entry(column).Kind, KindQuarterRest);
    EXPECT_EQ(app.doc->LastEntry, column);
    EXPECT_EQ(app.doc->CurEntry, column + 1);
    EXPECT_EQ(app.st().MeasFill, 24);
    EXPECT_EQ(app.st().AppendMode, AppendAtEnd);
    // Ctrl+W: a whole rest overfills it; the focus cannot go to the hidden Next.
    press(app, QKeyCombination(Qt::CTRL, Qt::Key_W));
    EXPECT_EQ(app.doc->entry(column + 1).Kind, KindWholeRest);
    EXPECT_EQ(app.doc->LastEntry, column + 1);
    EXPECT_EQ(app.doc->CurEntry, column + 1);
    EXPECT_GE(app.st().MeasFill, app.st().MeasCapacity);
    EXPECT_TRUE(app.focused()->isVisible());

    app.w->menuAction(QStringLiteral("mnuSmallView"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.focused() == app.box(); }));
    EXPECT_TRUE(app.w->timer1().isActive());
    EXPECT_EQ(app.doc->CurMeasure, 2);
    EXPECT_EQ(app.doc->CurEntry, column + 1);
    EXPECT_EQ(app.st().CursorY, cursorY);
    // The staff box shows both rests, and keys reach it again.
    EXPECT_GT(inkInColumn(app, app.doc->entry(column)), 0);
    EXPECT_GT(inkInColumn(app, app.doc->entry(column + 1)), 0);
    press(app, Qt::Key_Up);
    EXPECT_EQ(app.st().CursorY, cursorY - 8);
}

TEST(ScoreFull, NextAtTheEndOfAFullScoreSaysSo)
{
    // 299 full measures, then empty measures up to entry 1500: the last
    // one has no slot for a column.
    ScoreBuilder b;
    for (int m = 0; m < 299; ++m)
        b.measure().notes(4, KindQuarter);
    for (int m = 0; m < 4; ++m)
        b.measure();
    const Document& d = b.finish();
    const int16_t measure = d.NumMeasures;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.gui"));
    ASSERT_TRUE(WriteScoreFile(d, path));
    TypingApp app(6, {}, path);
    ASSERT_EQ(app.doc->LastEntry, LastScoreIndex);

    // Append goes nowhere: there is no slot after the last header.
    app.w->menuAction(QStringLiteral("mnuAppend"))->trigger();
    auto messages = app.dialogs.callsOf(ScriptedDialogs::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, ScoreFullMessage);
    EXPECT_EQ(app.st().Saved, 1);
    EXPECT_EQ(app.doc->CurMeasure, 1);

    // Appending on that last measure, as Append left it before (or a
    // command that moves measures may): Next at its end says the same.
    app.w->previousButton()->click();
    ASSERT_EQ(app.doc->CurMeasure, measure);
    ASSERT_EQ(app.st().MeasFirst, LastScoreIndex);
    ASSERT_EQ(app.doc->CurEntry, LastScoreIndex + 1);
    app.st().AppendMode = AppendAtEnd;
    app.w->nextButton()->click();
    messages = app.dialogs.callsOf(ScriptedDialogs::Kind::Message);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, ScoreFullMessage);
    EXPECT_EQ(app.doc->CurMeasure, measure);
    EXPECT_EQ(app.doc->LastEntry, LastScoreIndex);
}
