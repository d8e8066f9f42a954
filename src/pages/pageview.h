// The page view: the score laid out as pages, one shown at a time in a dark
// blue viewport, scrolled by one offset whatever page is shown, with a
// selection rectangle dragged on the shown page. The pages are what the last
// layout run drew; the paint event only copies the shown one and draws the
// rectangle over it.
#pragma once

#include "pages/clipboardcopy.h"
#include "pages/pageimages.h"
#include "pages/pagerun.h"

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr double PageBoxHeightTwips = 15840; // 11 inches

class MeasuringFont;

// The style of the page view's Refresh: the screen metrics and profile for
// pages of the given width, right-aligned texts measured in the main
// window's font.
PageStyle screenPageStyle(const Document& doc, double pageWidthTwips,
                          const MeasuringFont& mainFont);

struct PageViewState {
    int16_t CurPage = 0;  // the page shown
    int16_t LastPage = 0; // the last page the last layout drew on
    // The selection rectangle, in twips on the page.
    double SelAnchorX = 0;
    int16_t SelAnchorY = 0;
    double SelCornerX = 0;
    double SelCornerY = 0;
    bool SelShown = false;
    int16_t SelPage = 0; // the page the rectangle was drawn on
};

class PageView : public QWidget {
    Q_OBJECT
  public:
    explicit PageView(QWidget* parent = nullptr);

    PageViewState& state() { return st_; }
    const PageViewState& state() const { return st_; }

    // The page size in twips; every page is PageBoxHeightTwips high. Drops
    // the pages and starts a white page 0.
    void setPageWidth(double widthTwips);
    double pageWidth() const { return pageWidth_; }
    TwipsPerPixel twipsPerPixel() const;

    int pageCount() const { return pages_.pageCount(); }
    // Page i, or a null image when there is none.
    QImage page(int i) const { return pages_.page(i); }
    QImage shownPage() const { return page(st_.CurPage); }

    // Drops every page and starts one white page 0: CurPage 0, no rectangle.
    void clearPages();
    // Clears, then lays the document out, page p onto page box p; LastPage
    // becomes the last page drawn on.
    PageRunResult refresh(const Document& doc, const PageStyle& style);
    // The next page, the first again after LastPage.
    void pageDown();

    // The offset of the shown page in twips (the scroll bar's value).
    void setScrollTwips(int value);
    int scrollTwips() const { return scroll_; }
    int scrollPixels() const;

    // The mouse events of the shown page (index); x and y are twips on the
    // page. A drag acts only while a button is held.
    void picPage1_MouseDown(int index, double x, double y);
    void picPage1_MouseMove(Qt::MouseButtons buttons, double x, double y);
    void picPage1_MouseUp();

    // The shown page's part inside the rectangle onto the clipboard; false
    // (and the clipboard as it was) when there is nothing to copy.
    bool copySelection() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Page twips of a pointer position, or nothing outside the shown page.
    std::optional<QPointF> pagePoint(QPointF pointer) const;
    QPointF clampToPage(QPointF twips) const;

    PageViewState st_;
    PageImages pages_;
    double pageWidth_ = 0;
    int scroll_ = 0;
    bool dragging_ = false; // a press landed on the page
};
