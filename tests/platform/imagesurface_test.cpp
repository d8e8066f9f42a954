/*
 * Tests ImageSurface, which draws in caller units, points or twips, onto an image sized in device
 * pixels. Most tests create the 360 by 120 point staff box, draw through the surface's calls and
 * count dark pixels in unit rectangles converted by pixelsPerUnit. They cover sizing, inverting
 * draws and their undo, clear with fixed string lines, pixel-exact horizontal lines against a
 * QPainter reference, text placement and metrics, font refusal, fills, draw width and change
 * reports.
 */
#include "platform/fontcatalogue.h"
#include "platform/imagesurface.h"
#include "support/pixelcount.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {
// The staff box's surface: 360 by 120 points at a 96 dpi screen.
std::unique_ptr<ImageSurface> staffSurface(double dpi = 96)
{
    // The units per inch are fixed at construction. create then sets the size in units and the
    // screen dpi, so 360 by 120 points at 96 dpi becomes 480 by 160 pixels.
    auto s = std::make_unique<ImageSurface>(PointsPerInch);
    s->create(360, 120, dpi);
    return s;
}

// The pixel rectangle covering a rectangle in units.
QRect pixels(const ImageSurface& s, double x1, double y1, double x2, double y2)
{
    // Scaling both corners by pixels per unit and taking the aligned rectangle covers every pixel
    // the unit rectangle touches. For example, 47.5 to 48.5 points at 96 dpi becomes 63.3 to 64.7,
    // which gives columns 63 and 64.
    const double k = s.pixelsPerUnit();
    return QRectF(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k)).toAlignedRect();
}
} // namespace

TEST(ImageSurface, DrawsNothingBeforeTheImageExists)
{
    ImageSurface s(PointsPerInch);
    s.print(QStringLiteral("x"));
    s.line(0, 0, 10, 10);
    // Without create there is no image, yet drawing calls still move the current position and text
    // can still be measured.
    EXPECT_FALSE(s.hasImage());
    EXPECT_EQ(s.currentX(), 10);
    EXPECT_GT(s.textWidth(QStringLiteral("x")), 0);
}

TEST(ImageSurface, SizesTheImageInDevicePixels)
{
    auto sp = staffSurface(96);
    const ImageSurface& s = *sp;
    // Units convert by dpi over units per inch: 360 points times 96 over 72 give 480 pixels, and
    // 12240 twips times 96 over 1440 give 816.
    EXPECT_EQ(s.image().width(), 480);
    EXPECT_EQ(s.image().height(), 160);
    EXPECT_NEAR(s.image().logicalDpiX(), 72, 0.1);
    ImageSurface page(TwipsPerInch);
    page.create(12240, 15840, 96);
    EXPECT_EQ(page.image().width(), 816);
    EXPECT_NEAR(page.image().logicalDpiX(), 1440, 0.1);
}

TEST(ImageSurface, InvertingLineDrawnTwiceRestoresTheImage)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
        SCOPED_TRACE(format);
        ImageSurface s(PointsPerInch);
        s.setImageFormat(format);
        s.create(360, 120, 96);
        ASSERT_EQ(s.image().format(), format);
        s.setFixedLines({QLineF(0, 36, 350, 36), QLineF(0, 44, 350, 44)});
        s.clear();
        s.setFontSize(10);
        s.moveTo(40, 30);
        s.print(QStringLiteral("12"));
        const QImage before = s.image().copy();
        // A tiny box where the coming vertical line crosses the string line at y 36; it is dark
        // before any inverting.
        const QRect lineCrossing = pixels(s, 47.5, 35.8, 48.5, 36.2);
        ASSERT_GT(darkPixels(before, lineCrossing), 0);
        // Inverting flips each covered pixel, so the same line drawn twice returns the image bit
        // for bit, on both image formats.
        s.setDrawMode(DrawMode::Invert);
        s.line(48, 44, 48, 36);
        EXPECT_NE(s.image(), before);
        // White turns black, and the black string line white where it crosses.
        EXPECT_GT(darkPixels(s.image(), pixels(s, 47, 37, 49, 43)), 0);
        EXPECT_LT(darkPixels(s.image(), lineCrossing), darkPixels(before, lineCrossing));
        s.line(48, 44, 48, 36);
        EXPECT_EQ(s.image(), before);
    }
}

