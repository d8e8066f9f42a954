/*
 * Draws text, lines, boxes, ellipses and arcs with the QPainter that beginPainting gives, scaling
 * every caller coordinate by k_ into device pixels. Text is measured on metricsDevice and
 * converted back into caller units. Every shape goes through drawShape, which sets the pen and
 * composition from the current draw state and draws nothing when there is no painter.
 */
#include "platform/paintersurface.h"

#include "platform/fontcatalogue.h"
#include "platform/longtext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <numbers>

namespace {
// About 57.30: an arc from 0 to pi / 2 radians becomes 0 to 90 degrees.
constexpr double degreesPerRadian = 180.0 / std::numbers::pi;
}

PainterSurface::PainterSurface(double devicePerUnit, bool rasterOps)
    : k_(devicePerUnit), rasterOps_(rasterOps)
{
    // The call is qualified because a virtual call in a constructor reaches only this class; it
    // fills font_ before anything is measured or drawn.
    PainterSurface::fontChanged();
}

double PainterSurface::textWidth(const QString& text) const
{
    // Measured in the metrics device's pixels, then turned into caller units by
    // unitsPerMetricsPixel.
    return textAdvance(QFontMetricsF(font_, metricsDevice()), text) * unitsPerMetricsPixel();
}

double PainterSurface::textHeight() const
{
    return QFontMetricsF(font_, metricsDevice()).height() * unitsPerMetricsPixel();
}

bool PainterSurface::fontAvailable(const QString& name) const
{
    return !availableFamily(name).isEmpty();
}

void PainterSurface::fontChanged()
{
    QString family = availableFamily(fontName());
    // Keeps the stored name when no installed family matches it.
    if (family.isEmpty())
        family = fontName();
    font_ = unhintedFont(family, fontSize(), fontBold());
}

void PainterSurface::preparePen(QPainter& p) const
{
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    // A cosmetic pen's width is in device pixels whatever the transform is; a width of 0 or below
    // draws 1 pixel.
    pen.setWidth(drawWidth() <= 0 ? 1 : drawWidth());
    pen.setStyle(drawStyle() == DrawStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Inverting: each pixel becomes NOT(source XOR destination); with the
    // black pen that inverts it, so drawing a shape twice restores the image.
    if (rasterOps_ && drawMode() == DrawMode::Invert)
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    else
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void PainterSurface::drawText(double x, double y, const QString& text)
{
    QPainter* p = beginPainting();
    if (!p)
        return;
    // Text ignores the draw mode.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setPen(Qt::black);
    p->setFont(font_);
    const QFontMetricsF fm(font_, p->device());
    // The caller gives the top of the text, but QPainter draws at the baseline, so the ascent is
    // added in device pixels.
    QPointF at(x * k_, y * k_ + fm.ascent());
    if (text.size() <= LongTextLength) {
        p->drawText(at, text);
    } else {
        // Of a long text, only what can fall on the device.
        const QRectF device(0, 0, p->device()->width(), p->device()->height());
        // The inverse transform maps the device rectangle back into the coordinates the text is
        // drawn in.
        const QRectF shown = p->transform().inverted().mapRect(device);
        const TextPart part = visiblePart(fm, text, at.x(), shown.left(), shown.right());
        // The visible slice is drawn from its own x, not from the start of the whole text.
        at.setX(part.x);
        p->drawText(at, part.text.toString());
    }
    endPainting();
}

template <class Draw> void PainterSurface::drawShape(Draw draw)
{
    QPainter* p = beginPainting();
    if (!p)
        return;
    preparePen(*p);
    draw(*p);
    endPainting();
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2)
{
    drawShape(
        [&](QPainter& p) { p.drawLine(QPointF(x1 * k_, y1 * k_), QPointF(x2 * k_, y2 * k_)); });
}

void PainterSurface::drawBox(double x1, double y1, double x2, double y2)
{
    drawShape([&](QPainter& p) {
        // normalized() lets the corners come in any order: (10, 10) to (0, 0) still gives a 10 by
        // 10 box before scaling.
        p.drawRect(QRectF(QPointF(x1 * k_, y1 * k_), QPointF(x2 * k_, y2 * k_)).normalized());
    });
}

void PainterSurface::drawCircle(double cx, double cy, double r, double aspect, bool filled)
{
    double rx = 0;
    double ry = 0;
    ellipseRadii(r, aspect, rx, ry);
    drawShape([&](QPainter& p) {
        if (filled)
            p.setBrush(Qt::black);
        p.drawEllipse(QPointF(cx * k_, cy * k_), rx * k_, ry * k_);
    });
}

void PainterSurface::drawArc(double cx, double cy, double r, double start, double end,
                             double aspect)
{
    double rx = 0;
    double ry = 0;
    ellipseRadii(r, aspect, rx, ry);
    const QRectF rect((cx - rx) * k_, (cy - ry) * k_, 2 * rx * k_, 2 * ry * k_);
    // Qt's angles, like the caller's, run counter-clockwise from 3 o'clock.
    const double startDeg = start * degreesPerRadian;
    QPainterPath path;
    // Moves to the arc's start so that arcTo adds no line from the path's previous point.
    path.arcMoveTo(rect, startDeg);
    path.arcTo(rect, startDeg, arcSpan(start, end) * degreesPerRadian);
    drawShape([&](QPainter& p) { p.drawPath(path); });
}
