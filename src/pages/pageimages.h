// The page boxes' images for a screen run of the page layout. Each page is
// drawn on a white image surface in twips at device pixel ratio 1, so that
// an image pixel is a screen pixel, and is kept in grey levels once the run
// has moved on: a long score needs over a hundred pages.
#pragma once

#include "pages/pagerun.h"
#include "platform/imagesurface.h"

#include <QImage>
#include <optional>
#include <vector>

// A white page of the given size in twips, in grey levels.
QImage blankPageImage(double widthTwips, double heightTwips, double logicalDpi);

class PageImages : public PageTarget {
  public:
    PageImages(double widthTwips, double heightTwips, double logicalDpi);

    // Every page the run asks for exists: the screen has no page limit.
    Surface* startPage(int index) override;
    // The pages drawn, page 0 first; the target is empty afterwards.
    std::vector<QImage> takePages();

  private:
    void keepCurrent();

    double width_;
    double height_;
    double dpi_;
    std::optional<ImageSurface> current_;
    std::vector<QImage> done_;
};
