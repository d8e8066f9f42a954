#include "pages/pageimages.h"

#include "platform/imagesurface.h"

namespace {
// A white page with the picture's operations on it when there is one. It is
// kept as drawn: converting a page to grey levels costs more than drawing it.
QImage pageImage(double widthTwips, double heightTwips, double logicalDpi,
                 const PictureSurface* picture)
{
    ImageSurface s(TwipsPerInch);
    s.create(widthTwips, heightTwips, logicalDpi);
    if (picture)
        picture->paintOn(s);
    return s.image();
}
} // namespace

QImage blankPageImage(double widthTwips, double heightTwips, double logicalDpi)
{
    return pageImage(widthTwips, heightTwips, logicalDpi, nullptr);
}

PageImages::PageImages(double widthTwips, double heightTwips, double logicalDpi)
{
    reset(widthTwips, heightTwips, logicalDpi);
}

void PageImages::reset(double widthTwips, double heightTwips, double logicalDpi)
{
    // The blank page is made once for its size and shared by every blank page.
    if (widthTwips != width_ || heightTwips != height_ || logicalDpi != dpi_)
        blank_ = QImage();
    width_ = widthTwips;
    height_ = heightTwips;
    dpi_ = logicalDpi;
    pages_.clear();
    pages_.push_back(std::make_unique<PictureSurface>(TwipsPerInch));
    drawnIndex_ = -1;
    drawn_ = QImage();
}

Surface* PageImages::startPage(int index)
{
    Q_ASSERT(index >= 0 && index <= pageCount());
    if (index < 0 || index > pageCount())
        return nullptr;
    if (index == pageCount())
        pages_.push_back(std::make_unique<PictureSurface>(TwipsPerInch));
    if (index == drawnIndex_)
        drawnIndex_ = -1;
    PictureSurface& page = *pages_[std::size_t(index)];
    page.clear();
    return &page;
}

QSize PageImages::pageSize() const
{
    return ImageSurface::pixelSize(width_, height_, TwipsPerInch, dpi_);
}

bool PageImages::isBlank(int i) const
{
    return i >= 0 && i < pageCount() && pages_[std::size_t(i)]->ops().empty();
}

QImage PageImages::page(int i) const
{
    if (i < 0 || i >= pageCount())
        return {};
    if (i == drawnIndex_)
        return drawn_;
    if (isBlank(i)) {
        if (blank_.isNull())
            blank_ = blankPageImage(width_, height_, dpi_);
        return blank_;
    }
    drawn_ = pageImage(width_, height_, dpi_, pages_[std::size_t(i)].get());
    drawnIndex_ = i;
    return drawn_;
}
