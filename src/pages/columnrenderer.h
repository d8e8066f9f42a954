// Draws the columns of a laid-out line: fret texts with slides, marks, dots
// and ties, rests, stems, flags, beams, fingering letters and triplet
// brackets. Keeps the counters that run across lines and pages.
#pragma once

#include "pages/linelayout.h"
#include "pages/pagestyle.h"

#include <array>

// The counters of one run (one screen layout or one printed copy); never
// reset at a new line or page.
struct ColumnRunState {
    std::array<bool, MaxStrings + 1> tieCarry{}; // a tie left the previous line on string s
    int tripletCount = 0;
    int units = 0;          // 48ths since the measure's header
    int eighthStart = 0;    // x of the current eighth beam group, 0 = none
    int sixteenthStart = 0; // x of the current sixteenth beam group, 0 = none
    int stemX = 0;          // x of the last stem drawn
};

class ColumnRenderer {
  public:
    explicit ColumnRenderer(const PageStyle& style) : style_(style) {}

    // Draws columns 1..n; raises lowest to the lowest point drawn.
    void drawColumns(Surface& s, const LineBuf& buf, const LaidOutLine& line, const LineRows& rows,
                     ColumnRunState& state, double& lowest) const;

  private:
    // Draws the fret texts of a note column; returns the lowest string with a text.
    int drawFretTexts(Surface& s, const LineBuf& buf, const LaidOutLine& line, const LineRows& rows,
                      ColumnRunState& state, int j) const;
    void drawFretText(Surface& s, const LineBuf& buf, const LaidOutLine& line, const LineRows& rows,
                      ColumnRunState& state, int j, int str) const;
    void drawRest(Surface& s, const LineColumn& col, const LaidOutLine& line,
                  const LineRows& rows) const;
    void drawFlagsAndBeams(Surface& s, const LineBuf& buf, const LaidOutLine& line,
                           const LineRows& rows, const ColumnRunState& state, int j) const;
    void drawTripletBracket(Surface& s, const LineBuf& buf, const LaidOutLine& line,
                            double stemBottom, int j, double& lowest) const;

    const PageStyle& style_;
};
