/*
 * Turns the document's margins, stave spacing and body size into printer layout metrics for a
 * printable area given in twips. Body sizes 8, 10 and 12 each have a row height and nominal cell
 * in the table; printBodyFontSize maps any other size to 12, so a size it returns always finds a
 * row. printerMetrics checks the margins, the edges, the line width and the top before it fills in
 * Metrics, and gives nothing when any check fails.
 */
#include "pages/printmetrics.h"

#include "platform/surface.h"
#include "score/document.h"

#include <climits>
#include <cmath>

namespace {
// Row height and nominal cell by body size.
struct BodyRows {
    float size;
    int rowHeight;
    int nominalCell;
};
constexpr BodyRows BodyRowsTable[] = {{8, 140, 80}, {10, 165, 100}, {12, 185, 120}};
constexpr float ForcedBodySize = 12;

// The left edge stands a quarter inch left of the left margin.
constexpr double LeftEdgeShift = 360;
constexpr int FirstColumnIndent = 120;

// An exact float match: 10.5 finds no row.
const BodyRows* bodyRows(float size)
{
    for (const BodyRows& row : BodyRowsTable)
        if (row.size == size)
            return &row;
    return nullptr;
}

bool fitsInt(double v)
{
    // Guards the int conversions below against overflow and NaN.
    return std::isfinite(v) && v >= INT_MIN && v <= INT_MAX;
}
} // namespace

float printBodyFontSize(float size)
{
    return bodyRows(size) ? size : ForcedBodySize;
}

std::optional<Metrics> printerMetrics(const Document& doc, float bodySize, double pageWidth,
                                      double pageHeight)
{
    const BodyRows* rows = bodyRows(bodySize);
    if (!rows)
        return std::nullopt;
    if (!std::isfinite(doc.MarginLeft) || !std::isfinite(doc.MarginRight) ||
        !std::isfinite(doc.MarginTop) || !std::isfinite(doc.StaveSpace))
        return std::nullopt;
    // The edges are checked before rounding, so that a page of a fractional
    // width still prints with no right margin.
    const double leftExact = double(doc.MarginLeft) * TwipsPerInch - LeftEdgeShift;
    const double rightExact = pageWidth - double(doc.MarginRight) * TwipsPerInch;
    // Given the shift, the first test fails only for a negative left margin and the second only
    // for a negative right margin.
    if (leftExact < -LeftEdgeShift || rightExact > pageWidth)
        return std::nullopt;
    const double left = std::nearbyint(leftExact);
    const double right = std::nearbyint(rightExact);
    const double top = double(doc.MarginTop) * TwipsPerInch;
    if (!fitsInt(left) || !fitsInt(right) || !fitsInt(right - left) || !std::isfinite(pageHeight))
        return std::nullopt;
    // The line must hold at least one nominal cell: at body size 10 that is 100 twips.
    if (right - left < rows->nominalCell)
        return std::nullopt;
    // The top margin must fall on the page; a top equal to the page height is already off it.
    if (top < 0 || top >= pageHeight)
        return std::nullopt;

    Metrics m;
    m.leftEdge = int(left);
    m.rightEdge = int(right);
    m.lineWidth = m.rightEdge - m.leftEdge;
    m.firstColumnX = m.leftEdge + FirstColumnIndent;
    m.top = top;
    m.rowHeight = rows->rowHeight;
    m.nominalCell = rows->nominalCell;
    m.cellsPerLine = m.lineWidth / m.nominalCell;
    m.staffGap = double(doc.StaveSpace) * TwipsPerInch;
    m.pageFullLimit = pageFullLimit(pageHeight, doc.NumStrings);
    m.pageWidth = pageWidth;
    return m;
}
