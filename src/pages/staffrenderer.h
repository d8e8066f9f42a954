// Draws the title block of a first page and, for each laid-out line, its
// mark row (repeat brackets, road-map marks, remarks), chord names, string
// lines, time signatures and bar lines. Columns are drawn afterwards by the
// column renderer.
#pragma once

#include "pages/linelayout.h"
#include "pages/pagestyle.h"

class StaffRenderer {
  public:
    StaffRenderer(const Document& doc, const PageStyle& style) : doc_(doc), style_(style) {}

    // Draws the title and the credit lines from the top of the page and
    // returns the line top of the first line.
    double drawTitleBlock(Surface& s) const;
    // Draws everything of the line but its columns.
    void drawLine(Surface& s, const LineBuf& buf, const LaidOutLine& line,
                  const LineRows& rows) const;

  private:
    void drawMarks(Surface& s, const LineBuf& buf, const LaidOutLine& line, const LineRows& rows,
                   int j) const;
    void drawTimeSignature(Surface& s, const LineBuf& buf, const LineRows& rows, int j,
                           int cell) const;
    void drawBars(Surface& s, const LineBuf& buf, const LaidOutLine& line, const LineRows& rows,
                  int j) const;
    void drawRepeatDots(Surface& s, double x, double staffTop) const;

    const Document& doc_;
    const PageStyle& style_;
};
