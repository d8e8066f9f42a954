/*
 * Draws the note columns of one laid-out line onto a Surface, column by column from left to right.
 * drawColumns drives each column: fret texts first, since the lowest string with a text sets where
 * the stem starts, then the rest, stem, beam-group bookkeeping, flags and beams, fingering letters
 * and triplet brackets. ColumnRunState links the columns together, holding the beam group starts,
 * the last stem's x, the 48ths counted since the header and the ties running off the line's end,
 * and is passed to every helper that needs it. Font and pen width changes are undone before each
 * helper returns.
 */
#include "pages/columnrenderer.h"

#include "platform/surface.h"
#include "score/notation.h"
#include "score/numericvalue.h"

#include <algorithm>

namespace {
constexpr int FretTextDrop = 50; // text top below the row above the string
constexpr int SlashRaise = 100;
constexpr int SlashRaiseSmallFont = 40;
constexpr int GreaterMarkRaise = 200;
constexpr int DotRadius = 20;
constexpr int TiePen = 2;
// Arc parameters for the three tie shapes: a tie inside the line, the first part of one broken at
// the line's end, and the carried part drawn at the start of the next line.
constexpr double TieAspect = 0.5;
constexpr double TieStart = 0;
constexpr double TieEnd = 3.25;
constexpr double TieFirstHalfStart = 1.0;
constexpr double TieFirstHalfEnd = 3.0;
constexpr double CarriedTieAspect = 0.25;
constexpr double CarriedTieStart = 0;
constexpr double CarriedTieEnd = 1.5;
constexpr int WholeRestLift = 40;
constexpr int HalfRestDrop = 30;
constexpr int ShortRestDrop = 140;
constexpr int StemOffset = 40;
constexpr int StemGapBelowText = 100;
constexpr int BeamStartOffset = 39;
constexpr int SecondBeamRaise = 50;
constexpr int StubRaise = 80;
constexpr int FlagRaise = 140;
constexpr int RightHandOffset = 60;
constexpr int TripletFoot = 10;
constexpr int TripletDepth = 100;
constexpr int TripletGap = 120;
constexpr int TripletTextRaise = 10;
constexpr int LeftHandOffset = 1;
constexpr int LeftHandDrop = 20;
constexpr int LeftHandDropUnderTriplet = 140;

// Where a fret mark stands in a fret text: 1-based, "<" before ">", 0 = none.
int markPosition(const QString& f)
{
    // For "12>" the result is 3 and for "5<" it is 2; a text holding both gives the position of
    // "<".
    qsizetype p = f.indexOf(u'<');
    if (p < 0)
        p = f.indexOf(u'>');
    return int(p) + 1;
}

bool startsBeamGroup(int units, int beatUnit)
{
    // A new beam group starts when the 48ths counted since the header fall on a multiple of the
    // group length beatGroupUnits gives for the beat unit, 0 included.
    return units % beatGroupUnits(beatUnit) == 0;
}
} // namespace

