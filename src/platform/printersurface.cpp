/*
 * Draws onto a printer or PDF writer through one painter, which the constructor begins and endDoc
 * or the destructor ends. Twips are scaled to device pixels by the resolution over twips per inch,
 * and text is measured on the paged device itself.
 */
#include "platform/printersurface.h"

#include "platform/imagesurface.h"

#include <QPdfWriter>
#include <QPrinter>

namespace {
// 1440 twips per inch over 72 points per inch.
constexpr double twipsPerPoint = 20;
}

PrinterSurface::PrinterSurface(QPagedPaintDevice& device, int resolution)
    : PainterSurface(resolution / TwipsPerInch, false), device_(device), resolution_(resolution)
{
}

PrinterSurface::PrinterSurface(QPrinter& printer) : PrinterSurface(printer, printer.resolution())
{
    printer.setFullPage(false);
    // The background mode is set only on a painter that began; a failed start leaves isActive()
    // false.
    if (painter_.begin(&printer))
        PrinterSurface::setBackgroundMode(BackgroundMode::Transparent);
}

PrinterSurface::PrinterSurface(QPdfWriter& pdf) : PrinterSurface(pdf, pdf.resolution())
{
    QPageLayout layout = pdf.pageLayout();
    layout.setMode(QPageLayout::StandardMode); // as a printer out of full-page mode
    pdf.setPageLayout(layout);
    if (painter_.begin(&pdf))
        PrinterSurface::setBackgroundMode(BackgroundMode::Transparent);
}

PrinterSurface::~PrinterSurface()
{
    // Ends a job that endDoc did not end.
    if (painter_.isActive())
        painter_.end();
}

QSizeF printableSizeTwips(const QPagedPaintDevice& printer)
{
    // The paint rect in points times 20: a width of 595 points gives 11900 twips.
    return printer.pageLayout().paintRect(QPageLayout::Point).size() * twipsPerPoint;
}

double PrinterSurface::pageWidth() const
{
    return printableSizeTwips(device_).width();
}

double PrinterSurface::pageHeight() const
{
    return printableSizeTwips(device_).height();
}

bool PrinterSurface::newPage()
{
    if (!painter_.isActive() || !device_.newPage())
        return false;
    // Each new page starts drawing again from its origin.
    moveTo(0, 0);
    return true;
}

bool PrinterSurface::endDoc()
{
    // Short-circuits on an inactive painter, so a second endDoc returns false.
    return painter_.isActive() && painter_.end();
}

void PrinterSurface::setBackgroundMode(BackgroundMode mode)
{
    painter_.setBackground(Qt::white);
    painter_.setBackgroundMode(mode == BackgroundMode::Opaque ? Qt::OpaqueMode
                                                              : Qt::TransparentMode);
}

const QPaintDevice* PrinterSurface::metricsDevice() const
{
    return &device_;
}

double PrinterSurface::unitsPerMetricsPixel() const
{
    // The inverse of the device scale: 1440 / 600 = 2.4 twips per pixel at 600 dpi.
    return TwipsPerInch / resolution_;
}

void PrinterSurface::fillWhite()
{
    // Paper starts white; a clear only matters on screen.
}
