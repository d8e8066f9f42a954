/*
 * Builds the bracket label's line edit over the staff box, hidden and disabled. Its place is set
 * in points and converted at the widget's logical DPI. It swallows every key after normal editing.
 */
#include "editor/repeatbracketbox.h"

#include "platform/filetextvalidator.h"
#include "platform/imagesurface.h"

#include <QKeyEvent>
#include <cmath>

namespace {
// Where the box stands on the staff box, in points.
constexpr double BoxX = 12;
constexpr double BoxY = 0;
constexpr double BoxWidth = 120;
} // namespace

RepeatBracketBox::RepeatBracketBox(QWidget* staffBox) : QLineEdit(staffBox)
{
    setObjectName(QStringLiteral("txtRptBracket"));
    setValidator(new FileTextValidator(this));
    // Points are scaled by logical DPI over PointsPerInch and rounded to whole pixels. The height
    // stays the line edit's own.
    const double k = logicalDpiX() / PointsPerInch;
    const auto px = [k](double points) { return static_cast<int>(std::nearbyint(points * k)); };
    setGeometry(px(BoxX), px(BoxY), px(BoxWidth), sizeHint().height());
    hide();
    setEnabled(false);
}

void RepeatBracketBox::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    event->accept();
}
