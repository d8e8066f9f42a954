// A surface that draws nothing and logs every operation with its
// coordinates and the font in force, with fixed text metrics: a character is
// half the font size wide and a text line is the font size high (both in
// points, times unitsPerPoint). Tests assert against the log.
#pragma once

#include "platform/surfaceop.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class RecordingSurface : public KeepsOps<Surface> {
  public:
    explicit RecordingSurface(double unitsPerPoint = 1.0) : unitsPerPoint_(unitsPerPoint) {}

    double textWidth(const QString& text) const override;
    double textHeight() const override;

    // Faces reported unavailable (all others are available).
    void setMissingFonts(const QSet<QString>& lowerCaseNames) { missing_ = lowerCaseNames; }
    // A printer-like page size; zero (the default) for screen surfaces.
    void setPageSize(double width, double height)
    {
        pageW_ = width;
        pageH_ = height;
    }
    double pageWidth() const override { return pageW_; }
    double pageHeight() const override { return pageH_; }
    bool newPage() override;
    bool endDoc() override;

    // The log as strings, one per operation.
    QStringList log() const;
    // The texts printed, in order.
    QStringList texts() const;
    void clearLog() { ops_.clear(); }

  protected:
    void fillWhite() override;
    bool fontAvailable(const QString& name) const override;

  private:
    double unitsPerPoint_;
    double pageW_ = 0;
    double pageH_ = 0;
    QSet<QString> missing_;
};
