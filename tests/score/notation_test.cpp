/*
 * Checks the lookup tables for notation codes. For each kind code it tests the unit length, staff
 * width, rest and note mapping, triplet flag, rest glyph and stem. It also covers measure capacity
 * from a time signature, and bar codes that are normalized first and then classified. The
 * remaining tests cover navigation marks, beam flags and dots, and the glyph set the tab font must
 * contain. The last test splits stored fret text into tie, mark, bracketed text and connector
 * parts.
 */
#include "score/notation.h"

#include "platform/fontcatalogue.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// One row per kind code, with the expected result of every lookup. Codes outside the table (0, 12,
// 91, 999, -7, 31000) expect 0, false or no glyph everywhere.
struct KindRow {
    int kind;
    int units;
    int width; // 0: outside the table, keeps its stored Width
    int rest;  // rest of the note value
    int shown; // note value shown for the rest
    bool triplet;
    char16_t glyph;
};

// Straight from the code tables: units, staff widths, both rest maps, triplets.
const KindRow KindRows[] = {
    {0, 0, 0, 0, 0, false, 0},     {1, 2, 2, 94, 0, true, 0},      {2, 3, 2, 95, 0, false, 0},
    {3, 4, 2, 96, 0, true, 0},     {4, 6, 3, 97, 0, false, 0},     {5, 9, 3, 97, 0, false, 0},
    {6, 8, 3, 98, 0, true, 0},     {7, 12, 4, 99, 0, false, 0},    {8, 18, 4, 99, 0, false, 0},
    {9, 24, 8, 92, 0, false, 0},   {10, 36, 12, 92, 0, false, 0},  {11, 48, 16, 93, 0, false, 0},
    {92, 24, 8, 0, 9, false, 0},   {93, 48, 16, 0, 11, false, 0},  {94, 2, 2, 0, 1, true, u'%'},
    {95, 3, 2, 0, 2, false, u'%'}, {96, 4, 2, 0, 3, true, u'`'},   {97, 6, 3, 0, 4, false, u'`'},
    {98, 8, 3, 0, 6, true, u'~'},  {99, 12, 4, 0, 7, false, u'~'}, {999, 0, 0, 0, 0, false, 0},
    {12, 0, 0, 0, 0, false, 0},    {91, 0, 0, 0, 0, false, 0},     {-7, 0, 0, 0, 0, false, 0},
    {31000, 0, 0, 0, 0, false, 0},
};

TEST(NotationCodes, KindTable)
{
    for (const KindRow& r : KindRows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(kindUnits(r.kind), r.units);
        EXPECT_EQ(staffWidth(r.kind), r.width);
        // restForNote and noteForRest are not inverses. Kinds 4 and 5 both map to rest 97, which
        // maps back to 4. Likewise 7 and 8 go to 99 and back to 7, and 9 and 10 go to 92 and back
        // to 9.
        EXPECT_EQ(restForNote(r.kind), r.rest);
        EXPECT_EQ(noteForRest(r.kind), r.shown);
        EXPECT_EQ(isTripletKind(r.kind), r.triplet);
        EXPECT_EQ(restGlyph(r.kind), r.glyph);
        // kindInfo exists exactly for the rows whose width is nonzero.
        EXPECT_EQ(kindInfo(r.kind) != nullptr, r.width != 0);
        // A stem is expected for every code below 11, including 0 and -7, which have no table
        // entry.
        EXPECT_EQ(hasStem(r.kind), r.kind < 11);
    }
}

TEST(NotationCodes, StaffWidthNearMisses)
{
    // 96 is 2 cells, 97 is 3; 98 is 3, 99 is 4.
    EXPECT_EQ(staffWidth(96), 2);
    EXPECT_EQ(staffWidth(97), 3);
    EXPECT_EQ(staffWidth(98), 3);
    EXPECT_EQ(staffWidth(99), 4);
}

