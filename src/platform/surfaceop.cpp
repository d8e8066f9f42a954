/*
 * Builds operation records in a surface's current state and renders them as short text for test
 * logs.
 */
#include "platform/surfaceop.h"

namespace {
QString num(double v)
{
    // Six significant digits: 62.0 prints "62", 3.14159265 prints "3.14159", and 1234567 prints
    // "1.23457e+06".
    return QString::number(v, 'g', 6);
}
} // namespace

SurfaceOp SurfaceOp::inStateOf(const Surface& s) const
{
    // The geometry and filled come from this record; only the font and pen fields are overwritten.
    // The fill style is not captured.
    SurfaceOp op = *this;
    op.font = s.fontName();
    op.size = s.fontSize();
    op.bold = s.fontBold();
    op.width = s.drawWidth();
    op.mode = s.drawMode();
    op.style = s.drawStyle();
    return op;
}

QString SurfaceOp::toString() const
{
    switch (kind) {
    case Kind::Clear:
        return QStringLiteral("clear");
    case Kind::NewPage:
        return QStringLiteral("newpage");
    case Kind::EndDoc:
        return QStringLiteral("enddoc");
    case Kind::Text:
        // Bold Arial 10 at (48, 36) with text 3 gives "text 48,36 Arial 10 b '3'"; without bold
        // the " b" is absent.
        return QStringLiteral("text %1,%2 %3 %4%5 '%6'")
            .arg(num(x1), num(y1), font, num(size), bold ? QStringLiteral(" b") : QString(), text);
    case Kind::Line:
    case Kind::Box:
        // Line and box share one format and differ only in the leading word. " inv" and " dot"
        // appear only for the non-default mode and style.
        return QStringLiteral("%1 %2,%3 %4,%5 w%6%7%8")
            .arg(kind == Kind::Line ? QStringLiteral("line") : QStringLiteral("box"), num(x1),
                 num(y1), num(x2), num(y2), QString::number(width),
                 mode == DrawMode::Invert ? QStringLiteral(" inv") : QString(),
                 style == DrawStyle::Dotted ? QStringLiteral(" dot") : QString());
    case Kind::Circle:
        return QStringLiteral("circle %1,%2 r%3 a%4%5")
            .arg(num(x1), num(y1), num(r), num(aspect),
                 filled ? QStringLiteral(" filled") : QString());
    case Kind::Arc:
        return QStringLiteral("arc %1,%2 r%3 %4..%5 a%6")
            .arg(num(x1), num(y1), num(r), num(start), num(end), num(aspect));
    }
    // Reached only for a value outside the enumerated kinds.
    return {};
}
