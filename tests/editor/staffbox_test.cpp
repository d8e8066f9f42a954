/*
 * Tests the staff box drawing functions and the StaffBox widget. The drawing functions run against
 * a RecordingSurface, which logs each operation as text such as "line x,y x,y w1 inv" or "text x,y
 * font size b 'str'", so tests compare logs directly. The widget tests read its grayscale image
 * pixels, or connect to its keyDown, keyPress and mouseDown signals to see how Qt events are
 * translated. CursorOn in EditState is 0 while the cursor is hidden and -1 while shown.
 */
#include "editor/editstate.h"
#include "editor/staffbox.h"
#include "editor/staffboxdraw.h"
#include "platform/recordingsurface.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {
struct TimeSignatureCase {
    int numStrings;
    QStringList ops;
};

// Counts pixels darker than mid grey (qGray below 128) in one image row, to tell a drawn staff
// line from a blank row.
int darkPixelsInRow(const QImage& image, int y)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128)
            ++n;
    return n;
}
} // namespace

TEST(StaffBoxDraw, EmptyStaffPrintsTheTimeSignatureByStringCount)
{
    // The time signature's position and size follow the string count. Four strings print the 3 and
    // 8 at y 32 and 44 in size 16, six strings at y 36 and 56 in size 18, and seven strings print
    // none.
    const TimeSignatureCase cases[] = {
        {4, {"clear", "text 2,32 Arial 16 b ' 3'", "text 2,44 Arial 16 b ' 8'"}},
        {5, {"clear", "text 2,32 Arial 18 b ' 3'", "text 2,48 Arial 18 b ' 8'"}},
        {6, {"clear", "text 2,36 Arial 18 b ' 3'", "text 2,56 Arial 18 b ' 8'"}},
        {7, {"clear"}},
    };
    for (const auto& c : cases) {
        RecordingSurface box;
        // Bold and size 12 are set first, so the test can show that clearing leaves size 10 and
        // keeps bold.
        box.setFontBold(true);
        box.setFontSize(12);
        EditState st;
        st.CursorOn = -1;
        st.MeasBeats = 3;
        st.MeasBeatUnit = 8;
        clearStaffBox(box, st, c.numStrings, QStringLiteral("Courier New"));
        EXPECT_EQ(box.log(), c.ops) << c.numStrings;
        EXPECT_EQ(st.CursorOn, 0);
        // Every path ends in the body font at size 10.
        EXPECT_EQ(box.fontName(), QStringLiteral("Courier New"));
        EXPECT_EQ(box.fontSize(), 10);
        EXPECT_TRUE(box.fontBold());
    }
}

TEST(StaffBoxDraw, TickFlipsTheFlagAndDrawsTheCursorInvertingThenNormal)
{
    RecordingSurface box;
    EditState st;
    st.CursorX = 60;
    st.CursorY = 52;
    cursorTick(box, st);
    EXPECT_EQ(st.CursorOn, -1);
    cursorTick(box, st);
    EXPECT_EQ(st.CursorOn, 0);
    // Both ticks draw the same inverting line, eight units up from the cursor point, so the second
    // tick erases the first. The surface returns to normal draw mode afterwards.
    EXPECT_EQ(box.log(), (QStringList{"line 60,52 60,44 w1 inv", "line 60,52 60,44 w1 inv"}));
    EXPECT_EQ(box.drawMode(), DrawMode::Normal);
    // The erase rule ticks only while the cursor is shown.
    eraseCursor(box, st);
    EXPECT_EQ(box.log().size(), 2);
    cursorTick(box, st);
    eraseCursor(box, st);
    EXPECT_EQ(box.log().size(), 4);
    EXPECT_EQ(st.CursorOn, 0);
}

TEST(StaffBoxDraw, PaintHidesTheCursorAndPutsItOnTheFirstColumnOfTheBottomString)
{
    RecordingSurface box;
    EditState st;
    st.CursorX = 120;
    st.CursorY = 44;
    st.CursorOn = -1;
    paintStaffBox(box, st, 5, QStringLiteral("Arial"));
    // Painting first inverts the shown cursor at its old place, then clears and prints the default
    // 4/4 at the five-string positions (y 32 and 48).
    EXPECT_EQ(box.log(), (QStringList{"line 120,44 120,36 w1 inv", "clear",
                                      "text 2,32 Arial 18 ' 4'", "text 2,48 Arial 18 ' 4'"}));
    EXPECT_EQ(st.CursorOn, 0);
    EXPECT_EQ(st.CursorX, FirstColumnX);
    // The cursor returns to the first column on the bottom string's line, which is y 68 for five
    // strings.
    EXPECT_EQ(st.CursorY, 68);
    EXPECT_EQ(box.fontSize(), 10);
}

