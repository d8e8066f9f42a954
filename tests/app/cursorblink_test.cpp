// The cursor in the main window: drawn at once after every button that
// leaves the focus in the staff box or hands it back, and blinking without
// repainting anything but its own few pixels.
#include "typingfixture.h"

#include "app/splash.h"
#include "support/pixelcount.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QToolBar>
#include <algorithm>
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
    int paintsOf(const QObject* widget) const
    {
        return static_cast<int>(std::count_if(
            paints.begin(), paints.end(), [widget](const Paint& p) { return p.widget == widget; }));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back({watched, static_cast<QPaintEvent*>(event)->region().boundingRect()});
        return false;
    }
};

// Runs what the event loop has waiting: the paints an action asked for.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
} // namespace

TEST(CursorAfterButtons, EachButtonThatHandsTheFocusBackShowsTheCursorAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(CursorApp&)> press;
        int x; // where the cursor stands afterwards, on the lowest string
        std::function<void(CursorApp&)> prepare = [](CursorApp&) {};
    };
    const auto press = [](const char* name) {
        return [name](CursorApp& a) { QTest::mouseClick(a.button(name), Qt::LeftButton); };
    };
    const Case cases[] = {
        // One column "3" typed; the cursor back on it for the toolbar.
        {"half note",
         [](CursorApp& a) {
             QTest::mouseClick(a.w->noteToolbar()->widgetForAction(a.w->noteButton(9)),
                               Qt::LeftButton);
         },
         48, [](CursorApp& a) { QTest::keyClick(a.box(), Qt::Key_Left); }},
        {"Rest", press("cmdRest"), 96},
        {"Previous", press("cmdPrevious"), 72},
        {"Next", press("cmdNext"), 48},
        {"Refresh", press("cmdRefresh"), 72},
        {"measure number",
         [](CursorApp& a) {
             a.dialogs.answerInput(QStringLiteral("1"));
             QTest::mouseClick(a.w->measNumLabel(), Qt::LeftButton);
         },
         48},
        {"bracket box Enter",
         [](CursorApp& a) { QTest::keyClick(a.w->repeatBracketBox(), Qt::Key_Return); }, 72,
         [](CursorApp& a) {
             QTest::keyClick(a.box(), Qt::Key_F7);
             QTest::keyClicks(a.w->repeatBracketBox(), "1");
         }},
        // Other windows that hand the keys back to the staff box.
        {"splash Continue",
         [](CursorApp& a) {
             ASSERT_NE(a.w->splash(), nullptr);
             QTest::mouseClick(a.w->splash()->findChild<QPushButton*>(QStringLiteral("Command1")),
                               Qt::LeftButton);
         },
         72},
        {"page setup Exit",
         [](CursorApp& a) {
             a.w->menuAction(QStringLiteral("mnuPageSetup"))->trigger();
             auto* setup = a.w->findChild<QWidget*>(QStringLiteral("frmPgSetup"));
             ASSERT_NE(setup, nullptr);
             QTest::mouseClick(setup->findChild<QPushButton*>(QStringLiteral("cmdPgExit")),
                               Qt::LeftButton);
         },
         72},
        {"copy box",
         [](CursorApp& a) {
             a.w->menuAction(QStringLiteral("mnuCopy"))->trigger();
             auto* copy = a.w->findChild<QWidget*>(QStringLiteral("FrmCopyBox"));
             ASSERT_NE(copy, nullptr);
             QTest::keyClicks(copy->findChild<QLineEdit*>(QStringLiteral("Text1")), "1");
             QTest::keyClicks(copy->findChild<QLineEdit*>(QStringLiteral("Text2")), "1");
             QTest::mouseClick(copy->findChild<QPushButton*>(QStringLiteral("cmdCopyMeasure")),
                               Qt::LeftButton);
         },
         72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CursorApp app;
        app.type("3\r");
        c.prepare(app);
        settle();
        PaintLog log;
        c.press(app);
        ASSERT_EQ(app.focused(), app.box());
        settle();
        // The box's change and its cursor reach the screen in one paint.
        EXPECT_EQ(log.paintsOf(app.box()), 1);
        EXPECT_EQ(app.st().CursorX, c.x);
        EXPECT_EQ(app.st().CursorY, stringLineY(6));
        EXPECT_EQ(app.st().CursorOn, -1);
        EXPECT_GT(app.cursorInk(), 0);
        EXPECT_TRUE(app.w->timer1().isActive());
        // The next tick hides it again.
        app.w->Timer1_Timer();
        EXPECT_EQ(app.cursorInk(), 0);
    }
}

TEST(CursorAfterKeys, KeysOrAClickReachTheScreenInOnePaintWithTheCursor)
{
    struct Case {
        const char* name;
        const char* typed;
        std::function<void(CursorApp&)> act;
        bool cursorOnly;          // nothing but the cursor changes
        bool cursorShown = false; // when the key comes; else a blink has hidden it
    };
    const auto key = [](Qt::Key k) { return [k](CursorApp& a) { QTest::keyClick(a.box(), k); }; };
    const Case cases[] = {
        {"fret digit", "3\r5\r", key(Qt::Key_5), false},
        {"Enter", "3\r5\r7", key(Qt::Key_Return), false},
        {"F4 rest", "3\r5\r", key(Qt::Key_F4), false},
        {"Backspace", "3\r5\r7", key(Qt::Key_Backspace), false},
        {"Up", "3\r5\r", key(Qt::Key_Up), true},
        {"Up, the cursor shown", "3\r5\r", key(Qt::Key_Up), false, true},
        {"Left", "3\r5\r", key(Qt::Key_Left), true},
        {"click on the first column", "3\r5\r", [](CursorApp& a) { a.clickAt(48, stringLineY(3)); },
         true},
        {"Shift", "3\r5\r", key(Qt::Key_Shift), true},
        {"a digit committed by an input method", "3\r5\r",
         [](CursorApp& a) {
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("5"));
             QCoreApplication::sendEvent(a.box(), &commit);
         },
         false},
        // Keys that arrive together are handled before the program waits
        // again: their edits and the cursor go out in one paint.
        {"a digit and Enter in one pass of the event loop", "3\r5\r",
         [](CursorApp& a) {
             QTest::keyClick(a.box(), Qt::Key_5);
             QTest::keyClick(a.box(), Qt::Key_Return);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CursorApp app;
        app.type(QString::fromLatin1(c.typed));
        if ((app.st().CursorOn != 0) != c.cursorShown)
            app.w->Timer1_Timer();
        settle();
        PaintLog log;
        c.act(app);
        settle();
        ASSERT_EQ(log.paintsOf(app.box()), 1);
        ASSERT_NE(app.st().CursorOn, 0);
        EXPECT_GT(app.cursorInk(), 0);
        // That one paint holds the cursor; a key that changes nothing else
        // repaints the cursor's few pixels alone.
        const double k = app.box()->logicalDpiX() / 72.0;
        const int x = app.st().CursorX;
        const int y = app.st().CursorY;
        const QRect cursor = QRectF((x - 1) * k, (y - 9) * k, 2 * k, 10 * k).toAlignedRect();
        const QRect near = QRectF((x - 2) * k, (y - 10) * k, 4 * k, 12 * k).toAlignedRect();
        const auto paint = std::find_if(log.paints.begin(), log.paints.end(),
                                        [&app](const auto& p) { return p.widget == app.box(); });
        EXPECT_TRUE(paint->rect.contains(cursor));
        EXPECT_EQ(near.contains(paint->rect), c.cursorOnly);
    }
}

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
