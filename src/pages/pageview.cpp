/*
 * Shows one laid-out page at a time and lets the user drag a selection rectangle on it for
 * copying. refresh clears the page images, runs a PageRun layout into them and records LastPage;
 * pageDown then cycles CurPage through 0 to LastPage. Mouse events turn widget pixels into page
 * twips, adding the scroll offset, and feed the picPage1_ handlers, which keep the rectangle in
 * st_. paintEvent fills the bare viewport, draws the shown page, and inverts a dotted outline over
 * it when the rectangle belongs to that page.
 */
#include "pages/pageview.h"

#include "platform/imagesurface.h"
#include "platform/measuringfont.h"
#include "score/document.h"
#include "score/numericvalue.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace {
const QColor ViewportColour(0, 0, 64);
} // namespace

PageStyle screenPageStyle(const Document& doc, double pageWidthTwips, const MeasuringFont& mainFont)
{
    // The lambda captures mainFont by reference, so that font must outlive the returned style and
    // every run that uses it.
    return PageStyle(
        doc, screenMetrics(pageWidthTwips, PageBoxHeightTwips, doc.NumStrings), screenProfile(),
        [&mainFont](const QString& text) { return mainFont.mainTextWidthTwips(text); });
}

// Width 0 until setPageWidth gives the real page width.
PageView::PageView(QWidget* parent) : QWidget(parent), pages_(0, PageBoxHeightTwips, logicalDpiX())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TwipsPerPixel PageView::twipsPerPixel() const
{
    // Twips per pixel on each axis, a twip being 1/1440 inch: at 96 dpi each pixel is 15 twips.
    return {TwipsPerInch / logicalDpiX(), TwipsPerInch / logicalDpiY()};
}

void PageView::setPageWidth(double widthTwips)
{
    pageWidth_ = widthTwips;
    // Pages drawn at the old width must not be shown, so they are all dropped.
    clearPages();
}

void PageView::clearPages()
{
    pages_.reset(pageWidth_, PageBoxHeightTwips, logicalDpiX());
    st_.CurPage = 0;
    st_.SelShown = false;
    dragging_ = false;
    update();
}

PageRunResult PageView::refresh(const Document& doc, const PageStyle& style)
{
    // Clearing first puts CurPage back to 0 and drops any rectangle left over from the last
    // layout.
    clearPages();
    PageRun run(doc, style);
    const PageRunResult result = run.run(pages_);
    st_.LastPage = int16_t(result.lastPage);
    update();
    return result;
}

void PageView::pageDown()
{
    int next = st_.CurPage + 1;
    // Wraps around: with LastPage 2, page 2 goes on to page 0.
    if (next > st_.LastPage)
        next = 0;
    st_.CurPage = int16_t(next);
    dragging_ = false;
    update();
}

void PageView::setScrollTwips(int value)
{
    scroll_ = value;
    update();
}

int PageView::scrollPixels() const
{
    // The scroll bar works in twips and painting works in whole pixels; this is the one conversion
    // used by painting and by hit testing.
    return roundHalfEven(scroll_ / twipsPerPixel().y);
}

void PageView::picPage1_MouseDown(int index, double x, double y)
{
    st_.CurPage = int16_t(index);
    st_.SelShown = true;
    st_.SelPage = int16_t(index);
    st_.SelAnchorX = x;
    // The anchor y is a 16-bit field, so the rounded twips are clamped to its range before
    // narrowing.
    st_.SelAnchorY = int16_t(std::clamp(roundHalfEven(y), INT16_MIN, INT16_MAX));
    // The corner starts on the anchor, so a plain click gives a zero-size rectangle that
    // paintEvent skips.
    st_.SelCornerX = x;
    st_.SelCornerY = y;
    update();
}

void PageView::picPage1_MouseMove(Qt::MouseButtons buttons, double x, double y)
{
    // Moves before any press on the page, or with no button held, leave the rectangle as it is.
    if (!st_.SelShown || buttons == Qt::NoButton)
        return;
    const QPointF corner = clampToPage(QPointF(x, y));
    st_.SelCornerX = corner.x();
    st_.SelCornerY = corner.y();
    update();
}

