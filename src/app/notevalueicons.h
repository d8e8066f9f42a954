// The pictures of the eleven note-value buttons, drawn by the program.
#pragma once

#include <QIcon>

inline constexpr int NoteValueCount = 11;

// The icon of note value 1..11 (16th triplet .. whole).
QIcon noteValueIcon(int value);
// Its tooltip, e.g. "Dotted quarter".
QString noteValueName(int value);
