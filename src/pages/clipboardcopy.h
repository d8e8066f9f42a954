// The selection rectangle of the page view and its copy to the clipboard.
// The rectangle is kept in page twips; in pixels its corners are rounded,
// then ordered, so that a rectangle dragged in any direction is the same.
#pragma once

#include <QImage>
#include <QRect>
#include <optional>

struct PageViewState;

// Screen twips per pixel, one value per axis.
struct TwipsPerPixel {
    double x = 15;
    double y = 15;
};

// The rectangle's corners in page pixels: left/top at x1/y1, right/bottom
// at x1 + w / y1 + hg. Its outline is drawn on those pixel rows and columns.
struct SelectionPixels {
    int x1 = 0;
    int y1 = 0;
    int w = 0;
    int hg = 0;
};
SelectionPixels selectionPixels(const PageViewState& st, TwipsPerPixel tpp);

// The part of the page inside the rectangle's outline, stretched back to the
// rectangle's size: w x hg pixels. Nothing when no rectangle is shown or it
// is under 2 pixels in either direction.
std::optional<QImage> selectionBitmap(const QImage& page, const PageViewState& st,
                                      TwipsPerPixel tpp);

// Clears the clipboard, then puts the image on it alone.
void putOnClipboard(const QImage& image);