TEST(NotationCodes, Capacity)
{
    // These values give 12 units per beat for a beat unit of 4 (4/4 = 48). Beat units 8, 2 and 0
    // give 6 units per beat, and zero beats give 0.
    EXPECT_EQ(measureCapacity(4, 4), 48);
    EXPECT_EQ(measureCapacity(3, 4), 36);
    EXPECT_EQ(measureCapacity(6, 8), 36);
    EXPECT_EQ(measureCapacity(3, 2), 18);
    EXPECT_EQ(measureCapacity(4, 0), 24);
    EXPECT_EQ(measureCapacity(0, 4), 0);
}

TEST(NotationCodes, BarCodes)
{
    struct Row {
        QString code;
        QString normalized;
        BarKind kind;
    };
    // Blank and zero codes normalize to the empty plain bar, and so do codes with a leading blank,
    // tab or sign. Any other code is kept as written. barKind then matches only exact codes, so
    // "96", "1", "A" and "99 " with its trailing blank are Unknown.
    const Row rows[] = {
        {"", "", BarKind::Plain},           {" ", "", BarKind::Plain},
        {"0", "", BarKind::Plain},          {"00", "", BarKind::Plain},
        {"\t9", "", BarKind::Plain},        {"+94", "", BarKind::Plain},
        {" 94", "", BarKind::Plain},        {"1", "1", BarKind::Unknown},
        {"93", "93", BarKind::LinePlain},   {"94", "94", BarKind::Double},
        {"95", "95", BarKind::BeginDouble}, {"96", "96", BarKind::Unknown},
        {"98", "98", BarKind::RepeatStart}, {"99", "99", BarKind::RepeatEnd},
        {"99 ", "99 ", BarKind::Unknown},   {"A", "A", BarKind::Unknown},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code.toStdString());
        const QString n = normalizedBarCode(r.code);
        EXPECT_EQ(n, r.normalized);
        EXPECT_EQ(barKind(n), r.kind);
    }
}

TEST(NotationCodes, NavMarks)
{
    struct Row {
        QString code;
        QString text;
        char16_t glyph;
    };
    // Each code from 81 to 89 carries either a text or a glyph. Matching is exact, so blanks
    // around a code, a lone "8" and the neighbours 80 and 90 give null.
    const Row rows[] = {
        {"81", "D.S.", 0}, {"82", "D.C.", 0},         {"83", "Fine", 0},
        {"84", "", u'@'},  {"85", "D.C. al Coda", 0}, {"86", "D.C. al Fine", 0},
        {"87", "", u'$'},  {"88", "D.S. al Coda", 0}, {"89", "D.S. al Fine", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code.toStdString());
        const NavMarkInfo* m = navMarkInfo(r.code);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->text.toString(), r.text);
        EXPECT_EQ(m->glyph, r.glyph);
    }
    for (const QString& other :
         {QString(), QString("80"), QString("90"), QString(" 81"), QString("81 "), QString("8")})
        EXPECT_EQ(navMarkInfo(other), nullptr) << other.toStdString();
}

TEST(NotationCodes, BeamCodeGlyphsAndDots)
{
    // Expected flag glyph for each beam code, indexed by the code: ')' for 1, '(' for 4 and 8,
    // none otherwise.
    const char16_t flags[] = {0, u')', 0, 0, u'(', 0, 0, 0, u'(', 0, 0};
    for (int code = 0; code <= MaxBeamCode; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(flagGlyph(code), flags[code]);
        // With a quarter, the dot depends on the beam code lying in BeamBackDot..Beam8thFlagDot.
        // With a dotted half, every code shows a dot.
        EXPECT_EQ(hasDot(code, KindQuarter), code >= BeamBackDot && code <= Beam8thFlagDot);
        EXPECT_TRUE(hasDot(code, KindDottedHalf));
    }
}

TEST(NotationCodes, GlyphCharacters)
{
    // Comparing the whole string checks the order and count of the glyphs as well as which ones
    // are present.
    const QString all = QString::fromUtf16(TabGlyphs.data(), TabGlyphs.size());
    EXPECT_EQ(all, QString("@$%`~/<>-=()"));
}

