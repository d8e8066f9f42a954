#include "pages/linelayout.h"

#include "score/document.h"
#include "score/notation.h"

#include <cmath>

namespace {
const QString LineBreakMark = QStringLiteral("NL");

// Page widths in cells by Kind; other kinds keep their stored Width.
struct PageWidth {
    int16_t kind;
    int cells;
};
constexpr PageWidth PageWidths[] = {
    {Kind16thTriplet, 2}, {Kind16th, 2},
    {Kind8thTriplet, 2},  {Kind8th, 2},
    {KindDotted8th, 2},   {KindQuarterTriplet, 2},
    {KindQuarter, 3},     {KindDottedQuarter, 3},
    {KindHalf, 5},        {KindDottedHalf, 8},
    {KindWhole, 12},      {KindHalfRest, 5},
    {KindWholeRest, 12},  {Kind16thTripletRest, 3},
    {Kind16thRest, 3},    {Kind8thTripletRest, 3},
    {Kind8thRest, 3},     {KindQuarterTripletRest, 3},
    {KindQuarterRest, 3}, {KindHeader, 2},
};

// The last column of a line is at least this wide.
constexpr int MinLastColumnCells = 4;
// A one-line score or a line ending in a long rest gets a short staff when
// its last column starts left of this x.
constexpr int ShortStaffLimit = 9000;
constexpr int OneLineTailCells = 6;
constexpr int LongRestTailCells = 12;
} // namespace

int pageWidthOf(const ScoreEntry& e)
{
    for (const PageWidth& w : PageWidths)
        if (w.kind == e.Kind)
            return w.cells;
    return e.Width;
}

LineLayout::LineLayout(const Document& doc, const Metrics& metrics, const Profile& profile)
    : doc_(doc), m_(metrics), p_(profile)
{
}

void LineLayout::startRun()
{
    buf_[0] = LineColumn{};
}

void LineLayout::fill(int& scoreIndex)
{
    for (int j = 1; j <= MaxLineColumns; ++j)
        buf_[j] = LineColumn{};
    int n = 0;
    bool lineBreak = false;
    while (!lineBreak && n < MaxLineColumns && scoreIndex <= doc_.LastEntry) {
        ++n;
        const ScoreEntry& e = doc_.entry(scoreIndex);
        LineColumn& col = buf_[n];
        col.Measure = e.Measure;
        col.Kind = e.Kind;
        col.BeatUnit = e.BeatUnit;
        col.Beats = e.Beats;
        col.BeamCode = e.BeamCode;
        col.BarCode = e.BarCode;
        col.LeftHand = e.LeftHand;
        col.RightHand = e.RightHand;
        col.Chord = e.Chord;
        col.Frets = e.Frets;
        col.Width = pageWidthOf(e);
        if (!e.isHeader())
            for (int s = 1; s <= MaxStrings; ++s)
                if (!e.Frets[s].isEmpty() && e.Frets[s].size() >= col.Width)
                    col.Width = int(e.Frets[s].size()) + 1;
        if (!p_.fitChordText && e.Chord.size() >= col.Width)
            col.Width = int(e.Chord.size()) + 1;
        ++scoreIndex;
        // An "NL" on the next entry sends its measure to the next line.
        if (doc_.entry(scoreIndex).Frets[LineBreakSlot] == LineBreakMark)
            lineBreak = true;
    }
    fillN_ = n;
}

// Paper's chord rule: a chord name runs over the following columns that have
// none of their own; its column widens only when another chord name comes
// before the room gathered exceeds the name.
void LineLayout::fitChordText(int j, int n)
{
    const int need = int(buf_[j].Chord.size()) + 1;
    int room = buf_[j].Width;
    int k = j;
    while (true) {
        ++k;
        if (need < room)
            return;
        if (!buf_[k].Chord.isEmpty())
            buf_[j].Width = need + 1;
        else
            room += buf_[k].Width;
        if (k == n)
            return;
    }
}

// The last column of the line's first measure, at most the filled count: the
// least a line may hold, so that every line makes progress.
int LineLayout::firstMeasureEnd(int fillN) const
{
    int k = 1;
    while (k < fillN && buf_[k + 1].Measure == buf_[1].Measure)
        ++k;
    return k;
}

// A line that reached 80 columns gives back its last measure whole.
void LineLayout::giveBackAtEighty(int& n)
{
    if (n != MaxLineColumns)
        return;
    while (n > 1 && buf_[n].Measure == buf_[n - 1].Measure)
        --n;
    --n;
}

void LineLayout::addTimeSignatureRoom(int n)
{
    for (int j = 1; j < n; ++j) {
        LineColumn& col = buf_[j];
        if (sameTimeSignature(col, buf_[j - 1]))
            continue;
        col.Width += col.BarCode == BarCodeRepeatStart ? 2 : 1;
        if (col.Beats == 12)
            col.Width += p_.twelveBeatsExtraCells;
    }
}

