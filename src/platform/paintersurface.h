// The part of the image and printer surfaces that puts pixels down with a
// QPainter: the pen for the draw width, mode and style, text by its top, and
// circles and arcs with an aspect.
#pragma once

#include "platform/surface.h"

#include <QFont>

class QPainter;
class QPaintDevice;

class PainterSurface : public Surface {
  public:
    double textWidth(const QString& text) const override;
    double textHeight() const override;
    // The font in force, with its installed family.
    const QFont& currentFont() const { return font_; }

  protected:
    // devicePerUnit multiplies the caller's coordinates before they reach
    // the painter; rasterOps says whether the device can invert pixels.
    PainterSurface(double devicePerUnit, bool rasterOps);

    // The painter for one drawing operation, or nullptr when there is
    // nothing to draw on; endPainting follows every non-null begin.
    virtual QPainter* beginPainting() = 0;
    virtual void endPainting() = 0;
    // The device whose metrics give text sizes, and the units of one of its
    // pixels.
    virtual const QPaintDevice* metricsDevice() const = 0;
    virtual double unitsPerMetricsPixel() const { return 1.0; }

    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawBox(double x1, double y1, double x2, double y2) override;
    void drawCircle(double cx, double cy, double r, double aspect, bool filled) override;
    void drawArc(double cx, double cy, double r, double start, double end, double aspect) override;
    bool fontAvailable(const QString& name) const override;
    void fontChanged() override;
    // Sets the pen and composition for a shape in the current draw state.
    void preparePen(QPainter& p) const;

  private:
    // Runs draw with a painter set up by preparePen, when there is one.
    template <class Draw> void drawShape(Draw draw);

    const double k_;
    bool rasterOps_;
    QFont font_;
};
