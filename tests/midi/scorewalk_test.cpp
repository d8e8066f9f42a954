/*
 * Tests for walkScore, each building a small score with scoreOf from MeasureOutline specs and
 * walking it. Most cases compare the measure numbers of the visited entries with an expected
 * playing order, along with the walk's cut flag. Other tests check that only entries up to
 * LastEntry are read, how empty slots are handled, that the walk stops at its visit bound, and
 * that an empty document gives nothing.
 */
#include "midi/scorewalk.h"

#include "support/scorebuilder.h"

#include <gtest/gtest.h>

namespace {
using M = MeasureOutline;

// The measure number of each visited entry.
std::vector<int> measureOrder(const Document& doc, const WalkResult& walk)
{
    // Each visit is an entry index. Plain measures hold one note, so each pass through a measure
    // adds its number once, while a measure of three notes adds it three times.
    std::vector<int> order;
    for (int v : walk.visits)
        order.push_back(doc.entry(v).Measure);
    return order;
}

// Unmarked measures of one quarter note each, to be given marks with `with`.
std::vector<M> plain(int count)
{
    return std::vector<M>(static_cast<std::size_t>(count));
}

// Marks are numbered from 1. Each one replaces the whole measure at that number, so a measure with
// several marks needs them chained on one MeasureOutline.
std::vector<M> with(std::vector<M> measures, std::initializer_list<std::pair<int, M>> marks)
{
    for (const auto& [number, measure] : marks)
        measures[static_cast<std::size_t>(number - 1)] = measure;
    return measures;
}

// One walk case: its label for failure messages, the measures, the expected measure order, and
// whether the walk should report itself cut.
struct WalkCase {
    const char* name;
    std::vector<M> measures;
    std::vector<int> order;
    // Only the case with two repeat ends and no repeat start expects true here.
    bool cut = false;
};
} // namespace

