// The staff box: the widget that shows one measure, in points (72 to the
// inch), with its six string lines. It has the keyboard focus while the user
// types tab, but never takes menu shortcuts from the main window.
#pragma once

#include "platform/surfacewidget.h"

#include <array>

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

signals:
    // The focus came in by the user's own move (mouse, Tab, Backtab).
    void userFocusIn();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void updateFixedLines();
    std::array<bool, StaffLineCount> lines_{true, true, true, true, true, true};
};
