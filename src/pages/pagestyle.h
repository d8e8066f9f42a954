// What the page renderers read besides the laid-out line: the metrics, the
// profile, the fonts and string count of the document, and the main
// window's own text width for right-aligned texts.
#pragma once

#include "pages/pagemetrics.h"

#include <QString>
#include <functional>

struct Document;
class Surface;

// Width in twips of a text in the main window's font.
using TextWidthFn = std::function<double(const QString&)>;

struct PageStyle {
    Metrics metrics;
    Profile profile;
    int numStrings = 6;
    QString bodyFontName;
    double bodyFontSize = 10;
    QString titleFontName;
    double titleFontSize = 20;
    TextWidthFn mainTextWidth;

    // Takes the fonts and the string count as the document holds them now;
    // mainWidth must be callable.
    PageStyle(const Document& doc, const Metrics& m, const Profile& p, TextWidthFn mainWidth);

    // The resting state of a page surface: the body font.
    void setBodyFont(Surface& s) const;
    // The y of the line of string s (1 at the top).
    double stringY(double staffTop, int s) const { return staffTop + (s - 1) * metrics.rowHeight; }
};
