#include "editor/staffbox.h"

#include <QFocusEvent>
#include <vector>

StaffBox::StaffBox(QWidget* parent) : SurfaceWidget(PointsPerInch, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("StaffBox"));
    // The box's text is bold from the start; nothing clears it.
    surface().setFontBold(true);
    updateFixedLines();
}

void StaffBox::setLineVisible(int i, bool visible)
{
    if (i < 0 || i >= StaffLineCount)
        return;
    lines_[static_cast<size_t>(i)] = visible;
    updateFixedLines();
}

bool StaffBox::lineVisible(int i) const
{
    return i >= 0 && i < StaffLineCount && lines_[static_cast<size_t>(i)];
}

void StaffBox::updateFixedLines()
{
    std::vector<QLineF> lines;
    for (int i = 0; i < StaffLineCount; ++i) {
        if (lines_[static_cast<size_t>(i)])
            lines.emplace_back(0, staffLineY(i), StaffLineEndX, staffLineY(i));
    }
    surface().setFixedLines(std::move(lines));
}

bool StaffBox::event(QEvent* event)
{
    // Taking a shortcut override would keep the menu shortcuts from working
    // while the box has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        event->ignore();
        return false;
    }
    return SurfaceWidget::event(event);
}

void StaffBox::focusInEvent(QFocusEvent* event)
{
    SurfaceWidget::focusInEvent(event);
    const Qt::FocusReason r = event->reason();
    if (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)
        emit userFocusIn();
}
