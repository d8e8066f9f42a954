// The one checked path that shifts and clears runs of score entries.
#include "score/document.h"
#include "score/notation.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// Entries 1..n carry their own index in Kind and their index as a fret text.
std::unique_ptr<Document> numbered(int n)
{
    auto doc = std::make_unique<Document>();
    for (int i = 1; i <= n; ++i) {
        // Kind is int16_t, so the index is narrowed here. Frets[1] repeats the index as text, so a
        // test can tell whether both fields of an entry moved together.
        doc->slot(i)->Kind = static_cast<int16_t>(i);
        doc->slot(i)->Frets[1] = QString::number(i);
    }
    return doc;
}
std::vector<int> kinds(const Document& doc, int from, int to)
{
    // Reads through entry(), so an index outside 0..1500 yields 0 instead of failing.
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(doc.entry(i).Kind);
    return out;
}
} // namespace

TEST(MoveEntries, UpAndDownKeepEveryEntryWhole)
{
    struct Case {
        const char* name;
        int first, last, by;
        std::vector<int> expected; // Kind of entries at..at + 7 afterwards
        // Index of the first of the eight entries compared. The two cases near the end look at
        // 1493..1500.
        int at = 1;
    };
    // A move copies the run to first + by .. last + by, and source slots that nothing overwrites
    // keep their old values. Up by one: entries 3..6 go to 4..7, so entry 3 stays at position 3
    // and the old 7 is lost, giving 1,2,3,3,4,5,6,8. An empty range (last < first) still succeeds
    // and changes nothing.
    const Case cases[] = {
        // Upward moves never smear one entry over the tail.
        {"up by one", 3, 6, 1, {1, 2, 3, 3, 4, 5, 6, 8}},
        {"up by three", 2, 4, 3, {1, 2, 3, 4, 2, 3, 4, 8}},
        {"down by one", 4, 8, -1, {1, 2, 4, 5, 6, 7, 8, 8}},
        {"down by three", 5, 8, -3, {1, 5, 6, 7, 8, 6, 7, 8}},
        {"an empty range", 5, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
        // The first and the last entry may take part.
        {"up from entry 1", 1, 5, 1, {1, 1, 2, 3, 4, 5, 7, 8}},
        {"down to entry 1", 2, 8, -1, {2, 3, 4, 5, 6, 7, 8, 8}},
        {"up to entry 1500", 1493, 1499, 1, {1493, 1493, 1494, 1495, 1496, 1497, 1498, 1499}, 1493},
        {"down from entry 1500",
         1494,
         1500,
         -1,
         {1494, 1495, 1496, 1497, 1498, 1499, 1500, 1500},
         1493},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh, fully numbered score for each case keeps one case's move from showing up in the
        // next.
        auto doc = numbered(LastScoreIndex);
        EXPECT_TRUE(doc->moveEntries(c.first, c.last, c.by));
        EXPECT_EQ(kinds(*doc, c.at, c.at + 7), c.expected);
        // Fret text matching Kind shows that each entry moved whole, with no field of one entry
        // left over another's.
        for (int i = c.at; i <= c.at + 7; ++i)
            EXPECT_EQ(doc->entry(i).Frets[1], QString::number(doc->entry(i).Kind));
    }
}

TEST(MoveEntries, RefusesAnyIndexOutsideTheScoreAndMovesNothing)
{
    struct Case {
        const char* name;
        int first, last, by;
    };
    // Each case has a source or target outside 1..1500. For example, 1..5 by -1 would write entry
    // 0, and 10..20 by 2000 lands far past 1500.
    const Case cases[] = {
        {"past 1500", 1495, 1500, 1},      {"onto the title entry", 1, 5, -1},
        {"from the title entry", 0, 5, 1}, {"from beyond 1500", 1499, 1501, -2},
        {"a far jump", 10, 20, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = numbered(LastScoreIndex);
        doc->titleEntry().Chord = QStringLiteral("Title");
        // A copy of the whole score shows that a refused move changed nothing, not even part of
        // the range.
        const auto before = doc->Score;
        EXPECT_FALSE(doc->moveEntries(c.first, c.last, c.by));
        EXPECT_TRUE(doc->Score == before);
    }
}

TEST(ClearEntries, ClearsOnlyTheRangeAndNeverTheTitle)
{
    auto doc = numbered(LastScoreIndex);
    doc->titleEntry().Chord = QStringLiteral("Title");
    // Ranges are clipped to 1..1500. -5..3 clears 1..3 and leaves the title; 1499..1600 clears
    // 1499 and 1500; 9..8 is empty.
    doc->clearEntries(-5, 3);
    doc->clearEntries(1499, 1600);
    doc->clearEntries(9, 8);
    EXPECT_EQ(doc->titleEntry().Chord, "Title");
    EXPECT_EQ(kinds(*doc, 1, 4), (std::vector<int>{0, 0, 0, 4}));
    EXPECT_EQ(doc->entry(3), ScoreEntry{});
    EXPECT_EQ(kinds(*doc, 1497, 1500), (std::vector<int>{1497, 1498, 0, 0}));
    // Entry 9 still holds Kind 9, the value of KindHalf, so the empty range 9..8 cleared nothing.
    EXPECT_EQ(doc->entry(9).Kind, KindHalf);
}
