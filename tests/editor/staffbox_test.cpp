#include "editor/editstate.h"
#include "editor/staffbox.h"
#include "editor/staffboxdraw.h"
#include "platform/recordingsurface.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {
struct TimeSignatureCase {
    int numStrings;
    QStringList ops;
};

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
    const TimeSignatureCase cases[] = {
        {4, {"clear", "text 2,32 Arial 16 b ' 3'", "text 2,44 Arial 16 b ' 8'"}},
        {5, {"clear", "text 2,32 Arial 18 b ' 3'", "text 2,48 Arial 18 b ' 8'"}},
        {6, {"clear", "text 2,36 Arial 18 b ' 3'", "text 2,56 Arial 18 b ' 8'"}},
        {7, {"clear"}},
    };
    for (const auto& c : cases) {
        RecordingSurface box;
        box.setFontBold(true);
        box.setFontSize(12);
        EditState st;
        st.CursorOn = -1;
        st.MeasBeats = 3;
        st.MeasBeatUnit = 8;
        drawEmptyStaff(box, st, c.numStrings, QStringLiteral("Courier New"));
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
    EXPECT_EQ(box.log(), (QStringList{"line 120,44 120,36 w1 inv", "clear", "text 2,32 Arial 18 ' 4'",
                                      "text 2,48 Arial 18 ' 4'"}));
    EXPECT_EQ(st.CursorOn, 0);
    EXPECT_EQ(st.CursorX, 48);
    EXPECT_EQ(st.CursorY, 68);
    EXPECT_EQ(box.fontSize(), 10);
}

TEST(StaffBoxWidget, ClearDrawsTheShownStringLinesAndTwoTicksRestoreTheImage)
{
    StaffBox w;
    w.createImage(360, 120);
    w.setLineVisible(4, false);
    w.setLineVisible(5, false);
    EditState st;
    drawEmptyStaff(w.surface(), st, 4, QStringLiteral("Arial"));
    const QImage& image = w.surface().image();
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
    EXPECT_EQ(w.surface().image(), before);
    EXPECT_TRUE(w.surface().fontBold());
}

TEST(StaffBoxWidget, IgnoresShortcutOverrides)
{
    StaffBox w;
    QKeyEvent e(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    e.accept();
    QCoreApplication::sendEvent(&w, &e);
    EXPECT_FALSE(e.isAccepted());
}
