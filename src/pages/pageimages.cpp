#include "pages/pageimages.h"

#include <utility>

namespace {
QImage grey(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Grayscale8);
}
} // namespace

QImage blankPageImage(double widthTwips, double heightTwips, double logicalDpi)
{
    ImageSurface s(TwipsPerInch);
    s.create(widthTwips, heightTwips, logicalDpi);
    return grey(s.image());
}

PageImages::PageImages(double widthTwips, double heightTwips, double logicalDpi)
    : width_(widthTwips), height_(heightTwips), dpi_(logicalDpi)
{
}

Surface* PageImages::startPage(int index)
{
    keepCurrent();
    Q_ASSERT(index == int(done_.size()));
    current_.emplace(TwipsPerInch);
    current_->create(width_, height_, dpi_);
    return &*current_;
}

void PageImages::keepCurrent()
{
    if (current_) {
        done_.push_back(grey(current_->image()));
        current_.reset();
    }
}

std::vector<QImage> PageImages::takePages()
{
    keepCurrent();
    return std::exchange(done_, {});
}
