// The staff box's own small routines on its surface: the time signature,
// the empty staff, the box's paint handler and the blinking cursor.
#pragma once

#include <QRectF>
#include <QString>
#include <optional>

class Surface;
struct EditState;

// Where the time signature stands for a string count (points).
struct TimeSignatureLayout {
    double size;
    double upperTop;
    double lowerTop;
};
inline constexpr double TimeSignatureX = 2;
inline constexpr double StaffTextSize = 10;
inline constexpr int CursorLength = 8;

std::optional<TimeSignatureLayout> timeSignatureLayout(int numStrings);

// Prints MeasBeats over MeasBeatUnit as numbers (a blank before the digits)
// in the box's current font; nothing for a string count outside 4..6.
void printTimeSignature(Surface& box, const EditState& st, int numStrings);

// The empty staff the window's DrawEmptyStaff shows: clear, cursor flag off
// (the clear took the line away), the time signature, then size 10 in the
// body font.
void clearStaffBox(Surface& box, EditState& st, int numStrings, const QString& bodyFontName);

// StaffBox_Paint: hides a shown cursor, clears, prints the time signature,
// puts the cursor on the first column of the bottom string (CurEntry stays),
// then size 10 in the body font.
void paintStaffBox(Surface& box, EditState& st, int numStrings, const QString& bodyFontName);

// Timer1_Timer, the cursor tick: flips CursorOn (0 <-> -1) and draws the
// cursor line inverting, then goes back to the normal mode. It never reads
// the flag: a tick always inverts the pixels.
void cursorTick(Surface& box, EditState& st);

// The erase rule: one tick if and only if the cursor is shown.
void eraseCursor(Surface& box, EditState& st);

// The area a tick changes (points): the cursor line with a point of margin
// each way, for the pixels the line falls on.
QRectF cursorArea(const EditState& st);
