// Pixel counts for tests that look at drawn images.
#pragma once

#include <QImage>
#include <QRect>

// Pixels darker than mid-grey inside area (the whole image when area is null).
inline int darkPixels(const QImage& image, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}
