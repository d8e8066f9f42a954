/*
 * Draws everything on a page except the note columns: the title block of a first page, and for
 * each laid-out line its mark row, chord names, string lines, time signatures and bar lines.
 * Positions come from the PageStyle metrics and the column x positions in the LineBuf, read from
 * index 1 to line.n; index 0 is only compared against column 1 to decide whether a time signature
 * starts the line. drawLine draws the marks first, then the chords, then the strings, and then the
 * time signatures and bars column by column. Most pen, font-size and background settings that a
 * helper changes are put back before it returns.
 */
#include "pages/staffrenderer.h"

#include "platform/surface.h"
#include "score/document.h"
#include "score/notation.h"
#include "score/numericvalue.h"

#include <cmath>

namespace {
// Road-map texts as the pages word them ("81" and "82" draw nothing).
struct PageNavText {
    QStringView code;
    QStringView text;
};
constexpr PageNavText PageNavTexts[] = {
    {u"83", u"Fine"},         {u"85", u"D.C. Al Coda"}, {u"86", u"D.C. Al Fine"},
    {u"88", u"D.S. Al Coda"}, {u"89", u"D.S. Al Fine"},
};

QStringView pageNavText(QStringView code)
{
    // Linear search; an unknown code gives an empty view, and the caller then prints no text for
    // it.
    for (const PageNavText& row : PageNavTexts)
        if (row.code == code)
            return row.text;
    return {};
}

// Size of the time signature numbers by body size; others stay as they are.
double timeSignatureSize(double bodySize)
{
    // Body size 8 draws time signature numbers at 12, size 10 at 16 and size 12 at 18.
    if (bodySize == 8)
        return 12;
    if (bodySize == 10)
        return 16;
    if (bodySize == 12)
        return 18;
    return bodySize;
}

constexpr double TitleSizeBeforeTitle = 10;
constexpr int CentredTitleShift = 360;
constexpr int BracketFootAboveStaff = 40;
constexpr int BracketTextIndent = 40;
constexpr int TimeSignatureIndent = 50;
constexpr int FourStringUnitRaise = 100;
constexpr int BarPairGap = 40;
constexpr int RepeatDotsGap = 90;
constexpr int RepeatDotRadius = 30;
constexpr int OpeningBarPen = 2;
constexpr int PlainBarPen = 2;
constexpr int ThinBarPen = 2;

// Repeat dot offsets below the staff top, in rows, by string count.
double repeatDot1(int strings)
{
    // Six strings with rows of 165 twips put the dots 247.5 and 577.5 twips below the staff top,
    // between strings 2 and 3 and between strings 4 and 5. Any count other than 4 or 5 uses the
    // six-string values.
    return strings == 4 ? 0.75 : strings == 5 ? 1.1 : 1.5;
}
double repeatDot2(int strings)
{
    return strings == 4 ? 2.25 : strings == 5 ? 2.75 : 3.5;
}
} // namespace

double StaffRenderer::drawTitleBlock(Surface& s) const
{
    const Metrics& m = style_.metrics;
    const ScoreEntry& title = doc_.titleEntry();
    s.setFontSize(TitleSizeBeforeTitle);
    s.setCurrentY(m.top);
    s.setFontName(style_.titleFontName);
    // A title of a single space prints nothing and keeps the title font off the page.
    if (title.Chord != QStringLiteral(" ")) {
        s.setFontSize(style_.titleFontSize);
        double x = m.leftEdge;
        if (style_.profile.centredTitle)
            x = (roundHalfEven(m.pageWidth - s.textWidth(title.Chord))) / 2 - CentredTitleShift;
        s.setCurrentX(x);
        s.print(title.Chord);
    }
    style_.setBodyFont(s);
    const QString& credit1 = title.Frets[CreditLine1Slot];
    const QString& credit2 = title.Frets[CreditLine2Slot];
    double creditX = m.leftEdge;
    if (!credit1.isEmpty() || !credit2.isEmpty())
        creditX = m.rightEdge - (credit2.isEmpty() ? 0 : s.textWidth(credit2));
    if (!credit1.isEmpty()) {
        creditX = std::min(creditX, m.rightEdge - s.textWidth(credit1));
        s.setCurrentX(creditX);
        s.print(credit1);
    }
    if (!credit2.isEmpty()) {
        s.setCurrentX(creditX);
        s.print(credit2);
    }
    // The credits advance the surface's y, so the first line starts below whatever was printed
    // last, plus the profile's extra rows.
    return s.currentY() + style_.profile.firstLineExtraRows * m.rowHeight;
}

