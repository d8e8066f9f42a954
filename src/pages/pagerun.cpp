/*
 * Drives one layout run across the pages a target hands out. The title block goes on page 0. Then
 * each pass lays out a line, places it below the previous one, draws the staff and columns, and
 * finishes it. The page counter, the lowest point drawn and the column state carry from line to
 * line.
 */
#include "pages/pagerun.h"

#include "platform/surface.h"
#include "score/document.h"

PageRun::PageRun(const Document& doc, const PageStyle& style)
    : doc_(doc), style_(style), layout_(doc, style.metrics, style.profile), staff_(doc, style),
      columns_(style)
{
}

PageRunResult PageRun::run(PageTarget& target)
{
    PageRunResult result;
    Surface* page = target.startPage(0);
    if (!page) {
        result.complete = false;
        return result;
    }
    const Metrics& m = style_.metrics;
    double lineTop = staff_.drawTitleBlock(*page);
    style_.setBodyFont(*page);
    page->setBackgroundMode(BackgroundMode::Transparent);

    layout_.startRun();
    ColumnRunState state;
    double lowest = 0;
    int index = 1;
    // layOut moves index past the entries it placed, so the loop ends once the whole score is
    // used.
    while (index < doc_.LastEntry) {
        // Each line starts drawing in transparent mode, whatever the previous line's drawing left
        // set.
        page->setBackgroundMode(BackgroundMode::Transparent);
        const LaidOutLine line = layout_.layOut(index);
        const LineRows rows = layout_.place(line, lineTop);
        staff_.drawLine(*page, layout_.buf(), line, rows);
        columns_.drawColumns(*page, layout_.buf(), line, rows, state, lowest);
        ++result.linesDrawn;
        // This runs after the line is drawn, with index already past its entries.
        layout_.finish(index);

        // lowest comes from the column drawing, so the next line starts staffGap below the lowest
        // point of this one.
        lineTop = lowest + m.staffGap;
        // A new page only when another line follows it.
        if (lineTop > m.pageFullLimit && index < doc_.LastEntry) {
            // If the target has no more pages, the run stops with complete false. lastPage stays
            // at the last page that was drawn on.
            page = target.startPage(result.lastPage + 1);
            if (!page) {
                result.complete = false;
                break;
            }
            ++result.lastPage;
            lowest = 0;
            lineTop = m.top;
            // A fresh surface does not keep the previous page's font or mode, so both are set
            // again.
            style_.setBodyFont(*page);
            page->setBackgroundMode(BackgroundMode::Transparent);
        }
    }
    return result;
}
