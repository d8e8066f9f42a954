/*
 * Builds a fixed-size font on the chosen face and measures texts with it on a one-pixel image
 * whose DPI makes widths come out in twips.
 */
#include "platform/measuringfont.h"

#include "platform/fontcatalogue.h"
#include "platform/imagesurface.h"
#include "platform/longtext.h"

#include <QFontMetricsF>

namespace {
constexpr double measuringSize = 8.25;

// A device whose logical DPI is 1440, so that metrics come out in twips.
const QImage& twipsDevice()
{
    static const QImage image = imageAtDpi(1, 1, TwipsPerInch);
    return image;
}
} // namespace

MeasuringFont::MeasuringFont()
{
    // When Arial is not available, the font is still built on that name, so a font is always set.
    if (!setName(QStringLiteral("Arial"))) {
        name_ = QStringLiteral("Arial");
        font_ = unhintedFont(name_, measuringSize, true);
    }
}

bool MeasuringFont::setName(const QString& name)
{
    const QString family = availableFamily(name);
    if (family.isEmpty())
        return false;
    // name_ keeps the name as asked; the font uses the family that availableFamily resolved it to.
    name_ = name;
    font_ = unhintedFont(family, measuringSize, true);
    return true;
}

double MeasuringFont::mainTextWidthTwips(const QString& text) const
{
    return textAdvance(QFontMetricsF(font_, &twipsDevice()), text);
}
