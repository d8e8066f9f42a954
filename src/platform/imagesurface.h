// A surface backed by a QImage: the staff box (72 units to the inch, so one
// unit is one point) and the page boxes (1440, twips). The image has the
// widget's size in device pixels; its dots per metre make its logical DPI
// equal the units per inch, so fonts set in points come out in units, and
// the painter is scaled by the widget's pixels per unit.
#pragma once

#include "platform/paintersurface.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <functional>
#include <optional>
#include <vector>

struct SurfaceOp;

// A white image whose logical DPI is dpi.
QImage imageAtDpi(int width, int height, double dpi, QImage::Format format = QImage::Format_RGB32);

class ImageSurface : public PainterSurface {
  public:
    explicit ImageSurface(double unitsPerInch);

    // The format of the images create() makes: 32-bit RGB unless set. A
    // surface that holds only black, white and grey (the staff box) keeps
    // one byte a pixel in Format_Grayscale8, where inverting works as well.
    void setImageFormat(QImage::Format format) { format_ = format; }

    // Creates the white backing image for a widget of the given size in
    // units, at the widget's logical DPI and device pixel ratio. Until then
    // drawing does nothing.
    void create(double widthUnits, double heightUnits, double logicalDpi,
                double devicePixelRatio = 1.0);
    // The image size that create() makes for those arguments.
    static QSize pixelSize(double widthUnits, double heightUnits, double unitsPerInch,
                           double logicalDpi, double devicePixelRatio = 1.0);
    bool hasImage() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }
    double unitsPerInch() const { return unitsPerInch_; }
    double pixelsPerUnit() const { return pixelsPerUnit_; }

    // Replays recorded operations in order with one painter, which stays
    // open from the first to the last.
    void replayAll(const std::vector<SurfaceOp>& ops);

    // Called after every change of the image (the widget's update()).
    void setChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }
    // Lines in units that belong to the surface (the staff box's string
    // lines): black, one device pixel wide, drawn again by every clear.
    void setFixedLines(std::vector<QLineF> lines) { fixedLines_ = std::move(lines); }

  protected:
    void drawLine(double x1, double y1, double x2, double y2) override;
    QPainter* beginPainting() override;
    void endPainting() override;
    const QPaintDevice* metricsDevice() const override { return &metrics_; }
    void fillWhite() override;

  private:
    double unitsPerInch_;
    double pixelsPerUnit_ = 1.0;
    QImage::Format format_ = QImage::Format_RGB32;
    bool holdPainter_ = false;
    QImage image_;
    QImage metrics_; // 1 x 1 at the same DPI, for text sizes before the image exists
    std::optional<QPainter> painter_;
    std::function<void()> changed_;
    std::vector<QLineF> fixedLines_;
};
