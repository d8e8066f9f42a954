#include "platform/imagesurface.h"

#include "platform/surfaceop.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double inchesPerMetre = 1 / 0.0254;
}

QImage imageAtDpi(int w, int h, double dpi, QImage::Format format)
{
    QImage image(std::max(w, 1), std::max(h, 1), format);
    const int dpm = static_cast<int>(std::nearbyint(dpi * inchesPerMetre));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

ImageSurface::ImageSurface(double unitsPerInch)
    : PainterSurface(1.0, true), unitsPerInch_(unitsPerInch),
      metrics_(imageAtDpi(1, 1, unitsPerInch))
{
}

void ImageSurface::create(double widthUnits, double heightUnits, double logicalDpi,
                          double devicePixelRatio)
{
    pixelsPerUnit_ = logicalDpi * devicePixelRatio / unitsPerInch_;
    const QSize size =
        pixelSize(widthUnits, heightUnits, unitsPerInch_, logicalDpi, devicePixelRatio);
    image_ = imageAtDpi(size.width(), size.height(), unitsPerInch_, format_);
    fillWhite();
}

QSize ImageSurface::pixelSize(double widthUnits, double heightUnits, double unitsPerInch,
                              double logicalDpi, double devicePixelRatio)
{
    const double pixelsPerUnit = logicalDpi * devicePixelRatio / unitsPerInch;
    // imageAtDpi makes at least one pixel each way.
    return {std::max(1, static_cast<int>(std::ceil(widthUnits * pixelsPerUnit))),
            std::max(1, static_cast<int>(std::ceil(heightUnits * pixelsPerUnit)))};
}

void ImageSurface::replayAll(const std::vector<SurfaceOp>& ops)
{
    holdPainter_ = true;
    for (const SurfaceOp& op : ops)
        replay(op);
    holdPainter_ = false;
    if (painter_)
        endPainting();
}

QPainter* ImageSurface::beginPainting()
{
    if (image_.isNull())
        return nullptr;
    // Every operation sets the pen, brush, mode and font it uses, so a held
    // painter serves the next one as it is.
    if (holdPainter_ && painter_)
        return &*painter_;
    painter_.emplace(&image_);
    painter_->scale(pixelsPerUnit_, pixelsPerUnit_);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    return &*painter_;
}

void ImageSurface::endPainting()
{
    if (holdPainter_)
        return;
    // The painter never stays open across the event loop: the widget reads
    // the image when it paints.
    painter_.reset();
    if (changed_)
        changed_();
}

void ImageSurface::fillWhite()
{
    if (image_.isNull())
        return;
    image_.fill(Qt::white);
    if (!fixedLines_.empty()) {
        QPainter p(&image_);
        const double k = pixelsPerUnit_;
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        pen.setWidth(1);
        p.setPen(pen);
        for (const QLineF& l : fixedLines_) {
            if (l.y1() != l.y2()) {
                p.drawLine(QLineF(l.p1() * k, l.p2() * k));
                continue;
            }
            // A horizontal line is the row of pixels an aliased one-pixel
            // line covers, filled as a rectangle: the line rasterizer is
            // many times slower on a grey image.
            const int row = static_cast<int>(std::floor(l.y1() * k));
            const int first = static_cast<int>(std::floor(std::min(l.x1(), l.x2()) * k));
            const int last = static_cast<int>(std::floor(std::max(l.x1(), l.x2()) * k));
            p.fillRect(QRect(first, row, last - first + 1, 1), Qt::black);
        }
    }
    if (changed_)
        changed_();
}
