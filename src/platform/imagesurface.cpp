#include "platform/imagesurface.h"

#include "platform/surfaceop.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double inchesPerMetre = 1 / 0.0254;

// The pixels Qt's aliased line one pixel wide covers when it is horizontal,
// ends given in units scaled by k: the row floor(y * k); with square caps
// the columns floor(x * k) of both ends, with flat caps those from the
// nearer end rounded up to the pixel before the farther end rounded up.
// Empty for a flat line too short to cover a pixel.
QRect pixelRow(double x1, double x2, double y, double k, Qt::PenCapStyle cap)
{
    const double half = cap == Qt::FlatCap ? 0.5 : 0;
    const int row = static_cast<int>(std::floor(y * k));
    const int first = static_cast<int>(std::floor(std::min(x1, x2) * k + half));
    int last = static_cast<int>(std::floor(std::max(x1, x2) * k + half));
    if (cap == Qt::FlatCap)
        --last;
    return {first, row, last - first + 1, 1};
}
} // namespace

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

void ImageSurface::drawLine(double x1, double y1, double x2, double y2)
{
    // Qt draws a long line one pixel wide many times slower on a grey image
    // than on a 32-bit one: a horizontal one is filled as its row of pixels,
    // in the same mode.
    const QRect row = pixelRow(x1, x2, y1, pixelsPerUnit_, Qt::FlatCap);
    if (y1 != y2 || drawWidth() > 1 || drawStyle() != DrawStyle::Solid || row.isEmpty()) {
        PainterSurface::drawLine(x1, y1, x2, y2);
        return;
    }
    QPainter* p = beginPainting();
    if (!p)
        return;
    preparePen(*p);
    Q_ASSERT(p->pen().capStyle() == Qt::FlatCap);
    p->save();
    p->resetTransform();
    p->fillRect(row, Qt::black);
    p->restore();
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
        // Horizontal lines as their rows of pixels, as drawLine does.
        for (const QLineF& l : fixedLines_) {
            if (l.y1() == l.y2())
                p.fillRect(pixelRow(l.x1(), l.x2(), l.y1(), k, pen.capStyle()), Qt::black);
            else
                p.drawLine(QLineF(l.p1() * k, l.p2() * k));
        }
    }
    if (changed_)
        changed_();
}
