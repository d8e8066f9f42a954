#include "pages/clipboardcopy.h"

#include "pages/pageview.h"
#include "score/numericvalue.h"

#include <QClipboard>
#include <QGuiApplication>
#include <utility>

namespace {
// Below this many pixels a rectangle copies nothing.
constexpr int SmallestCopy = 2;
} // namespace

SelectionPixels selectionPixels(const PageViewState& st, TwipsPerPixel tpp)
{
    int x1 = roundHalfEven(st.SelAnchorX / tpp.x);
    int y1 = roundHalfEven(st.SelAnchorY / tpp.y);
    int x2 = roundHalfEven(st.SelCornerX / tpp.x);
    int y2 = roundHalfEven(st.SelCornerY / tpp.y);
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    return {x1, y1, x2 - x1, y2 - y1};
}

std::optional<QImage> selectionBitmap(const QImage& page, const PageViewState& st,
                                      TwipsPerPixel tpp)
{
    if (!st.SelShown || page.isNull())
        return std::nullopt;
    const SelectionPixels r = selectionPixels(st, tpp);
    if (r.w < SmallestCopy || r.hg < SmallestCopy)
        return std::nullopt;
    // One pixel in and one less leave the outline out; the stretch keeps
    // the bitmap at the rectangle's size.
    return page.copy(QRect(r.x1 + 1, r.y1 + 1, r.w - 1, r.hg - 1))
        .scaled(r.w, r.hg, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void putOnClipboard(const QImage& image)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(image);
}
