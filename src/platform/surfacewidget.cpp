#include "platform/surfacewidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

SurfaceWidget::SurfaceWidget(double unitsPerInch, QWidget* parent)
    : QWidget(parent), surface_(unitsPerInch)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A change within a known area alone repaints that area, at once: a
    // blink then takes one pass of the event loop, not a second one for the
    // paint. While a change of the whole image waits to be painted, the
    // area joins that paint instead of forcing it out at once (a repaint
    // paints all that waits): keys handled in one pass of the event loop,
    // their edits and the cursor drawn after each, then reach the screen in
    // one paint, not one paint a key.
    surface_.setChangedCallback([this] {
        if (updateArea_ && !updatePending_) {
            repaint(*updateArea_);
        } else {
            updatePending_ = true;
            update();
        }
    });
}

void SurfaceWidget::drawWithin(const QRectF& area, const std::function<void()>& draw)
{
    // Units to the widget's pixels, widened to whole pixels and by one more
    // for the rounding of the painter.
    const double k = logicalDpiX() / surface_.unitsPerInch();
    updateArea_ = QRectF(area.x() * k, area.y() * k, area.width() * k, area.height() * k)
                      .toAlignedRect()
                      .adjusted(-1, -1, 1, 1);
    draw();
    updateArea_.reset();
}

int SurfaceWidget::unitsToPixels(double units) const
{
    return static_cast<int>(std::ceil(units * logicalDpiX() / surface_.unitsPerInch()));
}

void SurfaceWidget::createImage(double widthUnits, double heightUnits)
{
    resize(unitsToPixels(widthUnits), unitsToPixels(heightUnits));
    surface_.create(widthUnits, heightUnits, logicalDpiX(), devicePixelRatioF());
}

void SurfaceWidget::paintEvent(QPaintEvent* event)
{
    // Qt paints all that waits for the widget at once.
    updatePending_ = false;
    QPainter p(this);
    if (!surface_.hasImage()) {
        p.fillRect(event->rect(), Qt::white);
        return;
    }
    p.drawImage(QRectF(0, 0, surface_.image().width() / devicePixelRatioF(),
                       surface_.image().height() / devicePixelRatioF()),
                surface_.image());
}
