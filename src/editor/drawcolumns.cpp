/*
 * Draws the already laid-out columns of one measure in the staff box, one entry at a time from
 * left to right. drawColumns builds one ColumnPainter per pass and calls draw for each index in
 * order. The painter carries state from column to column: the time units already drawn, the x
 * where the current beam group and its second beam begin, and how many members of the current
 * triplet have been seen. Columns must therefore be drawn in order from the measure's first,
 * because back beams reach to x's recorded at earlier columns and a bracket is drawn only on a
 * triplet's first member.
 */
#include "editor/drawcolumns.h"

#include "editor/editstate.h"
#include "platform/surface.h"
#include "score/document.h"
#include "score/notation.h"

namespace {

constexpr int ChordY = 12;
constexpr int SlashString = 3;
constexpr int SlideRaise = 2;       // "-" connector
constexpr int DoubleSlideRaise = 3; // "=" connector
constexpr int MarkFontSize = 8;
constexpr int BodySize = 10;
constexpr int MarkRaise = 8;     // ">" sits above the string line
constexpr double TieStart = 0.5; // radians: the upper arch of the ellipse
constexpr double TieEnd = 3.0;
constexpr double TieAspect = 0.5;
constexpr int FlagRise = 18; // flags and right-hand fingering above the stem's foot
constexpr int SecondBeamRise = 3;
constexpr int StubLength = 5;
constexpr int BackStubLength = 6;
constexpr int RestBarWidth = 5;
constexpr int RestBarRise = 4; // the half rest lies above the whole rest
constexpr int NarrowBracketLength = 27;
constexpr int WideBracketLength = 39;

// textTopY(k) lies 8 points above string k's line from stringLineY: 28 for string 1, whose line is
// at 36. markY(k) is 6 points lower, 34 for string 1, where dots and tie arcs sit.
constexpr int textTopY(int k)
{
    return 8 * k + 20;
}
constexpr int markY(int k)
{
    return 8 * k + 26;
}

// x offsets from the stem that break the bracket's foot for the "3". The foot runs from stem-3 to
// stem+a, resumes at stem+b, and the label is printed at stem+a+1.
struct TripletBracket {
    int a;
    int b;
};
constexpr TripletBracket NarrowBracket{9, 15};
constexpr TripletBracket WideBracket{15, 21};

class ColumnPainter {
  public:
    // Font, string count, stem row y and beat-group size stay fixed for the whole pass.
    ColumnPainter(Document& doc, Surface& box, int measBeatUnit)
        : doc_(doc), box_(box), body_(doc.BodyFontName), numStrings_(doc.NumStrings),
          stemY_(stemRowY(doc.NumStrings)), beatUnits_(beatGroupUnits(measBeatUnit))
    {
    }

    void draw(int i)
    {
        const ScoreEntry& e = doc_.entry(i);
        // The chord name is printed at the column's x on a fixed row above the staff.
        if (!e.Chord.isEmpty()) {
            box_.moveTo(e.XPos, ChordY);
            box_.print(e.Chord);
        }
        // This runs before the stem is drawn, so a column that opens a group has its own x
        // recorded before its beams reach back to it.
        groupStarts(e);
        // This runs before the fret loop, so the slash is drawn on string 3.
        moveSlash(i);
        // Ends as the highest-numbered string with text, which is the lowest on the staff.
        int lowString = 0;
        for (int k = 1; k <= MaxStrings; ++k) {
            if (!e.Frets[k].isEmpty()) {
                fretText(e, k);
                lowString = k;
            }
        }
        // 8*k+32 is 4 points below string k's line. For string 5 that gives 72; a column with no
        // fret text starts its stem at 40.
        const int stemTopY = lowString > 0 ? 8 * lowString + 32 : 40;
        if (hasStem(e.Kind))
            note(i, e, stemTopY);
        else
            rest(i, e);
        // Added after drawing, so the next column's groupStarts sees only the units before it.
        unitsBefore_ += kindUnits(e.Kind);
    }

  private:
    // Where the current beams begin; the beam codes say what runs back to them.
    void groupStarts(const ScoreEntry& e)
    {
        // A group ends on a beat boundary, where unitsBefore_ is a multiple of beatUnits_, and at
        // a quarter, half or whole rest. A zero x means no start. The first column always counts
        // as a boundary, because 0 % n is 0.
        if (unitsBefore_ % beatUnits_ == 0 || e.Kind == KindQuarterRest || e.Kind == KindHalfRest ||
            e.Kind == KindWholeRest) {
            groupStartX_ = 0;
            secondBeamX_ = 0;
        }
        // Only kinds numbered below KindQuarterTriplet open a beam group, and only the first such
        // column in a group sets its x.
        if (e.Kind < KindQuarterTriplet && groupStartX_ == 0)
            groupStartX_ = e.XPos;
        // The second beam restarts on the group's first eligible column, or wherever
        // restartsSecondBeam reads a restart in the beam code.
        if (e.Kind < Kind8thTriplet) {
            if (secondBeamX_ == 0 || restartsSecondBeam(e.BeamCode))
                secondBeamX_ = e.XPos;
        }
    }

