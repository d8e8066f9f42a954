// The measure's marks on the staff box: bar lines, the road-map mark and the
// repeat bracket. The redraw draws them, and the mark commands draw a new
// mark straight onto the box with the same operations.
#pragma once

#include <QString>

class Surface;

// Rows of the marks above the staff (text tops, points).
inline constexpr int RemarkY = 4;
inline constexpr int MarkRowY = 12; // bracket label and road-map marks

// The bar lines of a header's BarCode, each from string 1 down to the lowest
// string; ends with draw width 1. The opening codes also draw the plain
// closing line at barX, except a repeat start without closingLine (the
// line the last redraw left there is not drawn again).
void drawBarLines(Surface& box, const QString& barCode, int barX, int numStrings,
                  bool closingLine = true);

// The road-map mark of a NavMark: a glyph of the font "Tab" at (12, 12),
// after which the font goes back to bodyFont, or its text on the mark row.
// Nothing for "" or an unknown code.
void drawRoadMapMark(Surface& box, const QString& navMark, const QString& bodyFont);

// The repeat bracket's two lines, from its foot up to the top row and along
// it to barX, in the current draw width.
void drawBracketLines(Surface& box, int barX);
