// The printer's values of the layout metrics: the edges and the top from the
// margins, the row height and the nominal cell from the body size, the page
// from the printer's printable area.
#pragma once

#include "pages/pagemetrics.h"

#include <optional>

struct Document;

// The body size a print job uses: 8, 10 or 12 as it is, any other size 12.
float printBodyFontSize(float size);

// The printer's metrics for a printable area of the given size in twips and
// the body size the job uses. Nothing when the margins leave no room to
// print: a line narrower than one nominal cell, the left edge left of -360
// (a negative left margin), the right edge beyond the page, the top above
// the page or at or below its foot, or a margin or spacing that is not finite.
std::optional<Metrics> printerMetrics(const Document& doc, float bodySize, double pageWidth,
                                      double pageHeight);
