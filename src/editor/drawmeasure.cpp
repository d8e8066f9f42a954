/*
 * Performs the staff box's full redraw of the current measure. It takes the time signature from
 * the header, draws the empty staff and the remark, lets layoutMeasure write widths, x's, beam
 * codes, fill and bar x, and then draws the columns, bar lines, bracket and road-map mark. The
 * order matters: the remark uses the last column's x from before the layout, while the bar lines
 * use the BarX the layout has just computed.
 */
#include "editor/drawmeasure.h"

#include "editor/beams.h"
#include "editor/drawcolumns.h"
#include "editor/editstate.h"
#include "editor/markdrawing.h"
#include "editor/measureview.h"
#include "platform/surface.h"
#include "score/document.h"
#include "score/notation.h"

#include <algorithm>

namespace {

constexpr int BracketLabelX = 12;
constexpr int TwipsPerPoint = 20; // 1440 twips, 72 points to the inch

// The measure's entries that exist in the score; never the title entry.
int firstColumn(const EditState& st)
{
    // MeasFirst is the header, so columns start one past it. For an empty measure MeasLast is
    // MeasFirst-1, and the loops run zero times.
    return std::max<int>(st.MeasFirst + 1, 1);
}
int lastColumn(const EditState& st)
{
    return std::min<int>(st.MeasLast, LastScoreIndex);
}

} // namespace

// For example, staff width 3 and chord "Am7" (size 3, not below 3) give 4; a fret text "12/14" of
// size 5 then gives 6.
int columnWidth(const ScoreEntry& e)
{
    // Each text is compared with the width reached so far.
    int width = staffWidth(e.Kind) > 0 ? staffWidth(e.Kind) : e.Width;
    if (e.Chord.size() >= width)
        width = static_cast<int>(e.Chord.size()) + 1;
    for (int k = 1; k <= MaxStrings; ++k)
        if (e.Frets[k].size() >= width)
            width = static_cast<int>(e.Frets[k].size()) + 1;
    return width;
}

void layoutMeasure(Document& doc, EditState& st)
{
    const int first = firstColumn(st);
    const int last = lastColumn(st);
    for (int i = first; i <= last; ++i)
        doc.slot(i)->Width = clamp16(columnWidth(doc.entry(i)));

    BeamState beams;
    st.MeasFill = 0;
    int columnX = FirstColumnX;
    for (int i = first; i <= last; ++i) {
        // FindBeams gets the fill before this column's units are added, and writes the column's
        // beam code.
        FindBeams(doc, i, st.MeasFill, beams);
        ScoreEntry& e = *doc.slot(i);
        st.MeasFill += kindUnits(e.Kind);
        e.XPos = clamp16(columnX);
        columnX += CellPoints * e.Width;
    }
    if (ScoreEntry* header = doc.slot(st.MeasFirst))
        header->BeamCode = BeamNone;
    const ScoreEntry& lastColumn = doc.entry(st.MeasLast);
    // A full measure closes right after its last column, at XPos + CellPoints × Width. One that is
    // not full closes at the fixed x 350.
    st.BarX = st.MeasFill >= st.MeasCapacity ? lastColumn.XPos + CellPoints * lastColumn.Width
                                             : OpenMeasureEndX;
}

void DrawMeasure(Document& doc, EditState& st, Surface& box, MeasureView& view)
{
    box.setFontName(doc.BodyFontName);

    const ScoreEntry& header = doc.entry(st.MeasFirst);
    st.MeasBeats = header.Beats;
    st.MeasBeatUnit = header.BeatUnit;
    // The capacity comes from the header before the layout compares the fill with it.
    st.MeasCapacity = measureCapacity(st.MeasBeats, st.MeasBeatUnit);

    view.DrawEmptyStaff();
    // The staff has just been drawn empty, so the cursor counts as not drawn.
    st.CursorOn = 0;
    st.MeasFill = 0;

    view.setLineBreakText(header.Frets[LineBreakSlot] == u"NL" ? QStringLiteral("Line Break")
                                                               : QString());
    if (ScoreEntry* h = doc.slot(st.MeasFirst))
        h->BarCode = normalizedBarCode(h->BarCode);

    view.setMeasNumCaption(QString::number(doc.CurMeasure));

    // The remark is placed before the layout: a right-aligned one ends at
    // the last column's x as it stood before this redraw.
    const QString& remark = header.Frets[RemarkSlot];
    if (!remark.isEmpty()) {
        if (remark.front() == u'/') {
            const QString shown = remark.mid(1);
            // The width arrives in twips. For example, 1200 twips is 60 points, so the remark
            // starts 60 points left of the last column's x.
            const int width = view.mainTextWidth(shown) / TwipsPerPoint;
            box.moveTo(doc.entry(st.MeasLast).XPos - width, RemarkY);
            box.print(shown);
        } else {
            box.moveTo(FirstColumnX, RemarkY);
            box.print(remark);
        }
    }

    layoutMeasure(doc, st);
    drawColumns(doc, box, firstColumn(st), lastColumn(st), st.MeasBeatUnit);
    drawBarLines(box, header.BarCode, st.BarX, doc.NumStrings);

    const QString& bracketText = header.Frets[BracketTextSlot];
    // In bracket entry the bracket lines are drawn even with an empty label, so typing has a place
    // to show.
    if (!bracketText.isEmpty() || st.EntryMode == EntryBracket) {
        drawBracketLines(box, st.BarX);
        box.moveTo(BracketLabelX, MarkRowY);
        box.print(bracketText);
    }
    drawRoadMapMark(box, header.Frets[NavMarkSlot], doc.BodyFontName);

    // In note entry a measure before the last counts as full.
    if (st.EntryMode == EntryNotes && st.MeasFill < st.MeasCapacity &&
        doc.CurMeasure < doc.NumMeasures)
        st.MeasFill = st.MeasCapacity;

    view.setLastNoteCaption(QString::number(doc.LastEntry));
}