// End bars move from a header to its measure's last column; start bars stay.
// Each takes one more cell. Codes are read as they were before this step.
void LineLayout::moveBarCodes(int n)
{
    std::array<QString, MaxLineColumns + 1> codes;
    for (int j = 1; j <= n; ++j)
        codes[j] = buf_[j].BarCode;
    for (int j = 1; j <= n; ++j) {
        const QString& code = codes[j];
        if (buf_[j].isHeader() && (code == BarCodeDouble || code == BarCodeRepeatEnd)) {
            int k = j;
            while (k < MaxLineColumns - 1 && buf_[k + 1].Measure == buf_[j].Measure)
                ++k;
            buf_[k].BarCode = code;
            if (k != j)
                buf_[j].BarCode.clear();
            buf_[k].Width += 1;
        } else if (code == BarCodeRepeatStart || code == BarCodeBeginDouble) {
            buf_[j].Width += 1;
        }
    }
}

void LineLayout::sumCells(int n)
{
    for (int j = 1; j <= n; ++j)
        buf_[j].CellEnd = buf_[j - 1].CellEnd + buf_[j].Width;
}

// Cuts the line to the cells it holds, then back to the end of a measure.
void LineLayout::cutToWidth(int& n)
{
    sumCells(n);
    while (n > 0 && buf_[n].CellEnd > m_.cellsPerLine)
        --n;
    while (n > 0 && n < MaxLineColumns && buf_[n].Measure == buf_[n + 1].Measure)
        --n;
}

void LineLayout::addPlainBars(int n)
{
    for (int j = 1; j < n; ++j) {
        if (buf_[j].Measure != buf_[j + 1].Measure && buf_[j].BarCode.isEmpty() &&
            buf_[j + 1].BarCode.isEmpty())
            buf_[j].BarCode = BarCodeLinePlain;
    }
    if (buf_[n].BarCode.isEmpty())
        buf_[n].BarCode = BarCodeLinePlain;
}

LaidOutLine LineLayout::spread(int n) const
{
    LaidOutLine line;
    line.n = n;
    // The divisor is at least 1 so that no column data can divide by zero.
    const int cells = std::max(1, buf_[n].CellEnd);
    line.cellWidth = int(std::floor(double(m_.lineWidth) / cells));
    if (line.cellWidth > m_.maxCell)
        line.cellWidth = m_.maxCell;
    line.rightEdge = m_.rightEdge;
    return line;
}

LaidOutLine LineLayout::layOut(int& scoreIndex)
{
    const int lineStart = scoreIndex;
    fill(scoreIndex);
    int n = fillN_;
    if (n == 0)
        return LaidOutLine{};
    // A cut that would leave nothing keeps the line's first measure instead.
    auto keepProgress = [&] {
        if (n <= 0) {
            n = firstMeasureEnd(fillN_);
            sumCells(n);
        }
    };

    if (p_.fitChordText) {
        for (int j = 1; j <= n; ++j) {
            if (buf_[j].Chord.size() <= 1)
                continue;
            if (j == n)
                buf_[j].Width = int(buf_[j].Chord.size()) + 1;
            else
                fitChordText(j, n);
        }
    }
    giveBackAtEighty(n);
    keepProgress();
    addTimeSignatureRoom(n);
    moveBarCodes(n);
    if (buf_[n].isHeader())
        --n;
    keepProgress();
    cutToWidth(n);
    keepProgress();
    addPlainBars(n);

    LineColumn& last = buf_[n];
    if (last.Width < MinLastColumnCells) {
        last.CellEnd += MinLastColumnCells - last.Width;
        last.Width = MinLastColumnCells;
    }
    LaidOutLine line = spread(n);
    buf_[1].XPos = m_.firstColumnX;
    for (int j = 2; j <= n; ++j)
        buf_[j].XPos = buf_[j - 1].XPos + buf_[j - 1].Width * line.cellWidth;
    if (n == doc_.LastEntry && last.XPos < ShortStaffLimit)
        line.rightEdge = last.XPos + OneLineTailCells * line.cellWidth;
    if ((last.Kind == KindHalfRest || last.Kind == KindWholeRest) && last.XPos < ShortStaffLimit)
        line.rightEdge = last.XPos + LongRestTailCells * line.cellWidth;

    scoreIndex = lineStart + n;
    return line;
}

LineRows LineLayout::place(const LaidOutLine& line, double lineTop) const
{
    const double h = m_.rowHeight;
    bool marks = false, chords = false, rightHand = false;
    for (int j = 1; j <= line.n; ++j) {
        const LineColumn& col = buf_[j];
        if (col.isHeader() &&
            (!col.Frets[NavMarkSlot].isEmpty() || !col.Frets[BracketTextSlot].isEmpty() ||
             !col.Frets[RemarkSlot].isEmpty()))
            marks = true;
        if (!col.Chord.isEmpty())
            chords = true;
        if (col.RightHand.ch() > u' ')
            rightHand = true;
    }
    LineRows rows;
    rows.markRow = marks;
    rows.markRowY = lineTop;
    if (marks) {
        rows.chordRowY = lineTop + h;
        rows.staffTop = lineTop + 3 * h;
    } else {
        rows.chordRowY = lineTop;
        rows.staffTop = lineTop + (chords ? 2 * h : h);
    }
    rows.stemBottom = rows.staffTop + doc_.NumStrings * h + (rightHand ? 2 * h : h / 2);
    return rows;
}

void LineLayout::finish(int scoreIndex)
{
    const ScoreEntry& last = doc_.entry(scoreIndex - 1);
    buf_[0].Beats = last.Beats;
    buf_[0].BeatUnit = last.BeatUnit;
}
