/*
 * Builds the measures and drawing options for the layout. Screen metrics are derived from a page
 * box's size, while the paper profile only switches the paper options on and sets heavier pens.
 */
#include "pages/pagemetrics.h"

#include "score/numericvalue.h"

namespace {
// Room kept below the last line of a page, by string count.
constexpr double PageFootSixStrings = 3140;
constexpr double PageFootOtherStrings = 2840;
} // namespace

double pageFullLimit(double pageHeight, int numStrings)
{
    // The string count picks the room kept at the foot: a 15840-twip page with six strings gives
    // 15840 - 3140 = 12700.
    return pageHeight - (numStrings == 6 ? PageFootSixStrings : PageFootOtherStrings);
}

Metrics screenMetrics(double boxWidth, double boxHeight, int numStrings)
{
    Metrics m;
    // A 12240-twip wide box gives rightEdge 11440, lineWidth 11040 and, by integer division by
    // nominalCell 100, 110 cells per line.
    m.rightEdge = roundHalfEven(boxWidth - 800);
    m.lineWidth = m.rightEdge - 400;
    m.cellsPerLine = m.lineWidth / m.nominalCell;
    m.pageFullLimit = pageFullLimit(boxHeight, numStrings);
    m.pageWidth = boxWidth;
    return m;
}

Profile screenProfile()
{
    return Profile{};
}

Profile paperProfile(int rowHeight, bool titleCentered)
{
    Profile p;
    p.fitChordText = true;
    p.twelveBeatsExtraCells = 2;
    p.firstLineExtraRows = 3;
    p.centredTitle = titleCentered;
    p.stringPen = 3;
    p.thickBarPen = 6;
    p.restBarPen = 15;
    p.beamPen = 3;
    p.dashRaise = rowHeight / 2;
    p.equalsRaise = rowHeight / 2;
    p.tieShorten = 0;
    p.tieCentreShift = 0;
    return p;
}
