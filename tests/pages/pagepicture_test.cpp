// A whole page drawn on a page box image: repeats, endings, road-map marks,
// ties across a line end, triplets and rests. The picture is written to
// $STRUMVALE_PICTURE_DIR when that is set, for a person to look at.
#include "pages/pagerun.h"
#include "platform/fontcatalogue.h"
#include "platform/imagesurface.h"
#include "platform/measuringfont.h"
#include "support/scorebuilder.h"

#include <QDir>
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

Document& showcase(ScoreBuilder& b)
{
    // 1: repeat start, Sign, chord; beamed eighths, triplets, a quarter rest.
    b.measure(4, 4, "98").mark(NavMarkSlot, "87");
    b.note(4, {{1, "0"}});
    b.last().Chord = "G";
    b.note(4, {{2, "3"}}, BeamBack).note(7, {{3, "2"}, {4, "0"}});
    b.note(3, {{1, "0"}}).note(3, {{1, "2"}}, BeamBack).note(3, {{1, "3"}}, BeamBack);
    b.last().LeftHand = "1";
    b.note(99);
    // 2: first ending with a repeat end; a tie over the bar.
    b.measure(4, 4, "99").mark(BracketTextSlot, "1.");
    b.note(7, {{2, "5-7"}})
        .note(8, {{3, "4"}}, BeamDot)
        .note(4, {{2, "5"}}, Beam8thFlag)
        .note(7, {{2, "7^"}});
    // 3: second ending, Coda; the tie lands here; a half rest.
    b.measure().mark(BracketTextSlot, "2.").mark(NavMarkSlot, "84");
    b.note(7, {{2, "7"}}).note(7, {{1, "5>"}}).note(92);
    // 4: a whole rest, "/To Coda".
    b.measure().mark(RemarkSlot, "/To Coda").note(93);
    // 5: sixteenths and a dotted half; "D.S. Al Fine"; a tie leaves the line.
    b.measure(4, 4, "94").mark(NavMarkSlot, "89");
    b.note(2, {{1, "0"}})
        .note(2, {{1, "1"}}, BeamBackDouble)
        .note(2, {{1, "3"}}, BeamBackDouble)
        .note(2, {{1, "5"}}, BeamBackDouble);
    b.note(10, {{3, "2"}, {4, "2"}}).note(7, {{3, "9^"}});
    b.last().RightHand = "i";
    // 6: a new line by "NL"; the tie comes in from the left edge.
    b.measure().mark(LineBreakSlot, "NL").mark(RemarkSlot, "rit.");
    b.note(9, {{3, "9"}}).note(9, {{2, "10<"}});
    for (int m = 0; m < 6; ++m)
        b.measure().notes(4, 7);
    Document& doc = b.finish();
    doc.titleEntry().Chord = "Showcase";
    doc.titleEntry().Frets[CreditLine1Slot] = "Traditional";
    doc.titleEntry().Frets[CreditLine2Slot] = "Arranged for the page test";
    return doc;
}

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
    const Document& doc = showcase(b);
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

    const QString dir = qEnvironmentVariable("STRUMVALE_PICTURE_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(image.save(QDir(dir).filePath("showcase-page.png")));
    }
}

} // namespace