void StaffRenderer::drawLine(Surface& s, const LineBuf& buf, const LaidOutLine& line,
                             const LineRows& rows) const
{
    const Metrics& m = style_.metrics;
    for (int j = 1; j <= line.n; ++j)
        if (buf[j].isHeader())
            drawMarks(s, buf, line, rows, j);
    for (int j = 1; j <= line.n; ++j) {
        if (buf[j].Chord.isEmpty())
            continue;
        s.moveTo(buf[j].XPos, rows.chordRowY);
        s.print(buf[j].Chord);
    }
    s.setDrawWidth(style_.profile.stringPen);
    // Each string line runs from the left edge to the line's own right edge, which may fall short
    // of the page's right edge.
    for (int str = 1; str <= style_.numStrings; ++str) {
        const double y = style_.stringY(rows.staffTop, str);
        s.line(m.leftEdge, y, line.rightEdge, y);
    }
    s.setDrawWidth(1);
    for (int j = 1; j <= line.n; ++j) {
        // A time signature is drawn wherever a column's signature differs from the column before
        // it; column 1 is compared with index 0.
        if (!sameTimeSignature(buf[j], buf[j - 1]))
            drawTimeSignature(s, buf, rows, j, line.cellWidth);
        drawBars(s, buf, line, rows, j);
    }
}

void StaffRenderer::drawMarks(Surface& s, const LineBuf& buf, const LaidOutLine& line,
                              const LineRows& rows, int j) const
{
    const LineColumn& header = buf[j];
    const int n = line.n;
    const int c = line.cellWidth;
    // The measure's last column, never past the line's last column.
    int last = j;
    // The measure's columns are the ones after the header that share its Measure value.
    while (last < n && buf[last + 1].Measure == header.Measure)
        ++last;
    // The first note column; a header ending the line falls back to its own x.
    const int firstNoteX = j < n ? buf[j + 1].XPos : header.XPos;
    auto rightAligned = [&](const QString& text) {
        // Right-aligned two cells past the measure's last column, measured in the main window's
        // font and not in the surface's font.
        return buf[last].XPos + 2 * c - style_.mainTextWidth(text);
    };

    const QString& bracket = header.Frets[BracketTextSlot];
    if (!bracket.isEmpty()) {
        const double startX = header.XPos;
        int k = j;
        // The bracket runs on to the first column whose BarCode compares at or above
        // BarCodeLinePlain. When the search reaches column n, it runs to the line's right edge
        // instead.
        while (k < n && buf[k].BarCode < BarCodeLinePlain)
            ++k;
        const double endX = k == n ? line.rightEdge : buf[k].XPos;
        // The foot rises from 40 twips above the staff top to the mark row, and the horizontal arm
        // runs along that row.
        s.line(startX, rows.staffTop - BracketFootAboveStaff, startX, rows.markRowY);
        s.line(startX, rows.markRowY, endX, rows.markRowY);
        s.moveTo(header.XPos + BracketTextIndent, rows.markRowY);
        s.print(bracket);
    }

    const QString& nav = header.Frets[NavMarkSlot];
    if (!nav.isEmpty()) {
        s.setCurrentY(rows.markRowY);
        const NavMarkInfo* info = navMarkInfo(nav);
        const QStringView text = pageNavText(nav);
        // A mark with a glyph is printed in the tab font two cells left of the first note, and the
        // body font is then restored. Marks without a glyph use their page text, right-aligned.
        if (info && info->glyph) {
            s.setFontName(TabFontName);
            s.setCurrentX(j < n ? firstNoteX - 2 * c : header.XPos);
            s.print(QString(QChar(info->glyph)));
            s.setFontName(style_.bodyFontName);
        } else if (!text.isEmpty()) {
            const QString t = text.toString();
            s.setCurrentX(rightAligned(t));
            s.print(t);
        }
    }

    const QString& remark = header.Frets[RemarkSlot];
    if (!remark.isEmpty()) {
        QString t = remark;
        // A leading slash right-aligns the remark and is not printed; any other remark starts at
        // the first note.
        if (remark.startsWith(u'/')) {
            t = remark.mid(1);
            s.setCurrentX(rightAligned(t));
        } else {
            s.setCurrentX(firstNoteX);
        }
        s.setCurrentY(rows.markRowY);
        s.print(t);
    }
}

