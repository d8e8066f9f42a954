/*
 * Draws measure marks with Surface calls at fixed point positions. drawBarLines picks line pairs
 * and repeat dots from the BarKind that barKind gives for a code. drawRoadMapMark prints either a
 * glyph or a text found by navMarkInfo. drawBracketLines draws the bracket as two lines. Every bar
 * line runs from string 1's line down to the lowest string's line, and the draw width is reset to
 * 1 at the end.
 */
#include "editor/markdrawing.h"

#include "editor/editstate.h"
#include "platform/surface.h"
#include "score/notation.h"

namespace {

constexpr int ThinBar = 1;
constexpr int ThickBar = 3;
constexpr int DoubleBarGap = 3;   // thin line left of a closing thick line
constexpr int OpeningThickX = 23; // opening double bar
constexpr int OpeningThinX = 27;
constexpr int RepeatStartDotX = 32;
constexpr int RepeatEndDotGap = 7; // repeat-end dots left of the bar
constexpr int RepeatDotRadius = 2;
constexpr int BracketTopY = 6;
constexpr int BracketFootY = 30;
constexpr int BracketX = 6;
constexpr int GlyphMarkX = 12;
constexpr int ShortMarkX = 260;
constexpr int LongMarkX = 248;

void barLine(Surface& box, int x, int width, int bottomY)
{
    box.setDrawWidth(width);
    box.line(x, stringLineY(1), x, bottomY);
}

// The dot heights are fixed per string count; only 4, 5 and 6 strings get dots, and any other
// count draws none.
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

} // namespace

void drawBarLines(Surface& box, const QString& barCode, int barX, int numStrings, bool closingLine)
{
    const int bottom = stringLineY(numStrings);
    const BarKind kind = barKind(barCode);
    switch (kind) {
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
        // The opening pair always stands at x 23 and 27, whatever barX is; barX only places the
        // closing line.
        barLine(box, OpeningThickX, ThickBar, bottom);
        barLine(box, OpeningThinX, ThinBar, bottom);
        // With kind RepeatStart and closingLine false, no line is drawn at barX. Every other
        // opening kind always gets it.
        if (closingLine || kind != BarKind::RepeatStart)
            barLine(box, barX, ThinBar, bottom);
        if (kind == BarKind::RepeatStart)
            repeatDots(box, RepeatStartDotX, numStrings);
        break;
    case BarKind::RepeatEnd:
        barLine(box, barX, ThickBar, bottom);
        barLine(box, barX - DoubleBarGap, ThinBar, bottom);
        // The dots stand 7 points left of barX, so they fall left of the thin line at barX - 3.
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
        // The Tab font is set only for this one character and then switched back, so later prints
        // use bodyFont again.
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

void drawBracketLines(Surface& box, int barX)
{
    box.line(BracketX, BracketFootY, BracketX, BracketTopY);
    box.line(BracketX, BracketTopY, barX, BracketTopY);
}
