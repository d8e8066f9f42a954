// A whole page drawn on a page box image: repeats, endings, road-map marks,
// ties across a line end, triplets and rests.
#include "pages/pagerun.h"
#include "platform/fontcatalogue.h"
#include "platform/imagesurface.h"
#include "platform/measuringfont.h"
#include "support/samplescores.h"
#include "support/scorebuilder.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr double ScreenDpi = 96;

class ImagePages : public PageTarget {
  public:
    Surface* startPage(int) override
    {
        pages.push_back(std::make_unique<ImageSurface>(TwipsPerInch));
        pages.back()->create(12240, 15840, ScreenDpi);
        return pages.back().get();
    }
    std::vector<std::unique_ptr<ImageSurface>> pages;
};

int darkPixelsInRow(const QImage& image, int y, int x1, int x2)
{
    int n = 0;
    for (int x = x1; x <= x2; ++x)
        n += qGray(image.pixel(x, y)) < 128;
    return n;
}

TEST(PagePicture, ShowcasePageOnAPageBoxImage)
{
    ScoreBuilder b;
    const Document& doc = showcaseScore(b);
    ASSERT_TRUE(registerTabFont());
    const Metrics m = screenMetrics(12240, 15840, 6);
    const MeasuringFont mainFont;
    const PageStyle style(doc, m, screenProfile(),
                          [&](const QString& t) { return mainFont.mainTextWidthTwips(t); });
    ImagePages pages;
    PageRun run(doc, style);
    const PageRunResult r = run.run(pages);
    EXPECT_EQ(r.lastPage, 0);
    EXPECT_EQ(r.linesDrawn, 2);
    const QImage& image = pages.pages[0]->image();

    // The first line's string lines run from the left edge to the right edge.
    const double k = pages.pages[0]->pixelsPerUnit();
    const int left = int(400 * k) + 2, right = int(11440 * k) - 2;
    int fullRows = 0;
    for (int y = 0; y < image.height(); ++y)
        fullRows += darkPixelsInRow(image, y, left, right) > (right - left) * 9 / 10;
    EXPECT_GE(fullRows, 12); // six strings on each of the two lines
}

} // namespace
