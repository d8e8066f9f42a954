/*
 * RecordingSurface logs each drawing call as a text line and keeps a current position and font;
 * the tests check where printing, lines and boxes leave the position, that font settings stay
 * apart, which circles and arcs are drawn, and the static helpers of Surface for ellipse radii and
 * arc spans.
 */
#include "platform/recordingsurface.h"

#include <gtest/gtest.h>

TEST(Surface, PrintEndsOrContinuesTheLine)
{
    RecordingSurface s;
    s.setFontSize(10); // 5 wide a character, 10 high a line
    s.moveTo(48, 36);
    s.printContinue("ab");
    // Two characters 5 wide move x from 48 to 58; printContinue leaves y alone.
    EXPECT_EQ(s.currentX(), 58);
    EXPECT_EQ(s.currentY(), 36);
    s.print("c");
    // print ends the line: x goes back to 0 and y moves down one line height, 36 + 10 = 46.
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 46);
    s.printNumber(7);
    s.printNumber(-3);
    // A number that is not negative gets a leading blank, " 7", where a negative one shows its
    // sign, "-3".
    EXPECT_EQ(s.texts(), (QStringList{"ab", "c", " 7", "-3"}));
    EXPECT_EQ(s.log().first(), "text 48,36 Arial 10 'ab'");
}

TEST(Surface, LineAndBoxLeaveThePositionAtTheirEnd)
{
    RecordingSurface s;
    s.line(1, 2, 3, 4);
    EXPECT_EQ(s.currentX(), 3);
    EXPECT_EQ(s.currentY(), 4);
    s.box(5, 6, 7, 8);
    EXPECT_EQ(s.currentX(), 7);
    EXPECT_EQ(s.currentY(), 8);
}

TEST(Surface, FontSettingsAreIndependentAndMissingFacesRefused)
{
    RecordingSurface s;
    s.setMissingFonts({"nosuchface"});
    s.setFontName("Tab");
    s.setFontSize(8);
    s.setFontBold(true);
    // The missing face is listed in lower case yet refused in mixed case, and the earlier font
    // stays.
    EXPECT_FALSE(s.setFontName("NoSuchFace"));
    EXPECT_EQ(s.fontName(), "Tab");
    EXPECT_EQ(s.fontSize(), 8);
    EXPECT_TRUE(s.fontBold());
}

TEST(Surface, CirclesFillOnlyWhenSolidAndSkipEmptyRadii)
{
    RecordingSurface s;
    s.circle(10, 10, 2);
    s.setFillStyle(FillStyle::Solid);
    s.circle(10, 10, 2);
    s.circle(10, 10, 0);
    s.arc(20, 20, -1, 0.5, 3.0, 0.5);
    s.arc(20, 20, 6, 0.5, 3.0, 0.5);
    // The outline circle and the zero and negative radii leave no filled entry or none at all:
    // three lines only.
    EXPECT_EQ(s.log(), (QStringList{"circle 10,10 r2 a1", "circle 10,10 r2 a1 filled",
                                    "arc 20,20 r6 0.5..3 a0.5"}));
}

TEST(Surface, EllipseRadiiAndArcSpan)
{
    double rx = 0, ry = 0;
    // With 0.5, rx = 4 and ry = 2; with 2, rx = 2 and ry = 4: the given radius goes to the longer
    // axis.
    Surface::ellipseRadii(4, 0.5, rx, ry);
    EXPECT_EQ(rx, 4);
    EXPECT_EQ(ry, 2);
    Surface::ellipseRadii(4, 2, rx, ry);
    EXPECT_EQ(rx, 2);
    EXPECT_EQ(ry, 4);
    EXPECT_DOUBLE_EQ(Surface::arcSpan(0.5, 3.0), 2.5);
    // From 3.0 back to 0.5 the span wraps round the full turn: 2π − 2.5.
    EXPECT_NEAR(Surface::arcSpan(3.0, 0.5), 2 * 3.14159265358979 - 2.5, 1e-9);
}
