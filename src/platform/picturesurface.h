// A surface that keeps what is drawn on it as a list of operations and
// draws nothing yet. It measures text exactly as an image surface of the
// same units does, so the list drawn later onto such a surface gives the
// picture that drawing on it directly would have given.
#pragma once

#include "platform/paintersurface.h"
#include "platform/surfaceop.h"

#include <QImage>

class ImageSurface;

class PictureSurface : public KeepsOps<PainterSurface> {
  public:
    explicit PictureSurface(double unitsPerInch);

    // Draws the kept operations onto the image surface, in order.
    void paintOn(ImageSurface& target) const;

  protected:
    QPainter* beginPainting() override { return nullptr; }
    void endPainting() override {}
    const QPaintDevice* metricsDevice() const override { return &metrics_; }
    // A clear drops everything kept so far.
    void fillWhite() override { ops_.clear(); }

  private:
    QImage metrics_; // 1 x 1 at the units' DPI, as the image surface measures
};
