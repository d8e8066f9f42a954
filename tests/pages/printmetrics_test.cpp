// The printer's metrics: edges and top from the margins, rows and cells from
// the body size, and the check that refuses margins leaving no room.
#include "pages/printmetrics.h"
#include "score/document.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
constexpr double LetterWidth = 12240;
constexpr double LetterHeight = 15840;

std::optional<Metrics> letter(const Document& doc, float body = 10)
{
    return printerMetrics(doc, body, LetterWidth, LetterHeight);
}
} // namespace

TEST(PrintMetrics, BodySizesGiveRowsAndCellsAndAnyOtherSizePrintsAs12)
{
    struct Case {
        float size;
        float printed;
        int rowHeight;
        int nominalCell;
    };
    const Case cases[] = {
        {8, 8, 140, 80},       {10, 10, 165, 100}, {12, 12, 185, 120}, {9, 12, 185, 120},
        {10.5f, 12, 185, 120}, {0, 12, 185, 120},  {-8, 12, 185, 120},
    };
    Document doc;
    for (const Case& c : cases) {
        EXPECT_EQ(printBodyFontSize(c.size), c.printed) << c.size;
        const std::optional<Metrics> m = letter(doc, printBodyFontSize(c.size));
        ASSERT_TRUE(m) << c.size;
        EXPECT_EQ(m->rowHeight, c.rowHeight) << c.size;
        EXPECT_EQ(m->nominalCell, c.nominalCell) << c.size;
    }
}

TEST(PrintMetrics, OneInchMarginsOnLetterAtBody10)
{
    Document doc;
    doc.MarginLeft = 1;
    doc.MarginRight = 1;
    doc.MarginTop = 1.25f;
    doc.StaveSpace = 0.75f;
    const std::optional<Metrics> m = letter(doc);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->leftEdge, 1080);
    EXPECT_EQ(m->firstColumnX, 1200);
    EXPECT_EQ(m->rightEdge, 12240 - 1440);
    EXPECT_EQ(m->lineWidth, 9720);
    EXPECT_EQ(m->cellsPerLine, 97);
    EXPECT_EQ(m->maxCell, 150);
    EXPECT_EQ(m->top, 1800);
    EXPECT_EQ(m->staffGap, 1080);
    EXPECT_EQ(m->pageFullLimit, 15840 - 3140);
    EXPECT_EQ(m->pageWidth, 12240);
    doc.NumStrings = 5;
    EXPECT_EQ(letter(doc)->pageFullLimit, 15840 - 2840);
}

TEST(PrintMetrics, EdgesRoundHalfToEvenAndTheTopIsKeptUnrounded)
{
    Document doc;
    // 0.25 puts the left edge at 0; smaller margins put it left of the page.
    doc.MarginLeft = 0.25f;
    EXPECT_EQ(letter(doc)->leftEdge, 0);
    doc.MarginLeft = 0.1f;
    EXPECT_EQ(letter(doc)->leftEdge, -216);
    doc.MarginLeft = 0;
    EXPECT_EQ(letter(doc)->leftEdge, -360);
    // 1/64 inch is 22.5 twips: -337.5 rounds to -338; 3/64 gives -292.5, -292.
    doc.MarginLeft = 1.0f / 64;
    EXPECT_EQ(letter(doc)->leftEdge, -338);
    doc.MarginLeft = 3.0f / 64;
    EXPECT_EQ(letter(doc)->leftEdge, -292);
    // No right margin on a page of a fractional width (A4 is 11905.5 twips
    // wide): the right edge rounds, up or down, and the page still prints.
    doc.MarginRight = 0;
    ASSERT_TRUE(printerMetrics(doc, 10, 12240.5, LetterHeight));
    EXPECT_EQ(printerMetrics(doc, 10, 12240.5, LetterHeight)->rightEdge, 12240);
    ASSERT_TRUE(printerMetrics(doc, 10, 11905.5, LetterHeight));
    EXPECT_EQ(printerMetrics(doc, 10, 11905.5, LetterHeight)->rightEdge, 11906);
    doc.MarginTop = 0.3f;
    EXPECT_DOUBLE_EQ(letter(doc)->top, double(0.3f) * 1440);
    // The edges and the line width are ints: with the left edge at 0, a page
    // as wide as the largest int prints and one twip more does not.
    doc.MarginLeft = 0.25f;
    constexpr double Widest = std::numeric_limits<int>::max();
    ASSERT_TRUE(printerMetrics(doc, 10, Widest, LetterHeight));
    EXPECT_EQ(printerMetrics(doc, 10, Widest, LetterHeight)->lineWidth, Widest);
    EXPECT_FALSE(printerMetrics(doc, 10, Widest + 1, LetterHeight));
}

TEST(PrintMetrics, MarginsThatLeaveNoRoomAreRefused)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float left, right, top, stave;
        bool fits;
    };
    const Case cases[] = {
        // The left edge at 5400: a right edge at 5500 leaves one cell, at 5499 less.
        {"a line of exactly one cell", 4, float(6740.0 / 1440), 1, 0.75f, true},
        {"a line narrower than one cell", 4, float(6741.0 / 1440), 1, 0.75f, false},
        {"margins crossing", 5, 5, 1, 0.75f, false},
        {"a negative left margin", -0.01f, 1, 1, 0.75f, false},
        {"a negative right margin", 1, -0.01f, 1, 0.75f, false},
        {"no right margin", 1, 0, 1, 0.75f, true},
        {"a negative top", 1, 1, -0.01f, 0.75f, false},
        {"no top margin", 1, 1, 0, 0.75f, true},
        {"the top at the page's foot", 1, 1, 11, 0.75f, false},
        {"the top just above it", 1, 1, 10.99f, 0.75f, true},
        {"a huge left margin", 1e30f, 1, 1, 0.75f, false},
        {"a huge negative right margin", 1, -1e30f, 1, 0.75f, false},
        {"an infinite margin", inf, 1, 1, 0.75f, false},
        {"a margin not a number", 1, nan, 1, 0.75f, false},
        {"a top not a number", 1, 1, nan, 0.75f, false},
        {"a spacing not finite", 1, 1, 1, -inf, false},
        {"a negative spacing", 1, 1, 1, -0.5f, true},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.MarginLeft = c.left;
        doc.MarginRight = c.right;
        doc.MarginTop = c.top;
        doc.StaveSpace = c.stave;
        EXPECT_EQ(letter(doc).has_value(), c.fits) << c.name;
    }
}
