#include "platform/recordingsurface.h"

namespace {
QString num(double v)
{
    return QString::number(v, 'g', 6);
}
} // namespace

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
        return QStringLiteral("text %1,%2 %3 %4%5 '%6'")
            .arg(num(x1), num(y1), font, num(size), bold ? QStringLiteral(" b") : QString(), text);
    case Kind::Line:
    case Kind::Box:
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
    return {};
}

double RecordingSurface::textWidth(const QString& text) const
{
    return text.size() * fontSize() / 2 * unitsPerPoint_;
}

double RecordingSurface::textHeight() const
{
    return fontSize() * unitsPerPoint_;
}

bool RecordingSurface::fontAvailable(const QString& name) const
{
    return !missing_.contains(name.toLower());
}

SurfaceOp RecordingSurface::base(SurfaceOp::Kind kind) const
{
    SurfaceOp op;
    op.kind = kind;
    op.font = fontName();
    op.size = fontSize();
    op.bold = fontBold();
    op.width = drawWidth();
    op.mode = drawMode();
    op.style = drawStyle();
    return op;
}

void RecordingSurface::drawText(double x, double y, const QString& text)
{
    SurfaceOp op = base(SurfaceOp::Kind::Text);
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    ops_.push_back(op);
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2)
{
    SurfaceOp op = base(SurfaceOp::Kind::Line);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    ops_.push_back(op);
}

void RecordingSurface::drawBox(double x1, double y1, double x2, double y2)
{
    SurfaceOp op = base(SurfaceOp::Kind::Box);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    ops_.push_back(op);
}

void RecordingSurface::drawCircle(double cx, double cy, double r, double aspect, bool filled)
{
    SurfaceOp op = base(SurfaceOp::Kind::Circle);
    op.x1 = cx;
    op.y1 = cy;
    op.r = r;
    op.aspect = aspect;
    op.filled = filled;
    ops_.push_back(op);
}

void RecordingSurface::drawArc(double cx, double cy, double r, double start, double end,
                               double aspect)
{
    SurfaceOp op = base(SurfaceOp::Kind::Arc);
    op.x1 = cx;
    op.y1 = cy;
    op.r = r;
    op.start = start;
    op.end = end;
    op.aspect = aspect;
    ops_.push_back(op);
}

void RecordingSurface::fillWhite()
{
    ops_.push_back(base(SurfaceOp::Kind::Clear));
}

bool RecordingSurface::newPage()
{
    ops_.push_back(base(SurfaceOp::Kind::NewPage));
    moveTo(0, 0);
    return true;
}

bool RecordingSurface::endDoc()
{
    ops_.push_back(base(SurfaceOp::Kind::EndDoc));
    return true;
}

QStringList RecordingSurface::log() const
{
    QStringList out;
    for (const SurfaceOp& op : ops_)
        out << op.toString();
    return out;
}

QStringList RecordingSurface::texts() const
{
    QStringList out;
    for (const SurfaceOp& op : ops_)
        if (op.kind == SurfaceOp::Kind::Text)
            out << op.text;
    return out;
}
