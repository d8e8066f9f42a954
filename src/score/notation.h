// The notation codes of the score: what every Kind, BarCode, NavMark and
// BeamCode means, how much time and room it takes, and which character of
// the symbol font "Tab" draws it. One table per code; every writer and
// reader of these codes (editor, pages, MIDI build) uses these.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

// Durations are in 48ths of a whole note; staff widths in 6-point cells.
inline constexpr int UnitsPerQuarter = 12;
inline constexpr int UnitsPerEighth = 6;
inline constexpr int CellPoints = 6;

// Note values (the toolbar's buttons 1..11) and rests.
inline constexpr int16_t Kind16thTriplet = 1;
inline constexpr int16_t Kind16th = 2;
inline constexpr int16_t Kind8thTriplet = 3;
inline constexpr int16_t Kind8th = 4;
inline constexpr int16_t KindDotted8th = 5;
inline constexpr int16_t KindQuarterTriplet = 6;
inline constexpr int16_t KindQuarter = 7;
inline constexpr int16_t KindDottedQuarter = 8;
inline constexpr int16_t KindHalf = 9;
inline constexpr int16_t KindDottedHalf = 10;
inline constexpr int16_t KindWhole = 11;
inline constexpr int16_t KindHalfRest = 92;
inline constexpr int16_t KindWholeRest = 93;
inline constexpr int16_t Kind16thTripletRest = 94;
inline constexpr int16_t Kind16thRest = 95;
inline constexpr int16_t Kind8thTripletRest = 96;
inline constexpr int16_t Kind8thRest = 97;
inline constexpr int16_t KindQuarterTripletRest = 98;
inline constexpr int16_t KindQuarterRest = 99;

inline constexpr int FirstNoteValue = 1;
inline constexpr int LastNoteValue = 11;

// Glyph characters of the symbol font "Tab".
inline constexpr char16_t GlyphCoda = u'@';
inline constexpr char16_t GlyphSign = u'$';
inline constexpr char16_t Glyph16thRest = u'%';
inline constexpr char16_t Glyph8thRest = u'`';
inline constexpr char16_t GlyphQuarterRest = u'~';
inline constexpr char16_t GlyphSlash = u'/';
inline constexpr char16_t GlyphMarkLess = u'<';
inline constexpr char16_t GlyphMarkGreater = u'>';
inline constexpr char16_t GlyphSlide = u'-';
inline constexpr char16_t GlyphSlideDouble = u'=';
inline constexpr char16_t Glyph8thFlag = u'(';
inline constexpr char16_t Glyph16thFlag = u')';

// Every character the font "Tab" must carry.
inline constexpr std::array<char16_t, 12> TabGlyphs{
    GlyphCoda,        GlyphSign,        Glyph16thRest, Glyph8thRest,
    GlyphQuarterRest, GlyphSlash,       GlyphMarkLess, GlyphMarkGreater,
    GlyphSlide,       GlyphSlideDouble, Glyph8thFlag,  Glyph16thFlag};

inline const QString TabFontName = QStringLiteral("Tab");

// One row per note or rest kind.
struct KindInfo {
    int16_t kind;
    int units;      // 48ths of a whole note
    int staffWidth; // minimum column width in the staff box, in cells
    bool triplet;   // bracketed in groups of three
    int16_t rest;   // for a note: the rest of its value; for a rest: 0
    int16_t shown;  // for a rest: the note value the toolbar shows; for a note: 0
    char16_t glyph; // for a rest drawn as a glyph: its character; else 0
};

