// A surface that draws nothing and logs every operation with its
// coordinates and the font in force, with fixed text metrics: a character is
// half the font size wide and a text line is the font size high (both in
// points, times unitsPerPoint). Tests assert against the log.
#pragma once

#include "platform/surface.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

struct SurfaceOp {
    enum class Kind { Clear, Text, Line, Box, Circle, Arc, NewPage, EndDoc };
    Kind kind = Kind::Clear;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // text: x1,y1 its top-left corner
    double r = 0, start = 0, end = 0, aspect = 1;
    bool filled = false;
    QString text;
    QString font;
    double size = 0;
    bool bold = false;
    int width = 1;
    DrawMode mode = DrawMode::Normal;
    DrawStyle style = DrawStyle::Solid;

    // A compact readable form, e.g. "text 48,36 Arial 10 b '3'",
    // "line 60,30 60,58 w1", "circle 62,50 r1.5 a1 filled", "arc 70,42 r6 0.5..3 a0.5".
    QString toString() const;
};

class RecordingSurface : public Surface {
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

    const std::vector<SurfaceOp>& ops() const { return ops_; }
    // The log as strings, one per operation.
    QStringList log() const;
    // The texts printed, in order.
    QStringList texts() const;
    void clearLog() { ops_.clear(); }

  protected:
    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawBox(double x1, double y1, double x2, double y2) override;
    void drawCircle(double cx, double cy, double r, double aspect, bool filled) override;
    void drawArc(double cx, double cy, double r, double start, double end, double aspect) override;
    void fillWhite() override;
    bool fontAvailable(const QString& name) const override;

  private:
    SurfaceOp base(SurfaceOp::Kind kind) const;
    double unitsPerPoint_;
    double pageW_ = 0;
    double pageH_ = 0;
    QSet<QString> missing_;
    std::vector<SurfaceOp> ops_;
};
