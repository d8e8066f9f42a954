// One run of the page layout: the title block, then the score cut into
// lines, each drawn where it falls, with a new page whenever the next line
// would start below the page-full limit. The caller supplies the pages.
#pragma once

#include "pages/columnrenderer.h"
#include "pages/linelayout.h"
#include "pages/pagestyle.h"
#include "pages/staffrenderer.h"

// The pages a run draws on: page boxes on screen, sheets on the printer.
class PageTarget {
  public:
    virtual ~PageTarget() = default;
    // The surface of page `index` (0 first, then 1, 2, ... as the run needs
    // them), ready to draw on; nullptr when there is no such page, which
    // ends the run.
    virtual Surface* startPage(int index) = 0;
};

struct PageRunResult {
    int lastPage = 0; // index of the last page drawn on
    int linesDrawn = 0;
    bool complete = true; // false when the pages ran out before the score did
};

class PageRun {
  public:
    PageRun(const Document& doc, const PageStyle& style);

    PageRunResult run(PageTarget& target);

  private:
    const Document& doc_;
    const PageStyle& style_;
    LineLayout layout_;
    StaffRenderer staff_;
    ColumnRenderer columns_;
};
