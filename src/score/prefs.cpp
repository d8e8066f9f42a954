/*
 * Reads the Prefs section's stored texts into document fields, each with its own default and range
 * check, and builds the texts that are written back. Every number goes through numericValue. A
 * text that begins with no number therefore reads as 0, which font sizes and string counts then
 * replace with their defaults.
 */
#include "score/prefs.h"

#include "platform/settingsstore.h"
#include "score/document.h"
#include "score/numericvalue.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
constexpr float DefaultBodyFontSize = 10;
constexpr float DefaultTitleFontSize = 20;
constexpr int DefaultNumStrings = 6;

// A font size must be positive and fit a float; otherwise the default.
float fontSize(const QString& text, float def)
{
    const double v = numericValue(text);
    // Sizes the float cannot hold, such as '1e40', give the default, and so do 0 and negatives.
    if (v <= 0 || v > FLT_MAX)
        return def;
    return static_cast<float>(v);
}
} // namespace

float marginValue(const QString& text)
{
    const double v = numericValue(text);
    // Margins keep 0 and negative values; only values beyond the float range are held at its
    // limits.
    return static_cast<float>(std::clamp(v, double(-FLT_MAX), double(FLT_MAX)));
}

QString decimalText(float value)
{
    // Uses seven significant digits with no localized separators, so 0.75f prints as 0.75 and 10
    // prints as 10.
    return QString::number(double(value), 'g', 7);
}

QString fontSizeText(float size)
{
    return u' ' + decimalText(size);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool readTitleCentered(const QString& text)
{
    const QString t = trimBlanks(text);
    if (t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    // A number decides by whether it is zero: '0' is false and '-1' is true. Text that is neither
    // a word nor a number, such as 'yes', counts as true.
    if (isWholeNumber(t))
        return numericValue(t) != 0;
    return true;
}

void ReadPrefs(Document& doc, const SettingsStore& store)
{
    const auto get = [&](const char* key, const char* def) {
        return store.get(PrefsSection, QString::fromLatin1(key), QString::fromLatin1(def));
    };
    doc.BodyFontSize = fontSize(get("FontSize", "10"), DefaultBodyFontSize);
    doc.BodyFontName = get("FontName", "Arial");
    doc.TitleFontName = get("TitleFont", "Arial");
    doc.TitleFontSize = fontSize(get("TitleFontSize", "20"), DefaultTitleFontSize);
    doc.MarginLeft = marginValue(get("PageLeft", "1"));
    doc.MarginRight = marginValue(get("PageRight", "1"));
    doc.MarginTop = marginValue(get("PageTop", "1"));
    doc.StaveSpace = marginValue(get("StaveSpace", ".75"));
    // Rounds half to even, so '4.5' gives 4 and '5.5' gives 6. Counts outside 4..6 become 6.
    const int strings = roundHalfEven(numericValue(get("NumStrings", "6")));
    doc.NumStrings =
        static_cast<int16_t>(strings >= 4 && strings <= 6 ? strings : DefaultNumStrings);
    // The device number is printed again in 'g' form, so ' 2' becomes '2' and 'x' becomes '0'.
    doc.MidiDevice = QString::number(numericValue(get("MIDIDEVICE", "-1")), 'g', 7);
    doc.TitleCentered = readTitleCentered(get("TitleCentered", "True"));
}
