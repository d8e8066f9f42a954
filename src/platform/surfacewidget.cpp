#include "platform/surfacewidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

SurfaceWidget::SurfaceWidget(double unitsPerInch, QWidget* parent)
    : QWidget(parent), surface_(unitsPerInch)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.setChangedCallback([this] { update(); });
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
    QPainter p(this);
    if (!surface_.hasImage()) {
        p.fillRect(event->rect(), Qt::white);
        return;
    }
    p.drawImage(QRectF(0, 0, surface_.image().width() / devicePixelRatioF(),
                       surface_.image().height() / devicePixelRatioF()),
                surface_.image());
}
