// One print job: the whole score on a printer surface that has begun, with
// the printer's metrics and the paper profile of the page layout. A new
// sheet begins whenever the next line would start below the page-full
// limit; only the first sheet carries the title block.
#pragma once

#include "pages/pagestyle.h"

struct Document;
class Surface;

// Prints the title block and every line of the score, page after page, and
// leaves the document open for its end. A body size other than 8, 10 or 12
// becomes 12 in the document first, for the rest of the run. Returns false,
// drawing and changing nothing, when the margins leave no room to print.
bool PrintScore(Document& doc, Surface& printer, const TextWidthFn& mainTextWidth);
