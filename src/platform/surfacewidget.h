// A widget that shows an image surface: the staff box and the page boxes.
// Its paint event only copies the backing image to the screen; everything
// on it is drawn by the program's own routines through surface().
#pragma once

#include "platform/imagesurface.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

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
    // Runs draw, which changes the image inside area (units) alone: the
    // widget repaints that area at once instead of all of itself later (the
    // staff box's cursor blink), or with the rest of the image when a change
    // of it is still to be painted.
    void drawWithin(const QRectF& area, const std::function<void()>& draw);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ImageSurface surface_;
    // An update of the whole widget was asked for and not painted yet: a
    // change within an area then waits for that paint too.
    bool updatePending_ = false;
    // While drawWithin runs: the widget's rectangle that holds its area.
    std::optional<QRect> updateArea_;
};