    // A rhythm slash on any string is shown on string 3, and stays there.
    void moveSlash(int i)
    {
        // A slot that slot() cannot give is skipped. This is the painter's one write to the score.
        ScoreEntry* e = doc_.slot(i);
        if (!e)
            return;
        for (int k = 1; k <= MaxStrings; ++k) {
            if (e->Frets[k] == u"/") {
                e->Frets[k].clear();
                e->Frets[SlashString] = QStringLiteral("/");
            }
        }
    }

    void fretText(const ScoreEntry& e, int k)
    {
        const int textY = textTopY(k);
        box_.moveTo(e.XPos, textY);
        // Splits the text into its parts before and after a slide connector, plus flags for a
        // slash and a tie, and a mark with its 1-based cell position.
        const FretTextSplit s = splitStaffFretText(e.Frets[k], e.Kind);
        const int len = static_cast<int>(s.text.size());
        if (!s.slash) {
            if (!s.connector) {
                box_.print(s.text);
            } else {
                box_.printContinue(s.before);
                box_.setFontName(TabFontName);
                const double y0 = box_.currentY();
                // The connector is raised 2 points for "-" and 3 for "=", and y is then restored
                // so the text after it stays on the baseline.
                box_.setCurrentY(y0 - (s.connector == GlyphSlide ? SlideRaise : DoubleSlideRaise));
                box_.printContinue(QString(QChar(s.connector)));
                box_.setCurrentY(y0);
                box_.setFontName(body_);
                box_.print(s.after);
            }
            if (hasDot(e.BeamCode, e.Kind)) {
                box_.setFillStyle(FillStyle::Solid);
                // The dot is placed right after the text, len cells past the column's x, at the
                // string's mark height.
                box_.circle(e.XPos + CellPoints * len, markY(k), 1);
            }
        } else {
            box_.setFontName(QStringLiteral("tab"));
            box_.print(QStringLiteral("/"));
            box_.setFontName(body_);
        }
        if (s.tie) {
            // The arc starts just right of the text and bows up inside the column.
            const int r = 3 * (e.Width - len);
            if (r > 0)
                box_.arc(e.XPos + CellPoints * len + r, markY(k), r, TieStart, TieEnd, TieAspect);
        }
        if (s.markPos > 0) {
            box_.setFontName(TabFontName);
            box_.setFontSize(MarkFontSize);
            // markPos counts cells from 1, so a mark at position 1 sits at the column's x. A ">"
            // is raised 8 points above the text row.
            box_.moveTo(e.XPos + CellPoints * (s.markPos - 1),
                        s.mark == QChar(GlyphMarkGreater) ? textY - MarkRaise : textY);
            box_.print(s.mark);
            box_.setFontName(body_);
            box_.setFontSize(BodySize);
            // Leaves the surface in the body font at size 10, bold, for the next text printed.
            box_.setFontBold(true);
        }
    }

    void note(int i, const ScoreEntry& e, int stemTopY)
    {
        // Stems stand 3 points right of the column's x and run from stemTopY down to the stem row.
        const int stemX = e.XPos + 3;
        box_.line(stemX, stemTopY, stemX, stemY_);
        const int beamY = stemY_;
        const int secondY = stemY_ - SecondBeamRise;
        switch (e.BeamCode) {
        case Beam16thFlag:
        case Beam8thFlag:
        case Beam8thFlagDot:
            box_.setFontName(TabFontName);
            // Flags are glyphs printed 18 points above the stem's foot.
            box_.setCurrentY(stemY_ - FlagRise);
            box_.print(QString(QChar(flagGlyph(e.BeamCode))));
            box_.setFontName(body_);
            break;
        case BeamBackDouble:
            // Double back beams start 1 point left of the stem. The second beam runs back only to
            // secondBeamX_, so it can be shorter than the first.
            beamBack(stemX - 1, beamY, groupStartX_);
            beamBack(stemX - 1, secondY, secondBeamX_);
            break;
        case BeamBackStubLeft:
            beamBack(stemX - 1, beamY, groupStartX_);
            box_.line(stemX - 1, secondY, stemX - BackStubLength, secondY);
            break;
        case BeamBack:
        case BeamBackDot:
            beamBack(stemX, beamY, groupStartX_);
            break;
        case BeamStubRight:
            box_.line(stemX, secondY, stemX + StubLength, secondY);
            break;
        case BeamBackStubRight:
            beamBack(stemX, beamY, groupStartX_);
            box_.line(stemX, secondY, stemX + StubLength, secondY);
            break;
        default:
            break;
        }
        // A bracket is drawn only when no triplet is open, which is on the first of each three.
        if (bracketCount_ == 0) {
            if (e.Kind == Kind16thTriplet || e.Kind == Kind8thTriplet)
                tripletBracket(i, e, NarrowBracket, NarrowBracketLength);
            else if (e.Kind == KindQuarterTriplet)
                tripletBracket(i, e, WideBracket, WideBracketLength);
        }
        // Counts 1, 2, then 3 resets to 0. The fourth triplet column therefore opens a new
        // bracket.
        if (isTripletKind(e.Kind))
            countTriplet();
        box_.moveTo(stemX + 3, stemY_ - FlagRise);
        box_.print(e.RightHand.text());
        box_.moveTo(stemX, stemY_);
        box_.print(e.LeftHand.text());
    }

