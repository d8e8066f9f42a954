// The staff box: the widget that shows one measure, in points (72 to the
// inch), with its six string lines. It has the keyboard focus while the user
// types tab, but never takes menu shortcuts from the main window.
#pragma once

#include "platform/surfacewidget.h"

#include <QList>
#include <array>
#include <functional>

class QKeyEvent;

inline constexpr int StaffLineCount = 6;
inline constexpr double StaffLineEndX = 350;
// y of line i (0..5): the line of string i + 1.
constexpr double staffLineY(int i)
{
    return 36 + 8 * i;
}

class StaffBox : public SurfaceWidget {
    Q_OBJECT
  public:
    explicit StaffBox(QWidget* parent = nullptr);

    // Line1(i): whether the line of string i + 1 is shown. The lines are
    // part of the box: its clear draws the shown ones again.
    void setLineVisible(int i, bool visible);
    bool lineVisible(int i) const;

    // While keepsTab answers true (a text mode is open), Tab and Backtab do
    // not move the focus out of the box or its bracket box: they arrive as
    // keys, which the text modes refuse.
    void setKeepsTab(std::function<bool()> keepsTab) { keepsTab_ = std::move(keepsTab); }

    // The key-down code of a key (8 Backspace, 37..40 arrows, 46 Delete,
    // ...; 0 for keys without one).
    static int keyDownCode(int qtKey);
    // The key-press characters of a key event: Enter 13 (keypad too),
    // Backspace 8, Escape 27, or the typed text; none for Delete or with
    // Ctrl or Alt held.
    static QList<int> keyPressCodes(const QKeyEvent& event);

  signals:
    // The focus came in by the user's own move (mouse, Tab, Backtab).
    void userFocusIn();
    // Every key, before its characters; then one keyPress per character,
    // then keyHandled once the key has been dealt with.
    void keyDown(int code);
    void keyPress(int ch);
    void keyHandled();
    // A mouse button went down at (x, y) in points.
    void mouseDown(double x, double y);

  protected:
    bool event(QEvent* event) override;
    // Nothing in the box shows the focus: gaining or losing it repaints nothing.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void updateFixedLines();
    std::array<bool, StaffLineCount> lines_{true, true, true, true, true, true};
    std::function<bool()> keepsTab_;
};