inline constexpr std::array<KindInfo, 19> KindTable{{
    {Kind16thTriplet, 2, 2, true, Kind16thTripletRest, 0, 0},
    {Kind16th, 3, 2, false, Kind16thRest, 0, 0},
    {Kind8thTriplet, 4, 2, true, Kind8thTripletRest, 0, 0},
    {Kind8th, 6, 3, false, Kind8thRest, 0, 0},
    {KindDotted8th, 9, 3, false, Kind8thRest, 0, 0},
    {KindQuarterTriplet, 8, 3, true, KindQuarterTripletRest, 0, 0},
    {KindQuarter, 12, 4, false, KindQuarterRest, 0, 0},
    {KindDottedQuarter, 18, 4, false, KindQuarterRest, 0, 0},
    {KindHalf, 24, 8, false, KindHalfRest, 0, 0},
    {KindDottedHalf, 36, 12, false, KindHalfRest, 0, 0},
    {KindWhole, 48, 16, false, KindWholeRest, 0, 0},
    {KindHalfRest, 24, 8, false, 0, KindHalf, 0},
    {KindWholeRest, 48, 16, false, 0, KindWhole, 0},
    {Kind16thTripletRest, 2, 2, true, 0, Kind16thTriplet, Glyph16thRest},
    {Kind16thRest, 3, 2, false, 0, Kind16th, Glyph16thRest},
    {Kind8thTripletRest, 4, 2, true, 0, Kind8thTriplet, Glyph8thRest},
    {Kind8thRest, 6, 3, false, 0, Kind8th, Glyph8thRest},
    {KindQuarterTripletRest, 8, 3, true, 0, KindQuarterTriplet, GlyphQuarterRest},
    {KindQuarterRest, 12, 4, false, 0, KindQuarter, GlyphQuarterRest},
}};

