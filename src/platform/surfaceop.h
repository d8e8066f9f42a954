// One drawing operation of a surface as a record: what was drawn, where, and
// the font, pen width, mode and style in force. The recording surface of
// the tests logs them; a picture surface keeps them to draw them later.
#pragma once

#include "platform/surface.h"

#include <QString>
#include <vector>

struct SurfaceOp {
    enum class Kind { Clear, Text, Line, Box, Circle, Arc, NewPage, EndDoc };
    Kind kind = Kind::Clear;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // text: x1,y1 its top-left corner
    double r = 0, start = 0, end = 0, aspect = 1;
    bool filled = false;
    QString text{};
    QString font{};
    double size = 0;
    bool bold = false;
    int width = 1;
    DrawMode mode = DrawMode::Normal;
    DrawStyle style = DrawStyle::Solid;

    // The operation with the surface's current font, pen and mode.
    SurfaceOp inStateOf(const Surface& s) const;

    // A compact readable form, e.g. "text 48,36 Arial 10 b '3'",
    // "line 60,30 60,58 w1", "circle 62,50 r1.5 a1 filled", "arc 70,42 r6 0.5..3 a0.5".
    QString toString() const;
};

// A surface that keeps its drawing operations as records instead of drawing.
template <class Base> class KeepsOps : public Base {
  public:
    using Base::Base;
    const std::vector<SurfaceOp>& ops() const { return ops_; }

  protected:
    using Kind = SurfaceOp::Kind;
    void drawText(double x, double y, const QString& text) override
    {
        keep({.kind = Kind::Text, .x1 = x, .y1 = y, .text = text});
    }
    void drawLine(double x1, double y1, double x2, double y2) override
    {
        keep({.kind = Kind::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2});
    }
    void drawBox(double x1, double y1, double x2, double y2) override
    {
        keep({.kind = Kind::Box, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2});
    }
    void drawCircle(double cx, double cy, double r, double aspect, bool filled) override
    {
        keep(
            {.kind = Kind::Circle, .x1 = cx, .y1 = cy, .r = r, .aspect = aspect, .filled = filled});
    }
    void drawArc(double cx, double cy, double r, double start, double end, double aspect) override
    {
        keep({.kind = Kind::Arc,
              .x1 = cx,
              .y1 = cy,
              .r = r,
              .start = start,
              .end = end,
              .aspect = aspect});
    }
    void keep(const SurfaceOp& op) { ops_.push_back(op.inStateOf(*this)); }

    std::vector<SurfaceOp> ops_;
};