void ColumnRenderer::drawColumns(Surface& s, const LineBuf& buf, const LaidOutLine& line,
                                 const LineRows& rows, ColumnRunState& state, double& lowest) const
{
    const double h = style_.metrics.rowHeight;
    const double yb = rows.stemBottom;
    for (int j = 1; j <= line.n; ++j) {
        const LineColumn& col = buf[j];
        const int x = col.XPos;
        int lowestString = 0;
        // A header resets the count and the beam groups and draws no fret text, so lowestString
        // stays 0 and it gets no stem.
        if (col.isHeader()) {
            state.units = 0;
            state.eighthStart = 0;
            state.sixteenthStart = 0;
        } else {
            lowestString = drawFretTexts(s, buf, line, rows, state, j);
        }
        drawRest(s, col, line, rows);

        lowest = std::max(lowest, yb + h);
        // The stem runs from StemGapBelowText above the row of the lowest string with a text down
        // to the stem bottom; its x is kept for this and later columns' beams.
        if (hasStem(col.Kind) && lowestString > 0) {
            state.stemX = x + StemOffset;
            s.line(state.stemX, rows.staffTop + lowestString * h - StemGapBelowText, state.stemX,
                   yb);
        }

        // A quarter rest, or a beat-group boundary, closes both open beam groups before this
        // column may open new ones.
        if (startsBeamGroup(state.units, col.BeatUnit) || col.Kind == KindQuarterRest) {
            state.eighthStart = 0;
            state.sixteenthStart = 0;
        }
        // Kinds numbered below KindQuarterTriplet open an eighth group at this x when none is
        // open; kinds below Kind8thTriplet do the same for sixteenths, which restartsSecondBeam
        // can also restart mid-group.
        if (col.Kind < KindQuarterTriplet && state.eighthStart == 0)
            state.eighthStart = x;
        if (col.Kind < Kind8thTriplet &&
            (state.sixteenthStart == 0 || restartsSecondBeam(col.BeamCode)))
            state.sixteenthStart = x;

        drawFlagsAndBeams(s, buf, line, rows, state, j);
        // Units are added after the beams, so the group test above sees where this column begins.
        state.units += kindUnits(col.Kind);

        if (col.RightHand.ch() > u' ') {
            s.moveTo(x + RightHandOffset, yb - 3 * h);
            s.print(col.RightHand.text());
        }
        // The bracket is drawn at a triplet's first column; the counter runs 1, 2, 3 and is
        // cleared after the third, so a fourth triplet column starts a new bracket.
        if (isTripletKind(col.Kind)) {
            if (state.tripletCount == 0)
                drawTripletBracket(s, buf, line, yb, j, lowest);
            ++state.tripletCount;
        } else {
            state.tripletCount = 0;
        }
        if (col.LeftHand.ch() > u' ') {
            // Inside a triplet the counter is at least 1 here, the third column included, so the
            // left-hand letter drops below the bracket.
            const double y =
                yb + (state.tripletCount > 0 ? LeftHandDropUnderTriplet : LeftHandDrop);
            s.moveTo(x + LeftHandOffset, y);
            lowest = std::max(lowest, y);
            s.print(col.LeftHand.text());
        }
        if (state.tripletCount == 3)
            state.tripletCount = 0;
    }
}

int ColumnRenderer::drawFretTexts(Surface& s, const LineBuf& buf, const LaidOutLine& line,
                                  const LineRows& rows, ColumnRunState& state, int j) const
{
    int lowestString = 0;
    // Every string slot is drawn, whatever the string count.
    for (int str = 1; str <= MaxStrings; ++str) {
        if (buf[j].Frets[str].isEmpty())
            continue;
        drawFretText(s, buf, line, rows, state, j, str);
        // Later strings sit lower, so the last non-empty slot wins; 0 means no text and no stem.
        lowestString = str;
    }
    return lowestString;
}