void PageView::picPage1_MouseUp()
{
    // The rectangle stays for the copy; nothing changes.
}

bool PageView::copySelection() const
{
    const std::optional<QImage> bitmap = selectionBitmap(shownPage(), st_, twipsPerPixel());
    if (!bitmap)
        return false;
    putOnClipboard(*bitmap);
    return true;
}

std::optional<QPointF> PageView::pagePoint(QPointF pointer) const
{
    const QSize page = pages_.pageSize();
    const double px = pointer.x();
    // The page is drawn scrollPixels higher, so that offset is added back to get the page pixel.
    const double py = pointer.y() + scrollPixels();
    // Outside the page, or with no page to show, there is no page point, so the press starts no
    // drag.
    if (st_.CurPage >= pageCount() || px < 0 || py < 0 || px >= page.width() || py >= page.height())
        return std::nullopt;
    const TwipsPerPixel tpp = twipsPerPixel();
    return QPointF(px * tpp.x, py * tpp.y);
}

QPointF PageView::clampToPage(QPointF twips) const
{
    // The corner stays on the page's pixels, so a copy never reads beyond it.
    const QSize page = pages_.pageSize();
    const TwipsPerPixel tpp = twipsPerPixel();
    // The last pixel's index, not the width: a page 800 pixels wide at 15 twips per pixel clamps x
    // to 11985. An empty page clamps to 0.
    const double right = std::max(0, page.width() - 1) * tpp.x;
    const double bottom = std::max(0, page.height() - 1) * tpp.y;
    return {std::clamp(twips.x(), 0.0, right), std::clamp(twips.y(), 0.0, bottom)};
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // With no page to show, only the viewport colour is painted.
    if (st_.CurPage >= pageCount()) {
        p.fillRect(rect(), ViewportColour);
        return;
    }
    const int offset = scrollPixels();
    const QRect page(QPoint(0, -offset), pages_.pageSize());
    // The dark blue only where the page leaves the viewport bare.
    for (const QRect& bare : QRegion(rect()).subtracted(page))
        p.fillRect(bare, ViewportColour);
    // A blank page needs no image (start-up shows one).
    if (pages_.isBlank(st_.CurPage))
        p.fillRect(page, Qt::white);
    else
        p.drawImage(page.topLeft(), shownPage());
    // The rectangle belongs to the page it was drawn on and is hidden on the other pages.
    if (!st_.SelShown || st_.SelPage != st_.CurPage)
        return;
    const SelectionPixels r = selectionPixels(st_, twipsPerPixel());
    if (r.w == 0 && r.hg == 0)
        return; // a point: nothing is drawn yet
    // A dotted outline that inverts what it covers, over the page only.
    p.setClipRect(page);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // White in Difference mode inverts the pixels it covers, so the outline shows on both black
    // and white.
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    // The selection is in page pixels; the page is drawn offset upward by the scroll.
    p.drawRect(QRect(r.x1, r.y1 - offset, r.w, r.hg));
}

void PageView::mousePressEvent(QMouseEvent* event)
{
    // Presses on the dark blue around the page are not page events.
    const std::optional<QPointF> at = pagePoint(event->position());
    dragging_ = at.has_value();
    if (at)
        picPage1_MouseDown(st_.CurPage, at->x(), at->y());
}

void PageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const TwipsPerPixel tpp = twipsPerPixel();
    const QPointF pointer = event->position();
    // Moves are not limited to the page here: picPage1_MouseMove clamps the corner itself.
    picPage1_MouseMove(event->buttons(), pointer.x() * tpp.x,
                       (pointer.y() + scrollPixels()) * tpp.y);
}

void PageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    // A drag ends only when no button is still held.
    if (event->buttons() == Qt::NoButton)
        dragging_ = false;
    picPage1_MouseUp();
}
