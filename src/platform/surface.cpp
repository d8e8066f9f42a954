/*
 * Keeps the surface's position, font and pen state and forwards drawing to the realisation's
 * hooks, which only put pixels down. replay draws recorded operations after first restoring the
 * font and pen they were recorded with. The static helpers give realisations the ellipse radii and
 * arc span that the circle and arc arguments stand for.
 */
#include "platform/surface.h"

#include "platform/surfaceop.h"

#include <numbers>

void Surface::clear()
{
    // Only the image and position are reset; the font and pen settings stay.
    fillWhite();
    x_ = 0;
    y_ = 0;
}

void Surface::print(const QString& text)
{
    drawText(x_, y_, text);
    x_ = 0;
    // Starting at y 10 with a text height of 12, the next print lands at (0, 22).
    y_ += textHeight();
}

void Surface::printContinue(const QString& text)
{
    drawText(x_, y_, text);
    // y stays where it is, so at x 5 a text 20 wide leaves x at 25.
    x_ += textWidth(text);
}

QString Surface::numberText(int n)
{
    // 7 gives " 7", 0 gives " 0" and -7 gives "-7", so numbers with the same digit count line up.
    return n >= 0 ? u' ' + QString::number(n) : QString::number(n);
}

bool Surface::setFontName(const QString& name)
{
    // On failure neither fontName_ nor the realisation changes.
    if (!fontAvailable(name))
        return false;
    fontName_ = name;
    // The field is set before the hook, so the realisation sees the new face.
    fontChanged();
    return true;
}

void Surface::setFontSize(double points)
{
    // No comparison is made here: the hook runs even for an unchanged size, which is why replay
    // compares first.
    fontSize_ = points;
    fontChanged();
}

void Surface::setFontBold(bool bold)
{
    bold_ = bold;
    fontChanged();
}

void Surface::line(double x1, double y1, double x2, double y2)
{
    drawLine(x1, y1, x2, y2);
    x_ = x2;
    y_ = y2;
}

void Surface::box(double x1, double y1, double x2, double y2)
{
    drawBox(x1, y1, x2, y2);
    x_ = x2;
    y_ = y2;
}

void Surface::ellipseRadii(double r, double aspect, double& rx, double& ry)
{
    rx = r;
    ry = r;
    // The radius only shrinks. For r 10: aspect 0.5 gives rx 10, ry 5; aspect 2 gives rx 5, ry 10;
    // aspect 1 gives both 10.
    if (aspect < 1)
        ry = r * aspect;
    else if (aspect > 1)
        rx = r / aspect;
}

double Surface::arcSpan(double start, double end)
{
    double span = end - start;
    // Start 5 and end 1 give -4 + 2π ≈ 2.28. Equal angles give 0, not a full circle.
    if (span < 0)
        span += 2 * std::numbers::pi;
    return span;
}

void Surface::circle(double cx, double cy, double r, double aspect)
{
    // Fill comes from the fill style at call time. Unlike line and box, the current position is
    // left alone.
    if (r > 0)
        drawCircle(cx, cy, r, aspect, fillStyle_ == FillStyle::Solid);
}

void Surface::arc(double cx, double cy, double r, double start, double end, double aspect)
{
    if (r > 0)
        drawArc(cx, cy, r, start, end, aspect);
}

void Surface::replay(const SurfaceOp& op)
{
    using Kind = SurfaceOp::Kind;
    // If the recorded face is unavailable, setFontName keeps the previous one and the text is
    // drawn in it. The recorded font stays in force afterwards.
    if (op.kind == Kind::Text) {
        // A face change asks the font database: only when it changes.
        if (op.font != fontName_)
            setFontName(op.font);
        if (op.size != fontSize_)
            setFontSize(op.size);
        if (op.bold != bold_)
            setFontBold(op.bold);
        drawText(op.x1, op.y1, op.text);
        return;
    }
    // The pen fields are set directly and remain after replay. The fill style is not touched,
    // since circles carry op.filled.
    drawWidth_ = op.width;
    drawMode_ = op.mode;
    drawStyle_ = op.style;
    switch (op.kind) {
    case Kind::Line:
        drawLine(op.x1, op.y1, op.x2, op.y2);
        break;
    case Kind::Box:
        drawBox(op.x1, op.y1, op.x2, op.y2);
        break;
    case Kind::Circle:
        drawCircle(op.x1, op.y1, op.r, op.aspect, op.filled);
        break;
    case Kind::Arc:
        drawArc(op.x1, op.y1, op.r, op.start, op.end, op.aspect);
        break;
    // Clear, NewPage and EndDoc draw nothing here, though the pen fields above were already set
    // from them.
    default:
        break;
    }
}
