// The staff line being laid out: columns 1..n are copies of score entries
// with page widths and positions of their own. Column 0 is not a column: it
// carries the time signature on which the previous line ended.
#pragma once

#include "score/scoreentry.h"

#include <array>

struct LineColumn {
    int16_t Measure = 0;
    int16_t Kind = 0;
    int16_t BeatUnit = 0;
    int16_t Beats = 0;
    int16_t BeamCode = 0;
    QString BarCode;
    OneChar LeftHand;
    OneChar RightHand;
    QString Chord;
    std::array<QString, MaxStrings + 1> Frets;
    // Page layout fields; ints because wide paper overflows 16 bits.
    int Width = 0;   // cells
    int CellEnd = 0; // running sum of Width up to this column
    int XPos = 0;    // x of the column's left side

    bool isHeader() const { return Kind == KindHeader; }
};

// A time signature is shown where it differs from the column before.
inline bool sameTimeSignature(const LineColumn& a, const LineColumn& b)
{
    return a.Beats == b.Beats && a.BeatUnit == b.BeatUnit;
}

inline constexpr int MaxLineColumns = 80;

using LineBuf = std::array<LineColumn, MaxLineColumns + 1>;