TEST(ScoreWalk, VisitsMeasuresInPlayingOrder)
{
    const WalkCase cases[] = {
        {"one measure, no marks", {M().notes(3)}, {1, 1, 1}},
        {"repeat 1-4",
         with(plain(5), {{1, M().bar("98")}, {4, M().bar("99")}}),
         {1, 2, 3, 4, 1, 2, 3, 4, 5}},
        {"repeat 2-4",
         with(plain(5), {{2, M().bar("98")}, {4, M().bar("99")}}),
         {1, 2, 3, 4, 2, 3, 4, 5}},
        {"repeat end on the last measure",
         with(plain(3), {{3, M().bar("99")}}),
         {1, 2, 3, 1, 2, 3}},
        {"two endings",
         with(plain(6), {{1, M().bar("98")},
                         {3, M().bracket("1")},
                         {4, M().bar("99")},
                         {5, M().bracket("2")}}),
         {1, 2, 3, 4, 1, 2, 5, 6}},
        {"three endings",
         with(plain(5), {{1, M().bar("98")},
                         {2, M().bar("99").bracket("1")},
                         {3, M().bar("99").bracket("2")},
                         {4, M().bracket("3")}}),
         {1, 2, 1, 3, 1, 4, 5}},
        {"ending numbers compare as real numbers",
         with(plain(4), {{1, M().bar("98")},
                         {2, M().bar("99").bracket("1")},
                         {3, M().bar("99").bracket("1.5")},
                         {4, M().bracket("2")}}),
         {1, 2, 1, 4}},
        {"a pass beyond the last ending ends the walk",
         with(plain(3), {{1, M().bar("98")}, {2, M().bar("99").bracket("1")}}),
         {1, 2, 1}},
        {"D.C. al Fine",
         with(plain(8), {{4, M().nav("83")}, {8, M().nav("86")}}),
         {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4}},
        {"Fine without an al-Fine jump",
         with(plain(8), {{4, M().nav("83")}}),
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"D.S. al Coda",
         with(plain(10), {{3, M().nav("87")},
                          {5, M().remark("/To Coda")},
                          {8, M().nav("88")},
                          {9, M().nav("84")}}),
         {1, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 9, 10}},
        {"the remark ignores case",
         with(plain(10), {{3, M().nav("87")},
                          {5, M().remark("/TO CODA")},
                          {8, M().nav("88")},
                          {9, M().nav("84")}}),
         {1, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 9, 10}},
        {"the remark is not trimmed",
         with(plain(10), {{3, M().nav("87")},
                          {5, M().remark("/To Coda ")},
                          {8, M().nav("88")},
                          {9, M().nav("84")}}),
         {1, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"D.C. al Coda",
         with(plain(6), {{2, M().remark("/To Coda")}, {4, M().nav("85")}, {5, M().nav("84")}}),
         {1, 2, 3, 4, 1, 2, 5, 6}},
        {"D.S. al Fine",
         with(plain(5), {{2, M().nav("87")}, {3, M().nav("83")}, {5, M().nav("89")}}),
         {1, 2, 3, 4, 5, 2, 3}},
        {"D.C. al Coda without a Coda ends at the search",
         with(plain(5), {{2, M().remark("/to coda")}, {4, M().nav("85")}}),
         {1, 2, 3, 4, 1, 2}},
        {"a repeat replays after D.C.",
         with(plain(5),
              {{2, M().bar("98")}, {3, M().bar("99")}, {4, M().nav("83")}, {5, M().nav("86")}}),
         {1, 2, 3, 2, 3, 4, 5, 1, 2, 3, 2, 3, 4}},
        {"repeat end and D.S. al Coda on one header",
         with(plain(5), {{2, M().nav("87")}, {3, M().bar("99").nav("88")}}),
         {1, 2, 3, 2, 3, 4, 5}},
        {"D.S. before any Sign goes to the start",
         with(plain(3), {{2, M().nav("83")}, {3, M().nav("89")}}),
         {1, 2, 3, 1, 2}},
        {"the marks after an empty measure are ignored",
         with(plain(3), {{2, M().notes(0)}, {3, M().bar("99").nav("86")}}),
         {1, 3, 3}},
        {"the same without the empty measure",
         with(plain(3), {{3, M().bar("99")}}),
         {1, 2, 3, 1, 2, 3}},
        // Shapes that would never end.
        {"D.S. al Fine without a Fine",
         with(plain(3), {{1, M().nav("87")}, {3, M().nav("89")}}),
         {1, 2, 3, 1, 2, 3}},
        {"D.C. al Coda without a To Coda",
         with(plain(3), {{3, M().nav("85")}}),
         {1, 2, 3, 1, 2, 3}},
        {"two repeat ends without a repeat start",
         with(plain(4), {{2, M().bar("99")}, {4, M().bar("99")}}),
         {1, 2, 1, 2, 3, 4, 1},
         true},
    };
    // Every case gets a fresh document, and its name tags each failed check.
    for (const WalkCase& c : cases) {
        const Document doc = scoreOf(c.measures);
        const WalkResult walk = walkScore(doc);
        EXPECT_EQ(measureOrder(doc, walk), c.order) << c.name;
        EXPECT_EQ(walk.cut, c.cut) << c.name;
    }
}

TEST(ScoreWalk, ReadsOnlyUpToLastEntryAndSkipsOneEmptySlot)
{
    // One measure of three notes and one of a single note: header 1, notes 2 to 4, header 5, note
    // 6, with LastEntry 6.
    Document doc = scoreOf({M().notes(3), M()});
    // Header 1, notes 2-4, header 5, note 6; a hole at 3, junk after 6.
    doc.Score[3] = ScoreEntry{};
    // Slot 7 copies a real note, but it lies past LastEntry, so seeing 7 among the visits would
    // mean the walk read too far.
    doc.Score[7] = doc.Score[6];
    doc.CurEntry = 4;
    const WalkResult walk = walkScore(doc);
    EXPECT_EQ(walk.visits, (std::vector<int>{2, 4, 6}));
    // The walk leaves the document's CurEntry where it was.
    EXPECT_EQ(doc.CurEntry, 4);

    // With slots 3 and 4 both empty, only the first is skipped, so 4 stays among the visits.
    doc.Score[4] = ScoreEntry{}; // two holes in a row: the second is visited
    EXPECT_EQ(walkScore(doc).visits, (std::vector<int>{2, 4, 6}));
}

TEST(ScoreWalk, StopsAfterTheVisitBound)
{
    // A long repeated measure and 299 endings, each with its repeat end:
    // every pass plays the long measure again, ~30000 visits in all.
    std::vector<M> measures{M().bar("98").notes(100)};
    // Entries: 1 header plus 100 notes, then 299 measures of a header and one note each, which
    // makes LastEntry 101 + 598 = 699.
    for (int i = 1; i <= 299; ++i)
        measures.push_back(M().bar("99").bracket(QString::number(i)));
    const Document doc = scoreOf(measures);
    const WalkResult walk = walkScore(doc);
    EXPECT_TRUE(walk.cut);
    // The bound works out as 16 × 699 + 1000 = 12184 visits, well under the roughly 30000 the
    // score would otherwise take.
    EXPECT_EQ(walk.visits.size(), static_cast<std::size_t>(16 * doc.LastEntry + 1000));
}

TEST(ScoreWalk, EmptyScoreVisitsNothing)
{
    // A default Document has no entries, so nothing is visited and the walk is not cut.
    const WalkResult walk = walkScore(Document{});
    EXPECT_TRUE(walk.visits.empty());
    EXPECT_FALSE(walk.cut);
}
