// What the measure redraw needs from the window around the staff box: the
// empty staff, the labels it fills and the main window's text width.
#pragma once

#include <QString>

class MeasureView {
  public:
    virtual ~MeasureView() = default;
    // Clears the staff box, hides the cursor (CursorOn 0), prints the time
    // signature and leaves the box in the body font at size 10.
    virtual void DrawEmptyStaff() = 0;
    // lblMeasNum, lblLastNote and hdbkbox.
    virtual void setMeasNumCaption(const QString& text) = 0;
    virtual void setLastNoteCaption(const QString& text) = 0;
    virtual void setLineBreakText(const QString& text) = 0;
    // Width of a text in the main window's own font, in twips.
    virtual int mainTextWidth(const QString& text) const = 0;
};
