// Cuts the score into staff lines: fills the line buffer from a score index,
// widens, cuts and spreads the columns, sets the bar codes and places the
// line vertically. Reads the score only.
#pragma once

#include "pages/linebuf.h"
#include "pages/pagemetrics.h"

struct Document;

// A line as laid out horizontally.
struct LaidOutLine {
    int n = 0;         // column count
    int cellWidth = 0; // twips per cell
    int rightEdge = 0; // where this line's staff lines and closing bar end
};

// The rows of a line, from its line top down.
struct LineRows {
    bool markRow = false;
    double markRowY = 0;
    double chordRowY = 0;
    double staffTop = 0;
    double stemBottom = 0;
};

// The page width in cells of a score entry, before its texts widen it.
int pageWidthOf(const ScoreEntry& e);

class LineLayout {
  public:
    LineLayout(const Document& doc, const Metrics& metrics, const Profile& profile);

    // Starts a run: the first line shows its time signature.
    void startRun();
    // Lays out one line from scoreIndex and moves the index past the
    // entries placed. Always places at least one entry while scoreIndex is
    // at most LastEntry.
    LaidOutLine layOut(int& scoreIndex);
    // The rows of the line just laid out, for the given line top.
    LineRows place(const LaidOutLine& line, double lineTop) const;
    // Column 0 takes the time signature of the entry before scoreIndex.
    void finish(int scoreIndex);

    const LineBuf& buf() const { return buf_; }

  private:
    void fill(int& scoreIndex);
    void fitChordText(int j, int n);
    int firstMeasureEnd(int fillN) const;
    void giveBackAtEighty(int& n);
    void addTimeSignatureRoom(int n);
    void moveBarCodes(int n);
    void sumCells(int n);
    void cutToWidth(int& n);
    void addPlainBars(int n);
    LaidOutLine spread(int n) const;

    const Document& doc_;
    Metrics m_;
    Profile p_;
    LineBuf buf_;
    int fillN_ = 0;
};