    // Whole notes, rests and anything above: no stem, flag, beam or fingering.
    void rest(int i, const ScoreEntry& e)
    {
        box_.setFontName(TabFontName);
        box_.setFontSize(BodySize);
        // Rests sit higher on a 4-string staff: bars at y 46 instead of 54, and glyphs from y 36
        // instead of 42.
        const int restY = numStrings_ == 4 ? 46 : 54;
        box_.moveTo(e.XPos, numStrings_ == 4 ? 36 : 42);
        if (e.Kind == KindHalfRest || e.Kind == KindWholeRest) {
            // Half and whole rests are 5-point-thick bars, 8 points long, starting 8 points into
            // the column. The half rest lies 4 points higher.
            const int y = e.Kind == KindHalfRest ? restY - RestBarRise : restY;
            box_.setDrawWidth(RestBarWidth);
            box_.line(e.XPos + 8, y, e.XPos + 16, y);
            box_.setDrawWidth(1);
        } else if (const char16_t glyph = restGlyph(e.Kind)) {
            box_.print(QString(QChar(glyph)));
        }
        const bool triplet = isTripletKind(e.Kind);
        // Rests count in the same cycle as notes. A second member moves the count to 2, a third
        // moves it to 3, and the reset below brings it back to 0.
        if (triplet && bracketCount_ > 0)
            bracketCount_ += 1;
        box_.setFontName(body_);
        if (triplet && bracketCount_ == 0) {
            bracketCount_ = 1;
            // The quarter-triplet rest takes the narrow form at the wide length.
            tripletBracket(i, e, NarrowBracket,
                           e.Kind == KindQuarterTripletRest ? WideBracketLength
                                                            : NarrowBracketLength);
        }
        if (bracketCount_ > 2)
            bracketCount_ = 0;
    }

    void countTriplet()
    {
        bracketCount_ += 1;
        if (bracketCount_ > 2)
            bracketCount_ = 0;
    }

    // A beam drawn back to its group's start; a start of 0 means there is none.
    void beamBack(int fromX, int y, int startX)
    {
        // A zero start means the group has no opening column, so nothing is drawn. Otherwise the
        // beam ends 2 points right of the start column's x.
        if (startX != 0)
            box_.line(fromX, y, startX + 2, y);
    }

    void tripletBracket(int i, const ScoreEntry& e, TripletBracket form, int defaultLength)
    {
        const int stemX = e.XPos + 3;
        const int thirdX = doc_.entry(i + 2).XPos;
        // The bracket ends 6 points past the third column's x. If that column does not lie to the
        // right, it ends at the fixed length past the stem instead.
        const int endX = thirdX > e.XPos ? thirdX + 6 : stemX + defaultLength;
        // The bracket hangs 2 to 6 points below the stem row, with short uprights at both ends.
        // For a stem at 51 in narrow form, the foot runs 48–60, then 66 to the end, with the "3"
        // at 61.
        const int top = stemY_ + 2;
        const int foot = stemY_ + 6;
        box_.line(stemX - 3, top, stemX - 3, foot);
        box_.line(stemX - 3, foot, stemX + form.a, foot);
        box_.line(stemX + form.b, foot, endX, foot);
        box_.line(endX, top, endX, foot);
        box_.moveTo(stemX + form.a + 1, stemY_ + 3);
        box_.print(QStringLiteral("3"));
    }

    Document& doc_;
    Surface& box_;
    const QString body_;
    const int numStrings_;
    const int stemY_;
    const int beatUnits_;
    // Sum of kindUnits over the columns drawn so far in this pass.
    int unitsBefore_ = 0;
    int groupStartX_ = 0;
    int secondBeamX_ = 0;
    // Triplet members counted in the open bracket, 0 to 2.
    int bracketCount_ = 0;
};

} // namespace

void drawColumns(Document& doc, Surface& box, int first, int last, int measBeatUnit)
{
    // A fresh painter per call, so the beam and triplet state never carries over from another
    // measure.
    ColumnPainter painter(doc, box, measBeatUnit);
    for (int i = first; i <= last; ++i)
        painter.draw(i);
}
