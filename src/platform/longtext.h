// Texts longer than any page or box can show, which only a file brings in
// (a title of a megabyte): Qt shapes a text whole before it measures or
// draws it, at over a second a megabyte. Such a text is measured by the sum
// of its characters' advances and only the part of it that can fall on the
// device is drawn, so both take time linear in its length and small.
#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringView>

// Texts up to this length are measured and drawn whole, as shaped.
inline constexpr qsizetype LongTextLength = 1000;

// The width of the text in the metrics' font and units.
double textAdvance(const QFontMetricsF& fm, const QString& text);

// The part of a text drawn from x that can show between left and right (all
// in the metrics' units), and the x where that part starts. A text up to
// LongTextLength is its own part.
struct TextPart {
    QStringView text;
    double x = 0;
};
TextPart visiblePart(const QFontMetricsF& fm, const QString& text, double x, double left,
                     double right);
