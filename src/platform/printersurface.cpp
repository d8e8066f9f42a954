#include "platform/printersurface.h"

#include "platform/imagesurface.h"

#include <QPrinter>

namespace {
constexpr double twipsPerPoint = 20;
}

PrinterSurface::PrinterSurface(QPrinter& printer)
    : PainterSurface(printer.resolution() / TwipsPerInch, false), printer_(printer)
{
    printer_.setFullPage(false);
    if (painter_.begin(&printer_))
        PrinterSurface::setBackgroundMode(BackgroundMode::Transparent);
}

PrinterSurface::~PrinterSurface()
{
    if (painter_.isActive())
        painter_.end();
}

QSizeF printableSizeTwips(const QPrinter& printer)
{
    return printer.pageLayout().paintRect(QPageLayout::Point).size() * twipsPerPoint;
}

double PrinterSurface::pageWidth() const
{
    return printableSizeTwips(printer_).width();
}

double PrinterSurface::pageHeight() const
{
    return printableSizeTwips(printer_).height();
}

bool PrinterSurface::newPage()
{
    if (!painter_.isActive() || !printer_.newPage())
        return false;
    moveTo(0, 0);
    return true;
}

bool PrinterSurface::endDoc()
{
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
    return &printer_;
}

double PrinterSurface::unitsPerMetricsPixel() const
{
    return TwipsPerInch / printer_.resolution();
}

void PrinterSurface::fillWhite()
{
    // Paper starts white; a clear only matters on screen.
}
