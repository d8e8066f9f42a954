/*
 * Checks that PictureSurface records drawing calls and later replays them onto an ImageSurface.
 * drawPage runs the same sequence of text, lines, boxes, circles and arcs against any Surface and
 * returns the position after each print. The images are compared whole, so the replay must match
 * the direct drawing pixel for pixel. The second test covers clear and a font face that does not
 * exist.
 */
#include "platform/fontcatalogue.h"
#include "platform/imagesurface.h"
#include "platform/picturesurface.h"
#include "support/pixelcount.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// A page box's drawing in twips: texts in two faces and sizes, bold, the
// symbol font, lines of several widths and styles, an inverting line drawn
// twice, boxes, circles and arcs. Returns where each print left the position.
std::vector<QPointF> drawPage(Surface& s)
{
    std::vector<QPointF> positions;
    // Records the current position after each print, so the test can compare the text measurement
    // of both surfaces.
    const auto at = [&] { positions.emplace_back(s.currentX(), s.currentY()); };
    s.setFontSize(20);
    s.moveTo(720, 720);
    s.print(QStringLiteral("A Title"));
    at();
    s.setFontSize(10);
    s.setFontBold(true);
    s.moveTo(1440, 1800);
    s.printContinue(QStringLiteral("Am7"));
    at();
    s.setFontBold(false);
    s.setFontName(TabFontFamily);
    s.printContinue(QStringLiteral("~(%"));
    at();
    s.setFontName(QStringLiteral("Arial"));
    s.setDrawWidth(2);
    s.line(720, 2400, 11000, 2400);
    s.setDrawWidth(1);
    s.setDrawStyle(DrawStyle::Dotted);
    s.line(720, 2600, 11000, 2600);
    s.box(800, 2700, 1600, 3100);
    s.setDrawStyle(DrawStyle::Solid);
    s.setDrawMode(DrawMode::Invert);
    s.line(900, 2300, 900, 2700);
    s.line(900, 2300, 900, 2700);
    s.line(1000, 2300, 1000, 2700);
    s.setDrawMode(DrawMode::Normal);
    s.setFillStyle(FillStyle::Solid);
    s.circle(3000, 3000, 60);
    s.setFillStyle(FillStyle::None);
    s.circle(3400, 3000, 120, 0.5);
    s.arc(4000, 3000, 200, 0.2, 2.9, 0.4);
    s.moveTo(720, 4000);
    s.print(QStringLiteral("0 2 3^ 5-7"));
    at();
    return positions;
}

std::unique_ptr<ImageSurface> pageSurface()
{
    auto s = std::make_unique<ImageSurface>(TwipsPerInch);
    // 12240 twips is 8.5 inches wide, the same width the other surface tests use.
    s->create(12240, 5000, 96);
    return s;
}
} // namespace

TEST(PictureSurface, DrawsLaterExactlyWhatAnImageSurfaceDrawsAtOnce)
{
    // drawPage switches to TabFontFamily, so the face must be registered before either surface
    // draws.
    ASSERT_TRUE(registerTabFont());
    auto direct = pageSurface();
    const std::vector<QPointF> directPositions = drawPage(*direct);

    PictureSurface picture(TwipsPerInch);
    // The picture has no image of its own, yet it must measure text to the same positions as the
    // direct surface.
    EXPECT_EQ(drawPage(picture), directPositions);
    EXPECT_EQ(picture.textWidth(QStringLiteral("0 2 3^ 5-7")),
              direct->textWidth(QStringLiteral("0 2 3^ 5-7")));
    EXPECT_EQ(picture.textHeight(), direct->textHeight());

    auto later = pageSurface();
    picture.paintOn(*later);
    // More than 500 dark pixels ensures the equality is not between two blank images.
    EXPECT_GT(darkPixels(later->image()), 500);
    EXPECT_EQ(later->image(), direct->image());
    // The picture stays and draws the same again.
    auto again = pageSurface();
    // paintOn leaves the recorded ops in place, so a second replay gives the same image.
    picture.paintOn(*again);
    EXPECT_EQ(again->image(), direct->image());
}

TEST(PictureSurface, AClearDropsWhatWasKeptAndAFaceThatIsMissingIsRefused)
{
    PictureSurface picture(TwipsPerInch);
    picture.line(0, 0, 100, 100);
    ASSERT_EQ(picture.ops().size(), 1u);
    picture.clear();
    EXPECT_TRUE(picture.ops().empty());
    // clear also puts the position back to x 0.
    EXPECT_EQ(picture.currentX(), 0);

    EXPECT_FALSE(picture.setFontName(QStringLiteral("No Such Face 7")));
    EXPECT_EQ(picture.fontName(), QStringLiteral("Arial"));
    picture.print(QStringLiteral("x"));
    ASSERT_EQ(picture.ops().size(), 1u);
    // The refused face leaves Arial in place, and the recorded op shows the default size of 8.25.
    EXPECT_EQ(picture.ops()[0].toString(), QStringLiteral("text 0,0 Arial 8.25 'x'"));
}
