/*
 * Gives the recording surface fixed text metrics from the font size and reads its kept operations
 * back in order, as strings or as printed texts.
 */
#include "platform/recordingsurface.h"

double RecordingSurface::textWidth(const QString& text) const
{
    // A character is half the font size wide: "abc" at size 10, one unit per point, is 15 wide.
    return text.size() * fontSize() / 2 * unitsPerPoint_;
}

double RecordingSurface::textHeight() const
{
    return fontSize() * unitsPerPoint_;
}

bool RecordingSurface::fontAvailable(const QString& name) const
{
    // The missing names are lower case, so the lookup ignores case.
    return !missing_.contains(name.toLower());
}

void RecordingSurface::fillWhite()
{
    keep({.kind = Kind::Clear});
}

bool RecordingSurface::newPage()
{
    keep({.kind = Kind::NewPage});
    moveTo(0, 0);
    return true;
}

bool RecordingSurface::endDoc()
{
    keep({.kind = Kind::EndDoc});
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
