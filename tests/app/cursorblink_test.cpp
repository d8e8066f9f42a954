// The cursor in the main window: blinking without repainting anything but
// its own few pixels.
#include "typingfixture.h"

#include "support/pixelcount.h"

#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
struct CursorApp : TypingApp {
    CursorApp() : TypingApp(6, QSize(1000, 700)) {}

    // Dark pixels of the staff box's image inside a rectangle in points.
    int inkAt(double x1, double y1, double x2, double y2) const
    {
        const ImageSurface& s = box()->surface();
        const double k = s.pixelsPerUnit();
        return darkPixels(s.image(), QRectF(x1 * k, y1 * k, (x2 - x1) * k, (y2 - y1) * k).toRect());
    }
    int cursorInk() const
    {
        const int x = w->editState().CursorX;
        const int y = w->editState().CursorY;
        return inkAt(x - 1, y - 7, x + 1, y - 1);
    }
    QPushButton* button(const char* name) const
    {
        return w->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

// The widgets painted, and where, while it is installed on the application.
class PaintLog : public QObject {
  public:
    PaintLog() { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    struct Paint {
        QObject* widget;
        QRect rect;
    };
    std::vector<Paint> paints;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back({watched, static_cast<QPaintEvent*>(event)->region().boundingRect()});
        return false;
    }
};
} // namespace

TEST(CursorBlink, ATickRepaintsTheCursorsPixelsAndNothingElse)
{
    CursorApp app;
    app.type("3\r5\r");
    // From a hidden cursor: a tick shows it, the next hides it.
    if (app.st().CursorOn != 0)
        app.w->Timer1_Timer();
    QCoreApplication::sendPostedEvents();
    const QImage before = app.box()->surface().image().copy();
    const int x = app.st().CursorX;
    const int y = app.st().CursorY;
    for (const int16_t shown : {-1, 0}) {
        PaintLog log;
        app.w->Timer1_Timer();
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(app.st().CursorOn, shown);
        // Only the staff box is painted, within two points of the line.
        const double k = app.box()->logicalDpiX() / 72.0;
        const QRect near = QRectF((x - 2) * k, (y - 10) * k, 4 * k, 12 * k).toAlignedRect();
        ASSERT_FALSE(log.paints.empty());
        for (const PaintLog::Paint& p : log.paints) {
            EXPECT_EQ(p.widget, app.box());
            EXPECT_TRUE(near.contains(p.rect)) << p.rect.x() << "," << p.rect.y() << " "
                                               << p.rect.width() << "x" << p.rect.height();
        }
    }
    // Two ticks restore the image; the first changed pixels near the line only.
    EXPECT_EQ(app.box()->surface().image(), before);
    app.w->Timer1_Timer();
    const QImage& shown = app.box()->surface().image();
    const double k = app.box()->surface().pixelsPerUnit();
    const QRect line = QRectF((x - 1) * k, (y - 9) * k, 2 * k, 10 * k).toAlignedRect();
    int changedInside = 0;
    for (int py = 0; py < shown.height(); ++py)
        for (int px = 0; px < shown.width(); ++px) {
            if (shown.pixel(px, py) == before.pixel(px, py))
                continue;
            ASSERT_TRUE(line.contains(px, py)) << px << "," << py;
            ++changedInside;
        }
    EXPECT_GT(changedInside, 0);
}
