/*
 * Draws the staff box's fixed parts through a Surface and keeps EditState's cursor fields in step.
 * A clear prints the time signature at a size and height chosen by string count, then leaves the
 * body font set. The cursor is an inverted line, so drawing it twice removes it, and CursorOn
 * records whether it shows.
 */
#include "editor/staffboxdraw.h"

#include "editor/editstate.h"
#include "platform/surface.h"

namespace {
struct TimeSignatureRow {
    int numStrings;
    TimeSignatureLayout layout;
};
constexpr TimeSignatureRow timeSignatureRows[] = {
    {4, {16, 32, 44}},
    {5, {18, 32, 48}},
    {6, {18, 36, 56}},
};

void bodyFont(Surface& box, const QString& bodyFontName)
{
    box.setFontSize(StaffTextSize);
    box.setFontName(bodyFontName);
}
} // namespace

std::optional<TimeSignatureLayout> timeSignatureLayout(int numStrings)
{
    for (const TimeSignatureRow& row : timeSignatureRows) {
        if (row.numStrings == numStrings)
            return row.layout;
    }
    return std::nullopt;
}

void printTimeSignature(Surface& box, const EditState& st, int numStrings)
{
    const auto layout = timeSignatureLayout(numStrings);
    // String counts other than 4, 5 and 6 get no time signature.
    if (!layout)
        return;
    box.setFontSize(layout->size);
    box.moveTo(TimeSignatureX, layout->upperTop);
    box.printNumber(st.MeasBeats);
    box.moveTo(TimeSignatureX, layout->lowerTop);
    box.printNumber(st.MeasBeatUnit);
}

void clearStaffBox(Surface& box, EditState& st, int numStrings, const QString& bodyFontName)
{
    box.clear();
    // The clear has wiped the drawn cursor, so the flag is reset without inverting again.
    st.CursorOn = 0;
    printTimeSignature(box, st, numStrings);
    bodyFont(box, bodyFontName);
}

void paintStaffBox(Surface& box, EditState& st, int numStrings, const QString& bodyFontName)
{
    eraseCursor(box, st);
    box.clear();
    printTimeSignature(box, st, numStrings);
    st.CursorX = FirstColumnX;
    st.CursorY = stringLineY(numStrings);
    bodyFont(box, bodyFontName);
}

void cursorTick(Surface& box, EditState& st)
{
    // The bitwise not flips 0 to -1 and back, matching each inversion of the same line.
    st.CursorOn = static_cast<int16_t>(~st.CursorOn);
    box.setDrawMode(DrawMode::Invert);
    box.line(st.CursorX, st.CursorY, st.CursorX, st.CursorY - CursorLength);
    box.setDrawMode(DrawMode::Normal);
}

void eraseCursor(Surface& box, EditState& st)
{
    if (st.CursorOn != 0)
        cursorTick(box, st);
}

QRectF cursorArea(const EditState& st)
{
    // The area is one point wider than the cursor line on each side and at each end.
    return {st.CursorX - 1.0, st.CursorY - CursorLength - 1.0, 2.0, CursorLength + 2.0};
}