void ColumnRenderer::drawFretText(Surface& s, const LineBuf& buf, const LaidOutLine& line,
                                  const LineRows& rows, ColumnRunState& state, int j, int str) const
{
    const Metrics& m = style_.metrics;
    const Profile& p = style_.profile;
    const LineColumn& col = buf[j];
    const QString& f = col.Frets[str];
    const int x = col.XPos;
    const int h = m.rowHeight;
    // With a 200-twip row, string 3's text top is staffTop + 200 + FretTextDrop.
    const double yt = rows.staffTop + (str - 2) * h + FretTextDrop;
    const double stringY = style_.stringY(rows.staffTop, str);
    s.moveTo(x, yt);

    if (f == QStringView(u"/")) {
        const bool small = s.fontSize() == style_.bodyFontSize - 2;
        s.setFontName(TabFontName);
        s.setCurrentY(yt - (small ? SlashRaiseSmallFont : SlashRaise));
        s.print(QString(QChar(GlyphSlash)));
        s.setFontName(style_.bodyFontName);
        return;
    }

    // A tie carried from the previous line is finished here with a flat arc from the left edge to
    // this column, then the pen returns to the text position.
    if (state.tieCarry[str]) {
        s.setDrawWidth(TiePen);
        s.arc(m.leftEdge, stringY, x - m.leftEdge, CarriedTieStart, CarriedTieEnd,
              CarriedTieAspect);
        s.setDrawWidth(1);
        s.moveTo(x, yt);
    }
    const bool tie = f.contains(u'^');
    // The carry is set only for a tie on the line's last column and cleared by any other text on
    // this string.
    state.tieCarry[str] = tie && j == line.n;
    const int markPos = markPosition(f);

    // t is the text the tie's room is counted on; the printed text also
    // leaves out a mark that stands before the tie.
    QString t = f;
    if (tie || markPos > 0)
        t.chop(1);
    QString printed = f;
    if (tie)
        printed.chop(1);
    if (markPos > 0)
        printed.chop(1);

    // Half notes and longer are bracketed, "7" becoming "[7]", and the tie's room counts the
    // brackets too.
    if (col.Kind >= KindHalf) {
        t = u'[' + t + u']';
        printed = u'[' + printed + u']';
        s.print(printed);
    } else {
        // A single slide glyph is looked for before the double one; it alone is printed in the tab
        // font, raised by the profile's amount, while the text around it keeps the body font.
        qsizetype q = printed.indexOf(GlyphSlide);
        int raise = p.dashRaise;
        if (q < 0) {
            q = printed.indexOf(GlyphSlideDouble);
            raise = p.equalsRaise;
        }
        if (q >= 0) {
            s.printContinue(printed.left(q));
            s.setFontName(TabFontName);
            const double y = s.currentY();
            s.setCurrentY(y - raise);
            s.printContinue(QString(printed[q]));
            s.setFontName(style_.bodyFontName);
            s.setCurrentY(y);
            s.print(printed.mid(q + 1));
        } else {
            s.print(printed);
        }
    }

    // The dot is centred half a "5"-width after the printed text and half a row above the current
    // y, drawn filled with an opaque background that is set back to transparent afterwards.
    if (hasDot(col.BeamCode, col.Kind)) {
        s.setFillStyle(FillStyle::Solid);
        s.setBackgroundMode(BackgroundMode::Opaque);
        const double cx =
            x + s.textWidth(printed) + roundHalfEven(s.textWidth(QStringLiteral("5"))) / 2;
        s.circle(cx, s.currentY() - h / 2, DotRadius);
        s.setBackgroundMode(BackgroundMode::Transparent);
    }

    if (markPos > 0) {
        // The mark is read from the unchopped text and placed at its own cell: "5<" at x 1000 with
        // a 120-twip cell prints at 1120.
        const QChar mark = f[markPos - 1];
        s.setCurrentX(x + (markPos - 1) * m.nominalCell);
        s.setFontName(TabFontName);
        s.setFontSize(style_.bodyFontSize - 2);
        s.setCurrentY(mark == QChar(GlyphMarkGreater) ? yt - GreaterMarkRaise : yt);
        s.print(QString(mark));
        style_.setBodyFont(s);
    }

    if (tie) {
        // With x 1000, one character, a 120-twip cell, the next column at 1600 and no shortening
        // or shift, r is (1600 − 1000 − 120) / 2 = 240, centred at 1360.
        const int room = m.nominalCell * int(t.size());
        const double x0 = x + room;
        s.setDrawWidth(TiePen);
        if (j < line.n) {
            // A header next is stepped over to the note after it, and the index is clamped to the
            // buffer's last column; a radius of zero or less draws no tie.
            const int target = std::min(buf[j + 1].isHeader() ? j + 2 : j + 1, MaxLineColumns);
            const int r = (buf[target].XPos - x - room) / 2 - p.tieShorten;
            if (r > 0)
                s.arc(x0 + r + p.tieCentreShift, stringY, r, TieStart, TieEnd, TieAspect);
        } else {
            // On the line's last column the arc reaches halfway to the right edge and only its
            // first part is drawn; the next line draws the rest through tieCarry.
            const int r = (m.rightEdge - x) / 2 - p.tieShorten;
            if (r > 0)
                s.arc(x0 + r + p.tieCentreShift, stringY, r, TieFirstHalfStart, TieFirstHalfEnd,
                      TieAspect);
        }
        s.setDrawWidth(1);
    }
}

