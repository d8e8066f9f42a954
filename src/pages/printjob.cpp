#include "pages/printjob.h"

#include "pages/pagerun.h"
#include "pages/printmetrics.h"
#include "platform/surface.h"
#include "score/document.h"

namespace {
// The sheets of one job: all on the one printer surface, each new sheet
// opening with one empty line at its top left.
class PrinterPages : public PageTarget {
  public:
    explicit PrinterPages(Surface& printer) : printer_(printer) {}

    Surface* startPage(int index) override
    {
        if (index > 0) {
            // A failed page break is passed over; the job goes on.
            printer_.newPage();
            printer_.print(QStringLiteral(" "));
        }
        return &printer_;
    }

  private:
    Surface& printer_;
};
} // namespace

bool PrintScore(Document& doc, Surface& printer, const TextWidthFn& mainTextWidth)
{
    const float bodySize = printBodyFontSize(doc.BodyFontSize);
    const std::optional<Metrics> metrics =
        printerMetrics(doc, bodySize, printer.pageWidth(), printer.pageHeight());
    if (!metrics)
        return false;
    printer.setFillStyle(FillStyle::Solid);
    doc.BodyFontSize = bodySize;
    const PageStyle style(doc, *metrics, paperProfile(metrics->rowHeight, doc.TitleCentered),
                          mainTextWidth);
    PrinterPages sheets(printer);
    PageRun(doc, style).run(sheets);
    return true;
}