TEST(ImageSurface, ClearFillsWhiteRedrawsFixedLinesAndResetsPosition)
{
    auto sp = staffSurface();
    ImageSurface& s = *sp;
    s.line(0, 100, 300, 100);
    s.setFixedLines({QLineF(0, 36, 350, 36)});
    // clear must fill white, drop the line drawn at y 100, redraw the fixed lines set before it
    // and put the position back at 0,0.
    s.clear();
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 0);
    EXPECT_EQ(darkPixels(s.image(), pixels(s, 0, 90, 360, 110)), 0);
    // The fixed line runs 350 points, about 467 pixels at 96 dpi, and nothing is drawn past its
    // end.
    EXPECT_GT(darkPixels(s.image(), pixels(s, 0, 35, 350, 37)), 300);
    EXPECT_EQ(darkPixels(s.image(), pixels(s, 352, 30, 360, 40)), 0);
}

// Horizontal lines one pixel wide, the string lines and drawn ones, are
// filled as pixel rows: they cover what Qt's aliased line covers, in both
// modes, on both image formats, whatever the screen's scale.
TEST(ImageSurface, HorizontalLinesCoverThePixelsOfAnAliasedLine)
{
    const std::vector<QLineF> fixed = {QLineF(0, 36, 350, 36), QLineF(0, 44, 350, 44)};
    const std::vector<QLineF> drawn = {QLineF(5.5, 52.3, 349.9, 52.3),
                                       QLineF(100, 60.5, 12.7, 60.5), QLineF(6, 6, 350, 6),
                                       QLineF(48, 40, 48, 36)};
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
        for (const auto& [dpi, ratio] : {std::pair{72.0, 1.0},
                                         {96.0, 1.0},
                                         {110.0, 1.0},
                                         {120.0, 1.0},
                                         {144.0, 1.0},
                                         {96.0, 2.0},
                                         {96.0, 1.25}}) {
            SCOPED_TRACE(
                QStringLiteral("format %1 scale %2").arg(format).arg(dpi * ratio).toStdString());
            ImageSurface s(PointsPerInch);
            s.setImageFormat(format);
            s.create(360, 120, dpi, ratio);
            s.setFixedLines(fixed);
            s.clear();
            // The reference is drawn by QPainter in unit coordinates with a cosmetic pen, which
            // stays one device pixel wide at any scale.
            QImage expected(s.image().size(), format);
            expected.fill(Qt::white);
            QPainter p(&expected);
            p.scale(s.pixelsPerUnit(), s.pixelsPerUnit());
            QPen pen(Qt::black);
            pen.setCosmetic(true);
            p.setPen(pen);
            for (const QLineF& l : fixed)
                p.drawLine(l);
            // The surface draws its lines with flat caps. Each drawn line
            // twice: once normal, once inverting over itself and the
            // string lines.
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            for (const DrawMode mode : {DrawMode::Normal, DrawMode::Invert}) {
                s.setDrawMode(mode);
                p.setCompositionMode(mode == DrawMode::Invert
                                         ? QPainter::RasterOp_NotSourceXorDestination
                                         : QPainter::CompositionMode_SourceOver);
                for (const QLineF& l : drawn) {
                    s.line(l.x1(), l.y1() + 4 * (mode == DrawMode::Invert), l.x2(),
                           l.y2() + 4 * (mode == DrawMode::Invert));
                    p.drawLine(l.translated(0, 4 * (mode == DrawMode::Invert)));
                }
            }
            p.end();
            EXPECT_EQ(s.image(), expected);
        }
    }
}