// The row of a note or rest kind; nullptr for any other kind (0, 999, garbage).
constexpr const KindInfo* kindInfo(int kind)
{
    for (const KindInfo& row : KindTable)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

constexpr bool isNoteKind(int kind)
{
    return kind >= FirstNoteValue && kind <= LastNoteValue;
}
constexpr bool isRestKind(int kind)
{
    return kind >= KindHalfRest && kind <= KindQuarterRest;
}
// 48ths of a whole note; 0 for a kind outside the table.
constexpr int kindUnits(int kind)
{
    const KindInfo* row = kindInfo(kind);
    return row ? row->units : 0;
}
// The staff width in cells; 0 for a kind outside the table, which keeps the
// Width it holds.
constexpr int staffWidth(int kind)
{
    const KindInfo* row = kindInfo(kind);
    return row ? row->staffWidth : 0;
}
constexpr bool isTripletKind(int kind)
{
    const KindInfo* row = kindInfo(kind);
    return row && row->triplet;
}
// The rest that stands for a note value (dotted values give the undotted
// rest); 0 for anything that is not a note value.
constexpr int16_t restForNote(int kind)
{
    const KindInfo* row = kindInfo(kind);
    return row ? row->rest : int16_t{0};
}
// The note value the toolbar shows for a rest; 0 for anything that is not a rest.
constexpr int16_t noteForRest(int kind)
{
    const KindInfo* row = kindInfo(kind);
    return row ? row->shown : int16_t{0};
}
// The glyph of a rest drawn as a character; 0 for half and whole rests
// (drawn as bars) and for every other kind.
constexpr char16_t restGlyph(int kind)
{
    const KindInfo* row = kindInfo(kind);
    return row ? row->glyph : char16_t{0};
}
// Every kind below the whole note has a stem in the staff box, 0 and
// negatives included.
constexpr bool hasStem(int kind)
{
    return kind < KindWhole;
}

// Units a measure holds: Beats x 12 when BeatUnit is exactly 4, else Beats x 6.
constexpr int measureCapacity(int beats, int beatUnit)
{
    return beats * (beatUnit == 4 ? UnitsPerQuarter : UnitsPerEighth);
}
// Units of one beat group: a quarter in simple time (BeatUnit 4), a dotted
// quarter otherwise.
constexpr int beatGroupUnits(int beatUnit)
{
    return beatUnit == 4 ? 12 : 18;
}

// Bar codes of a measure header.
enum class BarKind {
    Plain,       // ""
    LinePlain,   // "93", a plain bar in the page layout's line buffer
    Double,      // "94"
    BeginDouble, // "95"
    RepeatStart, // "98"
    RepeatEnd,   // "99"
    Unknown,     // anything else: kept, draws no bar line
};
inline const QString BarCodePlain;
inline const QString BarCodeLinePlain = QStringLiteral("93");
inline const QString BarCodeDouble = QStringLiteral("94");
inline const QString BarCodeBeginDouble = QStringLiteral("95");
inline const QString BarCodeRepeatStart = QStringLiteral("98");
inline const QString BarCodeRepeatEnd = QStringLiteral("99");

BarKind barKind(QStringView code);
// True for a text that sorts before "1" by character codes: empty, or a
// first character below '1' (a blank, "0", ...).
bool sortsBeforeOne(QStringView text);
// What every redraw stores for a header's BarCode: "" for a text that sorts
// before "1", else the text unchanged.
QString normalizedBarCode(const QString& code);

// Road-map marks (NavMark, Frets(1) of a header) and what the staff box shows.
struct NavMarkInfo {
    QStringView code;
    QStringView text; // printed text, empty for a glyph mark
    char16_t glyph;   // glyph of the font "Tab", or 0 for a text mark
};
inline constexpr std::array<NavMarkInfo, 9> NavMarkTable{{
    {u"81", u"D.S.", 0},
    {u"82", u"D.C.", 0},
    {u"83", u"Fine", 0},
    {u"84", u"", GlyphCoda},
    {u"85", u"D.C. al Coda", 0},
    {u"86", u"D.C. al Fine", 0},
    {u"87", u"", GlyphSign},
    {u"88", u"D.S. al Coda", 0},
    {u"89", u"D.S. al Fine", 0},
}};
// The row of a NavMark; nullptr for "" and any other text (drawn as nothing).
const NavMarkInfo* navMarkInfo(QStringView code);

// The values of a note's BeamCode: what is drawn at the foot of its stem.
// "Back" is a beam drawn back towards the group's first note; the second
// beam is the 16ths' beam above it. The numbers are those stored in files.
enum BeamShape : int16_t {
    BeamNone = 0,           // plain stem
    Beam16thFlag = 1,       // a 16th that starts a group
    BeamBackDouble = 2,     // both beams back: a 16th that continues a group
    BeamBackStubLeft = 3,   // beam back and a short second beam to the left
    Beam8thFlag = 4,        // an 8th that starts a group
    BeamBack = 5,           // an 8th that continues a group
    BeamBackDot = 6,        // a dotted 8th that continues a group
    BeamDot = 7,            // the dot only
    Beam8thFlagDot = 8,     // a dotted 8th that starts a group
    BeamStubRight = 9,      // a short second beam to the right
    BeamBackStubRight = 10, // beam back and a short second beam to the right
};
inline constexpr int MaxBeamCode = BeamBackStubRight;
// The flag glyph of a code: ")" for a 16th flag, "(" for an 8th flag; 0 otherwise.
constexpr char16_t flagGlyph(int beamCode)
{
    switch (beamCode) {
    case Beam16thFlag:
        return Glyph16thFlag;
    case Beam8thFlag:
    case Beam8thFlagDot:
        return Glyph8thFlag;
    default:
        return 0;
    }
}
// A dot follows the fret text for the dotted codes and for every dotted half.
constexpr bool hasDot(int beamCode, int kind)
{
    return beamCode == BeamBackDot || beamCode == BeamDot || beamCode == Beam8thFlagDot ||
           kind == KindDottedHalf;
}
// Where the second beam starts: at a 16th whose code is above
// BeamBackDouble. A plain stem, a 16th flag or both beams back carry on the
// second beam that started before.
constexpr bool restartsSecondBeam(int beamCode)
{
    return beamCode > BeamBackDouble;
}

// The staff box's reading of one fret text.
struct FretTextSplit {
    bool tie = false;   // the text held a "^"
    int markPos = 0;    // 1-based position of "<" (else ">") in the stored text; 0 = none
    QString mark;       // the mark printed at markPos: the last character left after the
                        // tie, empty when nothing was left
    QString text;       // what is printed: trimmed, tie and mark removed, bracketed for long notes
    bool slash = false; // the text is the rhythm slash "/"
    QString before;     // text before the slide connector (all of text when there is none)
    char16_t connector = 0; // '-' or '=', or 0 for no slide
    QString after;          // text after the connector
};
// Splits a stored fret text as the staff box draws it: a "^" anywhere is a
// tie and drops the last character; the mark is found in the stored text;
// notes of Kind 9 to 11 are bracketed; a slide splits at the first "-", or
// at the first "=" when there is no "-".
FretTextSplit splitStaffFretText(const QString& stored, int kind);