TEST(StaffBoxWidget, ClearDrawsTheShownStringLinesAndTwoTicksRestoreTheImage)
{
    StaffBox w;
    w.createImage(360, 120);
    // Only strings 0 to 3 are shown, so rows 4 and 5 must stay blank even though their lines
    // exist.
    w.setLineVisible(4, false);
    w.setLineVisible(5, false);
    EditState st;
    clearStaffBox(w.surface(), st, 4, QStringLiteral("Arial"));
    const QImage& image = w.surface().image();
    // One byte a pixel: black, white and the grey edges of text.
    EXPECT_EQ(image.format(), QImage::Format_Grayscale8);
    // k converts drawing units to image pixels, so a 350-unit staff line should cover about 350 *
    // k pixels, within 2.
    const double k = w.surface().pixelsPerUnit();
    for (int i = 0; i < 6; ++i) {
        const int row = static_cast<int>(staffLineY(i) * k);
        if (i < 4)
            EXPECT_NEAR(darkPixelsInRow(image, row), 350 * k, 2) << i;
        else
            EXPECT_EQ(darkPixelsInRow(image, row), 0) << i;
    }
    const QImage before = image.copy();
    st.CursorX = 48;
    st.CursorY = stringLineY(4);
    cursorTick(w.surface(), st);
    EXPECT_NE(w.surface().image(), before);
    cursorTick(w.surface(), st);
    // Two inverting ticks restore the image byte for byte, which the cursor blink depends on.
    EXPECT_EQ(w.surface().image(), before);
    EXPECT_TRUE(w.surface().fontBold());
}

TEST(StaffBoxWidget, IgnoresShortcutOverrides)
{
    StaffBox w;
    QKeyEvent e(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    // The event is accepted before sending, so the widget has to reject it actively. A rejected
    // ShortcutOverride lets Qt treat Ctrl+C as a shortcut instead of a key press for the box.
    e.accept();
    QCoreApplication::sendEvent(&w, &e);
    EXPECT_FALSE(e.isAccepted());
}

namespace {
// What the staff box reports for key events: "d<code>" and "p<char>".
struct KeyLog {
    explicit KeyLog(StaffBox& box)
    {
        // The lambdas capture this, so each KeyLog must be disconnected before it is destroyed.
        QObject::connect(&box, &StaffBox::keyDown,
                         [this](int code) { events << QStringLiteral("d%1").arg(code); });
        QObject::connect(&box, &StaffBox::keyPress,
                         [this](int ch) { events << QStringLiteral("p%1").arg(ch); });
    }
    QStringList events;
};
} // namespace

TEST(StaffBoxWidget, TranslatesKeyEventsIntoKeyDownAndKeyPress)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
        QStringList events;
    };
    const Case cases[] = {
        {Qt::Key_Delete, {}, QStringLiteral("\x7f"), {"d46"}},
        {Qt::Key_Escape, {}, QStringLiteral("\x1b"), {"d27", "p27"}},
        {Qt::Key_Backspace, {}, QStringLiteral("\b"), {"d8", "p8"}},
        {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), {"d13", "p13"}},
        {Qt::Key_Return, {}, QStringLiteral("\r"), {"d13", "p13"}},
        {Qt::Key_Left, {}, QString(), {"d37"}},
        {Qt::Key_Down, {}, QString(), {"d40"}},
        {Qt::Key_Shift, Qt::ShiftModifier, QString(), {"d16"}},
        {Qt::Key_H, Qt::ControlModifier, QStringLiteral("\x08"), {"d72"}},
        {Qt::Key_5, Qt::AltModifier, QStringLiteral("5"), {"d53"}},
        {Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"), {"d13"}},
        {Qt::Key_Backspace, Qt::AltModifier, QStringLiteral("\b"), {"d8"}},
        {Qt::Key_Escape, Qt::ControlModifier, QStringLiteral("\x1b"), {"d27"}},
        {Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"), {"d0", "p43"}},
        {Qt::Key_AsciiCircum, Qt::GroupSwitchModifier, QStringLiteral("^"), {"d0", "p94"}},
        {Qt::Key_unknown, {}, QStringLiteral("12"), {"d0", "p49", "p50"}},
    };
    StaffBox box;
    for (const Case& c : cases) {
        KeyLog log(box);
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        QCoreApplication::sendEvent(&box, &e);
        EXPECT_EQ(log.events, c.events) << c.key;
        // Dropping every connection after each case means the destroyed log's lambdas, with their
        // dangling this, are never called, and each case sees only its own events.
        QObject::disconnect(&box, &StaffBox::keyDown, nullptr, nullptr);
        QObject::disconnect(&box, &StaffBox::keyPress, nullptr, nullptr);
    }
    // An input-method commit: the erase, then one character each.
    KeyLog log(box);
    QInputMethodEvent im;
    im.setCommitString(QStringLiteral("^7"));
    QCoreApplication::sendEvent(&box, &im);
    EXPECT_EQ(log.events, (QStringList{"d0", "p94", "p55"}));
    EXPECT_TRUE(box.testAttribute(Qt::WA_InputMethodEnabled));
}

TEST(StaffBoxWidget, MousePressReportsPointsAtTheShownScale)
{
    StaffBox box;
    box.createImage(360, 120);
    double x = -1;
    double y = -1;
    QObject::connect(&box, &StaffBox::mouseDown, [&](double px, double py) {
        x = px;
        y = py;
    });
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(100.5, 57), QPointF(100.5, 57),
                  Qt::MiddleButton, Qt::MiddleButton, {});
    QCoreApplication::sendEvent(&box, &e);
    // Both axes are scaled by 72 / logicalDpiX. At 96 dpi that is 0.75, so x = 100.5 * 0.75 =
    // 75.375.
    const double k = 72.0 / box.logicalDpiX();
    EXPECT_DOUBLE_EQ(x, 100.5 * k);
    EXPECT_DOUBLE_EQ(y, 57 * k);
}
