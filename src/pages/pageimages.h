// The page boxes of a screen run of the page layout. Each page keeps what
// the run drew on it as a list of operations, measured as an image surface
// in twips at device pixel ratio 1 measures (an image pixel is a screen
// pixel), and becomes an image only when it is looked at: a long score has
// over a hundred pages, and the view shows one at a time.
#pragma once

#include "pages/pagerun.h"
#include "platform/picturesurface.h"

#include <QImage>
#include <memory>
#include <vector>

// A white page of the given size in twips.
QImage blankPageImage(double widthTwips, double heightTwips, double logicalDpi);

class PageImages : public PageTarget {
  public:
    PageImages(double widthTwips, double heightTwips, double logicalDpi);

    // Drops every page and starts one blank page 0.
    void reset(double widthTwips, double heightTwips, double logicalDpi);
    // Page `index` cleared, or a new page after the last: the screen has no
    // page limit.
    Surface* startPage(int index) override;

    int pageCount() const { return int(pages_.size()); }
    // The size of every page in pixels.
    QSize pageSize() const;
    // Whether nothing has been drawn on page i.
    bool isBlank(int i) const;
    // Page i as an image, or a null image when there is none. The page last
    // drawn is kept, so the shown page is drawn only once.
    QImage page(int i) const;

  private:
    double width_ = 0;
    double height_ = 0;
    double dpi_ = 0;
    std::vector<std::unique_ptr<PictureSurface>> pages_;
    mutable QImage blank_;
    mutable int drawnIndex_ = -1;
    mutable QImage drawn_;
};
