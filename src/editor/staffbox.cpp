#include "editor/staffbox.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <vector>

StaffBox::StaffBox(QWidget* parent) : SurfaceWidget(PointsPerInch, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Dead keys ("^" on many layouts) arrive as input-method commits.
    setAttribute(Qt::WA_InputMethodEnabled);
    setObjectName(QStringLiteral("StaffBox"));
    // Black, white and grey text edges are all the box ever holds.
    surface().setImageFormat(QImage::Format_Grayscale8);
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
    event->accept();
    const Qt::FocusReason r = event->reason();
    if (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)
        emit userFocusIn();
}

void StaffBox::focusOutEvent(QFocusEvent* event)
{
    event->accept();
}

bool StaffBox::focusNextPrevChild(bool next)
{
    // The bracket box, a child of the box, asks here too.
    if (keepsTab_ && keepsTab_())
        return false;
    return SurfaceWidget::focusNextPrevChild(next);
}

namespace {
struct KeyDownRow {
    int qtKey;
    int code;
};
constexpr KeyDownRow keyDownRows[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},      {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},     {Qt::Key_Left, 37},    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},
};
constexpr int EnterChar = 13;
constexpr int BackspaceChar = 8;
constexpr int EscapeChar = 27;
constexpr int DeleteChar = 127;
constexpr int FirstPrintable = 32;

bool isTypedCharacter(QChar c)
{
    return c.unicode() >= FirstPrintable && c.unicode() != DeleteChar;
}
} // namespace

int StaffBox::keyDownCode(int qtKey)
{
    for (const KeyDownRow& row : keyDownRows)
        if (row.qtKey == qtKey)
            return row.code;
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    return 0;
}

QList<int> StaffBox::keyPressCodes(const QKeyEvent& event)
{
    // Control characters stay out of the texts; AltGr is neither modifier here.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {EnterChar};
    case Qt::Key_Backspace:
        return {BackspaceChar};
    case Qt::Key_Escape:
        return {EscapeChar};
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    QList<int> codes;
    for (QChar c : event.text()) {
        if (isTypedCharacter(c))
            codes.append(c.unicode());
    }
    return codes;
}

void StaffBox::keyPressEvent(QKeyEvent* event)
{
    emit keyDown(keyDownCode(event->key()));
    for (int ch : keyPressCodes(*event))
        emit keyPress(ch);
    emit keyHandled();
    event->accept();
}

void StaffBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString text = event->commitString();
    if (!text.isEmpty()) {
        emit keyDown(0);
        for (QChar c : text)
            if (isTypedCharacter(c))
                emit keyPress(c.unicode());
        emit keyHandled();
    }
    event->accept();
}

void StaffBox::mousePressEvent(QMouseEvent* event)
{
    // The image is shown at the widget's logical DPI: logical pixels to points.
    const double pointsPerPixel = surface().unitsPerInch() / logicalDpiX();
    const QPointF p = event->position();
    emit mouseDown(p.x() * pointsPerPixel, p.y() * pointsPerPixel);
    event->accept();
}