void ColumnRenderer::drawRest(Surface& s, const LineColumn& col, const LaidOutLine& line,
                              const LineRows& rows) const
{
    const double h = style_.metrics.rowHeight;
    const double c = line.cellWidth;
    const double x = col.XPos;
    // Whole and half rests are bars drawn with the profile's pen: a whole rest spans cells 4 to
    // 5.5 of the column, a half rest cells 0 to 1.5.
    if (col.Kind == KindWholeRest || col.Kind == KindHalfRest) {
        s.setDrawWidth(style_.profile.restBarPen);
        if (col.Kind == KindWholeRest) {
            const double y = rows.staffTop + h + WholeRestLift;
            s.line(x + 4 * c, y, x + 5.5 * c, y);
        } else {
            const double y = rows.staffTop + 2 * h - HalfRestDrop;
            s.line(x, y, x + 1.5 * c, y);
        }
        s.setDrawWidth(1);
        return;
    }
    // Other kinds take a glyph from restGlyph, where 0 draws nothing; it stands two points above
    // the body size, at the staff top on a four-string staff and ShortRestDrop lower otherwise.
    const char16_t glyph = restGlyph(col.Kind);
    if (!glyph)
        return;
    s.moveTo(x, rows.staffTop + (style_.numStrings == 4 ? 0 : ShortRestDrop));
    s.setFontName(TabFontName);
    s.setFontSize(style_.bodyFontSize + 2);
    s.print(QString(QChar(glyph)));
    style_.setBodyFont(s);
}

void ColumnRenderer::drawFlagsAndBeams(Surface& s, const LineBuf& buf, const LaidOutLine& line,
                                       const LineRows& rows, const ColumnRunState& state,
                                       int j) const
{
    const double h = style_.metrics.rowHeight;
    const double yb = rows.stemBottom;
    const int code = buf[j].BeamCode;
    // The last stem drawn, which belongs to an earlier column when this one has none.
    const int stemX = state.stemX;
    // A beam back to its group's start; none when the group has no start.
    auto beam = [&](int groupStart, double y) {
        if (groupStart == 0)
            return;
        s.setDrawWidth(style_.profile.beamPen);
        s.line(groupStart + BeamStartOffset, y, stemX, y);
        s.setDrawWidth(1);
    };

    if (const char16_t flag = flagGlyph(code)) {
        s.setFontName(TabFontName);
        s.moveTo(buf[j].XPos + StemOffset, yb - h - FlagRaise);
        s.print(QString(QChar(flag)));
        s.setFontName(style_.bodyFontName);
    }
    // These five codes draw the eighth beam back to the group's start along the stem bottom; only
    // the double code adds the sixteenth beam, SecondBeamRaise higher.
    if (code == BeamBackDouble || code == BeamBackStubLeft || code == BeamBack ||
        code == BeamBackDot || code == BeamBackStubRight)
        beam(state.eighthStart, yb);
    if (code == BeamBackDouble)
        beam(state.sixteenthStart, yb - SecondBeamRaise);
    if (code == BeamBackStubLeft) {
        // A half-length second beam reaching back towards the previous note.
        const int start = stemX - (stemX - (buf[j - 1].XPos + BeamStartOffset)) / 2;
        s.setDrawWidth(style_.profile.beamPen);
        s.line(start, yb - SecondBeamRaise, stemX, yb - SecondBeamRaise);
        s.setDrawWidth(1);
    }
    // The stub points half-way to the next note; the last column has none.
    if ((code == BeamStubRight || code == BeamBackStubRight) && j < line.n) {
        // This stub is drawn with the default pen, StubRaise above the stem bottom.
        const int end = stemX + (buf[j + 1].XPos - stemX) / 2;
        s.line(stemX, yb - StubRaise, end, yb - StubRaise);
    }
}

void ColumnRenderer::drawTripletBracket(Surface& s, const LineBuf& buf, const LaidOutLine& line,
                                        double yb, int j, double& lowest) const
{
    const double x1 = buf[j].XPos;
    // The bracket spans the first column to the third, or to the line's last column when the line
    // ends sooner, with a break of TripletGap after the midpoint where the "3" is printed.
    const double x3 = buf[std::min(j + 2, line.n)].XPos;
    const double mid = x1 + (x3 - x1) / 2;
    const double right = x3 + TripletGap;
    const double foot = yb + TripletFoot;
    const double y = yb + TripletDepth;
    s.line(x1, foot, x1, y);
    s.line(x1, y, mid, y);
    s.line(mid + TripletGap, y, right, y);
    s.line(right, foot, right, y);
    s.moveTo(mid, yb - TripletTextRaise);
    lowest = std::max(lowest, yb - TripletTextRaise);
    s.print(QStringLiteral("3"));
}
