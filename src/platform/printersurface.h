// A surface on a QPrinter, or on a QPdfWriter for a PDF file, in twips.
// One painter stays active from the start of the job to the end of the
// document; twips become device pixels by resolution / 1440 with no world
// scaling, so pen widths stay in device pixels. The inverting draw mode is
// never used here and draws normally.
#pragma once

#include "platform/paintersurface.h"

#include <QPainter>
#include <QSizeF>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

// The printable area of the printer's page in twips, known before a job
// begins: the page a job draws on, with its origin at the area's corner.
QSizeF printableSizeTwips(const QPagedPaintDevice& printer);

class PrinterSurface : public PainterSurface {
  public:
    // Starts the job on the printer (full-page mode off: the origin is the
    // corner of the printable area). Check isActive().
    explicit PrinterSurface(QPrinter& printer);
    // The same on a PDF writer, at its resolution and with its page layout.
    explicit PrinterSurface(QPdfWriter& pdf);
    ~PrinterSurface() override;

    bool isActive() const { return painter_.isActive(); }

    double pageWidth() const override;
    double pageHeight() const override;
    bool newPage() override;
    bool endDoc() override;
    void setBackgroundMode(BackgroundMode mode) override;

  protected:
    QPainter* beginPainting() override { return painter_.isActive() ? &painter_ : nullptr; }
    void endPainting() override {}
    const QPaintDevice* metricsDevice() const override;
    double unitsPerMetricsPixel() const override;
    void fillWhite() override;

  private:
    PrinterSurface(QPagedPaintDevice& device, int resolution);

    QPagedPaintDevice& device_;
    int resolution_; // device pixels per inch
    QPainter painter_;
};