TEST(ImageSurface, PrintsTextBelowItsTopAndAdvancesThePosition)
{
    auto sp = staffSurface();
    ImageSurface& s = *sp;
    s.setFontSize(10);
    s.setFontBold(true);
    s.moveTo(20, 40);
    // printContinue advances x by the text width and keeps y. print puts x back at 0 and moves y
    // down by one text height.
    s.printContinue(QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(s.currentX(), 20 + s.textWidth(QStringLiteral("8")));
    EXPECT_EQ(s.currentY(), 40);
    s.print(QStringLiteral("8"));
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_DOUBLE_EQ(s.currentY(), 40 + s.textHeight());
    // No dark pixel lies above y 39.5, so text hangs below the position given instead of sitting
    // on a baseline there.
    EXPECT_EQ(darkPixels(s.image(), pixels(s, 0, 0, 360, 39.5)), 0);
    EXPECT_GT(darkPixels(s.image(), pixels(s, 20, 40, 35, 50)), 10);
}

TEST(ImageSurface, TextMetricsAreInUnitsWhateverTheScreen)
{
    auto ap = staffSurface(96);
    ImageSurface& a = *ap;
    auto bp = staffSurface(192);
    ImageSurface& b = *bp;
    for (ImageSurface* s : {&a, &b}) {
        s->setFontSize(10);
        s->setFontBold(true);
    }
    EXPECT_DOUBLE_EQ(a.textWidth(QStringLiteral("D.S. al Coda")),
                     b.textWidth(QStringLiteral("D.S. al Coda")));
    // Liberation Sans: the digit advance is 0.556 em.
    EXPECT_NEAR(a.textWidth(QStringLiteral("0")), 10 * 0.556, 0.05);
}

TEST(ImageSurface, RefusesUnavailableFacesAndKeepsTheFont)
{
    ASSERT_TRUE(registerTabFont());
    auto sp = staffSurface();
    ImageSurface& s = *sp;
    // Names match in any case and map to installed families: TAB gives the tab family and Arial
    // gives Liberation Sans. A refused name leaves the earlier font in place.
    EXPECT_TRUE(s.setFontName(QStringLiteral("TAB")));
    EXPECT_EQ(s.currentFont().family(), TabFontFamily);
    EXPECT_FALSE(s.setFontName(QStringLiteral("No Such Face 123")));
    EXPECT_EQ(s.fontName(), QStringLiteral("TAB"));
    EXPECT_TRUE(s.setFontName(QStringLiteral("Arial")));
    EXPECT_EQ(s.currentFont().family(), QStringLiteral("Liberation Sans"));
}

TEST(ImageSurface, FillsCirclesOnlyWithSolidFillAndNeverArcs)
{
    auto sp = staffSurface();
    ImageSurface& s = *sp;
    // Without a solid fill a circle is only outlined, so a box at its centre stays white.
    s.circle(50, 50, 5);
    EXPECT_EQ(darkPixels(s.image(), pixels(s, 49, 49, 51, 51)), 0);
    s.setFillStyle(FillStyle::Solid);
    s.circle(100, 50, 5);
    EXPECT_GT(darkPixels(s.image(), pixels(s, 99, 49, 101, 51)), 0);
    s.arc(150, 50, 10, 0.5, 3.0, 0.5);
    EXPECT_EQ(darkPixels(s.image(), pixels(s, 148, 48, 152, 50)), 0);
    // The upper arch: pixels above the centre, none below.
    EXPECT_GT(darkPixels(s.image(), pixels(s, 140, 44, 160, 47)), 0);
    EXPECT_EQ(darkPixels(s.image(), pixels(s, 140, 52, 160, 56)), 0);
    s.circle(200, 50, 0);
    EXPECT_EQ(darkPixels(s.image(), pixels(s, 195, 45, 205, 55)), 0);
}

TEST(ImageSurface, DrawWidthIsInDevicePixels)
{
    auto sp = staffSurface(192);
    ImageSurface& s = *sp;
    // At 192 dpi one point is about 2.7 pixels, yet width 5 gives exactly 5 dark rows in column
    // 100, so the width is not scaled by units.
    s.setDrawWidth(5);
    s.line(10, 50, 100, 50);
    // A horizontal line five device pixels thick.
    int rows = 0;
    for (int y = 0; y < s.image().height(); ++y)
        if (qGray(s.image().pixel(100, y)) < 128)
            ++rows;
    EXPECT_EQ(rows, 5);
}

TEST(ImageSurface, ReportsEveryChange)
{
    auto sp = staffSurface();
    ImageSurface& s = *sp;
    int changes = 0;
    // Each drawing call reports once, so one line, one print and one clear make three callbacks.
    s.setChangedCallback([&] { ++changes; });
    s.line(0, 0, 1, 1);
    s.print(QStringLiteral("a"));
    s.clear();
    EXPECT_EQ(changes, 3);
}

TEST(ImageSurface, PageBoxesDrawInTwips)
{
    ImageSurface page(TwipsPerInch);
    page.create(12240, 15840, 96);
    page.setFontName(QStringLiteral("Arial"));
    page.setFontSize(20);
    page.moveTo(1440, 1440); // one inch in and down: 96 pixels
    page.printContinue(QStringLiteral("HH"));
    // Text sizes in twips: 20 points are 400 twips.
    EXPECT_NEAR(page.textHeight(), 400 * 1.15, 20);
    EXPECT_NEAR(page.currentX() - 1440, page.textWidth(QStringLiteral("HH")), 1e-9);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (qGray(page.image().pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
    }
    // The capitals stand below the text top at 96 pixels, about 19 pixels
    // high (0.72 em of 26.7 pixels).
    EXPECT_GE(top, 96);
    EXPECT_NEAR(bottom - top + 1, 19, 2);
    page.setDrawWidth(1);
    // 7200 twips are 5 inches, which is 480 pixels at 96 dpi, so the full-width line darkens row
    // 480 at column 400.
    page.line(0, 7200, 12240, 7200);
    EXPECT_LT(qGray(page.image().pixel(400, 480)), 128);
}