void StaffRenderer::drawTimeSignature(Surface& s, const LineBuf& buf, const LineRows& rows, int j,
                                      int cell) const
{
    const Metrics& m = style_.metrics;
    const LineColumn& col = buf[j];
    const bool repeatStart = col.BarCode == BarCodeRepeatStart;
    double x;
    // The first column's signature sits inside the left edge. A repeat start moves it one cell
    // right, past the bar pair and the dots.
    if (j == 1)
        x = m.leftEdge + (repeatStart ? cell : TimeSignatureIndent);
    else
        x = col.XPos + (repeatStart ? cell : 0);
    s.setFontSize(timeSignatureSize(style_.bodyFontSize));
    s.moveTo(x, rows.staffTop);
    s.printNumber(col.Beats);
    // The lower number sits two rows down, and 100 twips higher on four strings: rows of 165 give
    // 330, or 230 on four strings.
    double lowerY = rows.staffTop + 2 * m.rowHeight;
    if (style_.numStrings == 4)
        lowerY -= FourStringUnitRaise;
    s.moveTo(x, lowerY);
    s.printNumber(col.BeatUnit);
    s.setFontSize(style_.bodyFontSize);
}

void StaffRenderer::drawBars(Surface& s, const LineBuf& buf, const LaidOutLine& line,
                             const LineRows& rows, int j) const
{
    const Metrics& m = style_.metrics;
    const LineColumn& col = buf[j];
    const double top = rows.staffTop;
    const double bottom = style_.stringY(rows.staffTop, style_.numStrings);
    auto bar = [&](double x, int pen) {
        s.setDrawWidth(pen);
        s.line(x, top, x, bottom);
    };
    // A line whose first column has no bar code still gets a bar at its left edge.
    if (j == 1 && col.BarCode.isEmpty())
        bar(m.leftEdge, OpeningBarPen);
    // End bars stand after the column, start bars at it.
    const double afterX = j < line.n ? buf[j + 1].XPos : line.rightEdge;
    const double atX = j == 1 ? m.leftEdge : col.XPos;
    // Start kinds put the thick bar at the column with the thin bar 40 twips to its right. End
    // kinds mirror this from afterX, and repeat dots sit 90 twips inside the pair.
    switch (barKind(col.BarCode)) {
    case BarKind::LinePlain:
        bar(afterX, PlainBarPen);
        break;
    case BarKind::BeginDouble:
    case BarKind::RepeatStart:
        bar(atX, style_.profile.thickBarPen);
        bar(atX + BarPairGap, ThinBarPen);
        if (col.BarCode == BarCodeRepeatStart)
            drawRepeatDots(s, atX + RepeatDotsGap, top);
        break;
    case BarKind::Double:
    case BarKind::RepeatEnd:
        bar(afterX, style_.profile.thickBarPen);
        bar(afterX - BarPairGap, ThinBarPen);
        if (col.BarCode == BarCodeRepeatEnd)
            drawRepeatDots(s, afterX - RepeatDotsGap, top);
        break;
    default:
        break;
    }
    // Leaves the surface at the width of 1 that drawLine expects.
    s.setDrawWidth(1);
}

void StaffRenderer::drawRepeatDots(Surface& s, double x, double staffTop) const
{
    const double h = style_.metrics.rowHeight;
    s.setFillStyle(FillStyle::Solid);
    // Opaque only while the two dots are drawn; the solid fill style stays set afterwards.
    s.setBackgroundMode(BackgroundMode::Opaque);
    s.circle(x, staffTop + repeatDot1(style_.numStrings) * h, RepeatDotRadius);
    s.circle(x, staffTop + repeatDot2(style_.numStrings) * h, RepeatDotRadius);
    s.setBackgroundMode(BackgroundMode::Transparent);
}
