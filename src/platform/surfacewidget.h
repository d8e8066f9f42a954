// A widget that shows an image surface: the staff box and the page boxes.
// Its paint event only copies the backing image to the screen; everything
// on it is drawn by the program's own routines through surface().
#pragma once

#include "platform/imagesurface.h"

#include <QWidget>

class SurfaceWidget : public QWidget {
    Q_OBJECT
  public:
    SurfaceWidget(double unitsPerInch, QWidget* parent = nullptr);

    ImageSurface& surface() { return surface_; }
    const ImageSurface& surface() const { return surface_; }

    // Gives the widget the size in units at its logical DPI and creates its
    // white backing image.
    void createImage(double widthUnits, double heightUnits);
    // Pixels of a length in the surface's units, at the widget's logical DPI.
    int unitsToPixels(double units) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ImageSurface surface_;
};