TEST(NotationCodes, EveryGlyphIsInTheTabFont)
{
    // The font must be registered first. availableFamily must then resolve to that exact family
    // rather than a substitute, or the coverage check below would test the wrong font.
    ASSERT_TRUE(registerTabFont());
    EXPECT_EQ(availableFamily(TabFontName), TabFontName);
    for (bool bold : {false, true}) {
        // Both the regular and the bold face, unhinted at size 10, must contain every glyph.
        const QFontMetricsF metrics(unhintedFont(TabFontName, 10, bold));
        for (char16_t c : TabGlyphs)
            EXPECT_TRUE(metrics.inFontUcs4(c)) << char(c) << (bold ? " bold" : "");
    }
}

TEST(NotationCodes, FretTextSplit)
{
    struct Row {
        QString stored;
        int kind;
        bool tie;
        int markPos;
        QString mark;
        QString text;
        QString before;
        char16_t connector;
        QString after;
        bool slash;
    };
    const Row rows[] = {
        {"5", 7, false, 0, "", "5", "5", 0, "", false},
        {"12", 2, false, 0, "", "12", "12", 0, "", false},
        {"5<", 7, false, 2, "<", "5", "5", 0, "", false},
        {"3>", 7, false, 2, ">", "3", "3", 0, "", false},
        {"5^", 7, true, 0, "", "5", "5", 0, "", false},
        {"3<^", 7, true, 2, "<", "3", "3", 0, "", false},
        {"5-7", 7, false, 0, "", "5-7", "5", u'-', "7", false},
        {"5=7", 7, false, 0, "", "5=7", "5", u'=', "7", false},
        // Split at the first "-"; the rest is plain text.
        {"5-7=9", 7, false, 0, "", "5-7=9", "5", u'-', "7=9", false},
        {"5=7-9", 7, false, 0, "", "5=7-9", "5=7", u'-', "9", false},
        // Long notes are bracketed after the mark is removed, before the split.
        {"7", 9, false, 0, "", "[7]", "[7]", 0, "", false},
        {"5^", 11, true, 0, "", "[5]", "[5]", 0, "", false},
        {"5<", 10, false, 2, "<", "[5]", "[5]", 0, "", false},
        {"5-7", 9, false, 0, "", "[5-7]", "[5", u'-', "7]", false},
        // A "^" anywhere drops the last character, whatever it is.
        {"5^7", 7, true, 0, "", "5^", "5^", 0, "", false},
        // The mark is found in the stored text: leading blanks shift it.
        {"  5<", 7, false, 4, "<", "5", "5", 0, "", false},
        {" 5 ", 7, false, 0, "", "5", "5", 0, "", false},
        {"<>", 7, false, 1, ">", "<", "<", 0, "", false},
        {"/", 7, false, 0, "", "/", "/", 0, "", true},
        {"/", 9, false, 0, "", "/", "/", 0, "", true},
        {"x", 7, false, 0, "", "x", "x", 0, "", false},
        {"(5)", 7, false, 0, "", "(5)", "(5)", 0, "", false},
        // Tabs are not blanks.
        {"\t5", 7, false, 0, "", "\t5", "\t5", 0, "", false},
        // Nothing left for the mark.
        {"<^", 7, true, 1, "<", "", "", 0, "", false},
        {"^", 7, true, 0, "", "", "", 0, "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored.toStdString() + " kind " + std::to_string(r.kind));
        // In these rows a "^" sets tie. A trailing "<" or ">" becomes the mark, with a 1-based
        // position in the stored text ("5<" gives 2, "  5<" gives 4). Blanks are trimmed, and
        // kinds 9 to 11 bracket the text. What remains is split at the first "-", or else at the
        // first "=".
        const FretTextSplit s = splitStaffFretText(r.stored, r.kind);
        EXPECT_EQ(s.tie, r.tie);
        EXPECT_EQ(s.markPos, r.markPos);
        EXPECT_EQ(s.mark, r.mark);
        EXPECT_EQ(s.text, r.text);
        EXPECT_EQ(s.before, r.before);
        EXPECT_EQ(s.connector, r.connector);
        EXPECT_EQ(s.after, r.after);
        // A bare "/" sets slash, and with kind 9 it stays unbracketed.
        EXPECT_EQ(s.slash, r.slash);
    }
}

} // namespace
