#include "editor/drawmeasure.h"

#include "editor/beams.h"
#include "editor/drawcolumns.h"
#include "editor/editstate.h"
#include "editor/measureview.h"
#include "platform/surface.h"
#include "score/document.h"
#include "score/notation.h"

#include <algorithm>

namespace {

constexpr int ThinBar = 1;
constexpr int ThickBar = 3;
constexpr int DoubleBarGap = 3;   // thin line left of a closing thick line
constexpr int OpeningThickX = 23; // opening double bar
constexpr int OpeningThinX = 27;
constexpr int RepeatStartDotX = 32;
constexpr int RepeatEndDotGap = 7; // repeat-end dots left of the bar
constexpr int RepeatDotRadius = 2;
constexpr int RemarkY = 4;
constexpr int MarkRowY = 12; // bracket label and road-map marks
constexpr int BracketTopY = 6;
constexpr int BracketFootY = 30;
constexpr int BracketX = 6;
constexpr int BracketLabelX = 12;
constexpr int GlyphMarkX = 12;
constexpr int ShortMarkX = 260;
constexpr int LongMarkX = 248;
constexpr int TwipsPerPoint = 20; // 1440 twips, 72 points to the inch

// The measure's entries that exist in the score; never the title entry.
int firstColumn(const EditState& st)
{
    return std::max<int>(st.MeasFirst + 1, 1);
}
int lastColumn(const EditState& st)
{
    return std::min<int>(st.MeasLast, LastScoreIndex);
}

// The staff width of the kind, widened to one cell more than the longest
// of the chord and fret texts; each text is compared with the width reached so far.
int columnWidth(const ScoreEntry& e)
{
    int width = staffWidth(e.Kind) > 0 ? staffWidth(e.Kind) : e.Width;
    if (e.Chord.size() >= width)
        width = static_cast<int>(e.Chord.size()) + 1;
    for (int k = 1; k <= MaxStrings; ++k)
        if (e.Frets[k].size() >= width)
            width = static_cast<int>(e.Frets[k].size()) + 1;
    return width;
}

void barLine(Surface& box, int x, int width, int bottomY)
{
    box.setDrawWidth(width);
    box.line(x, stringLineY(1), x, bottomY);
}

void repeatDots(Surface& box, int x, int numStrings)
{
    int y1 = 0;
    int y2 = 0;
    switch (numStrings) {
    case 6:
        y1 = 47, y2 = 67;
        break;
    case 5:
        y1 = 47, y2 = 65;
        break;
    case 4:
        y1 = 43, y2 = 56;
        break;
    default:
        return;
    }
    box.setFillStyle(FillStyle::Solid);
    box.circle(x, y1, RepeatDotRadius);
    box.circle(x, y2, RepeatDotRadius);
}

void drawBarLines(Surface& box, const QString& barCode, int barX, int numStrings)
{
    const int bottom = stringLineY(numStrings);
    switch (barKind(barCode)) {
    case BarKind::Plain:
        barLine(box, barX, ThinBar, bottom);
        break;
    case BarKind::Double:
        barLine(box, barX, ThickBar, bottom);
        barLine(box, barX - DoubleBarGap, ThinBar, bottom);
        box.setFillStyle(FillStyle::Solid);
        break;
    case BarKind::BeginDouble:
    case BarKind::LinePlain:
    case BarKind::RepeatStart:
        barLine(box, OpeningThickX, ThickBar, bottom);
        barLine(box, OpeningThinX, ThinBar, bottom);
        barLine(box, barX, ThinBar, bottom);
        if (barKind(barCode) == BarKind::RepeatStart)
            repeatDots(box, RepeatStartDotX, numStrings);
        break;
    case BarKind::RepeatEnd:
        barLine(box, barX, ThickBar, bottom);
        barLine(box, barX - DoubleBarGap, ThinBar, bottom);
        repeatDots(box, barX - RepeatEndDotGap, numStrings);
        break;
    case BarKind::Unknown:
        break;
    }
    box.setDrawWidth(ThinBar);
}

void drawRoadMapMark(Surface& box, const QString& navMark, const QString& bodyFont)
{
    const NavMarkInfo* mark = navMarkInfo(navMark);
    if (!mark)
        return;
    if (mark->glyph) {
        box.moveTo(GlyphMarkX, MarkRowY);
        box.setFontName(TabFontName);
        box.print(QString(QChar(mark->glyph)));
        box.setFontName(bodyFont);
        return;
    }
    // "D.S.", "D.C." and "Fine" stand at 260; the longer "al" texts start at 248.
    box.moveTo(mark->text.size() <= 4 ? ShortMarkX : LongMarkX, MarkRowY);
    box.print(mark->text.toString());
}

} // namespace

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
        FindBeams(doc, i, st.MeasFill, beams);
        ScoreEntry& e = *doc.slot(i);
        st.MeasFill += kindUnits(e.Kind);
        e.XPos = clamp16(columnX);
        columnX += CellPoints * e.Width;
    }
    if (ScoreEntry* header = doc.slot(st.MeasFirst))
        header->BeamCode = BeamNone;
    const ScoreEntry& lastColumn = doc.entry(st.MeasLast);
    st.BarX = st.MeasFill >= st.MeasCapacity ? lastColumn.XPos + CellPoints * lastColumn.Width
                                             : OpenMeasureEndX;
}

void DrawMeasure(Document& doc, EditState& st, Surface& box, MeasureView& view)
{
    box.setFontName(doc.BodyFontName);

    const ScoreEntry& header = doc.entry(st.MeasFirst);
    st.MeasBeats = header.Beats;
    st.MeasBeatUnit = header.BeatUnit;
    st.MeasCapacity = measureCapacity(st.MeasBeats, st.MeasBeatUnit);

    view.DrawEmptyStaff();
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
    if (!bracketText.isEmpty() || st.EntryMode == EntryBracket) {
        box.line(BracketX, BracketFootY, BracketX, BracketTopY);
        box.line(BracketX, BracketTopY, st.BarX, BracketTopY);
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
