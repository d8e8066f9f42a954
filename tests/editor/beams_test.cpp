// Beam codes after the layout pass of the redraw, one measure per row. Each
// row's codes were worked out by hand from the grouping tables; the working
// is kept beside the rows that are not self-evident. fill = units before the
// entry, P = the code of the group's last beamable note. Kinds and codes are
// written as the numbers that the tables and files hold (BeamShape in
// score/notation.h names the codes).
#include "editor/beams.h"
#include "editor/drawmeasure.h"
#include "editor/editstate.h"
#include "score/document.h"
#include "score/notation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct E {
    int kind;
    int code = 0;  // BeamCode stored before the redraw
    int unit = -1; // BeatUnit of the entry; -1: the header's (0 for Kind 0)
};

struct Row {
    const char* name;
    int beats;
    int unit;
    std::vector<E> entries;
    std::vector<int> codes;
};

const Row Rows[] = {
    // Edge cases of the grouping.
    {"four 8ths in 4/4", 4, 4, {{4}, {4}, {4}, {4}}, {0, 5, 0, 5}},
    {"six 8ths in 6/8", 6, 8, {{4}, {4}, {4}, {4}, {4}, {4}}, {0, 5, 5, 0, 5, 5}},
    {"four 16ths", 4, 4, {{2}, {2}, {2}, {2}}, {0, 2, 2, 2}},
    {"16th 16th 8th", 4, 4, {{2}, {2}, {4}}, {0, 2, 5}},
    // The second 16th takes 3 after the 8th, then becomes 5 when the third follows.
    {"8th 16th 16th", 4, 4, {{4}, {2}, {2}}, {0, 5, 2}},
    {"dotted 8th 16th", 4, 4, {{5}, {2}}, {7, 3}},
    {"16th dotted 8th", 4, 4, {{2}, {5}}, {9, 6}},
    {"three 8th triplets", 4, 4, {{3}, {3}, {3}}, {0, 5, 5}},
    // The quarter ends the first group; every 8th keeps its flag.
    {"8th quarter 8th 8th", 4, 4, {{4}, {7}, {4}, {4}}, {4, 0, 4, 4}},
    {"6/8 16th, quarter rest, 16th", 6, 8, {{2}, {99}, {2}}, {1, 0, 1}},
    // The half at 6 leaves the group open: the 8th at 30 continues it.
    {"half between 8ths off the beat", 4, 4, {{4}, {9}, {4}}, {0, 0, 5}},

    // fill 0 16th: 1. fill 3 8th: P 1 -> prev 9, 5, EC 1. fill 9, 15 8ths: 5, EC 3.
    // fill 21 quarter: 0, EC stays 3. fill 33 8th: new 4, EC 4 -> the quarter
    // before it becomes 5. fill 39 8th: P 4 -> prev 0, 5. fill 45 16th: P 5 -> 3.
    {"EighthCount rule across a quarter",
     4,
     4,
     {{2}, {4}, {4}, {4}, {7}, {4}, {4}, {2}},
     {9, 5, 5, 5, 5, 0, 5, 3}},
    // fill 0 8th: 4. fill 6 16th: P 4 -> prev 0, 3. fill 9 8th rest: kept.
    // fill 15 8th: P 3 and the entry before has Kind 97 -> prev 10; 5.
    // fill 21, 27 8ths: 5. fill 33 16th: P 5 -> 3; the entry two before holds 5.
    {"code 10 after a rest in 6/8",
     6,
     8,
     {{4}, {2}, {97}, {4}, {4}, {4}, {2}},
     {0, 10, 0, 5, 5, 5, 3}},
    // fill 0 8th: 4. fill 6 16th: P 4 -> prev 0, 3. fill 9 8th: P 3, entry
    // before is a 16th -> 5. fill 15 16th: P 5 -> 3, and with three notes in the
    // group, an 8th before it and code 3 two before, that 16th becomes 10.
    {"code 10 two before in 6/8", 6, 8, {{4}, {2}, {4}, {2}, {8}}, {0, 10, 5, 3, 7}},
    // fill 0,2,4 16th triplets: 0, 2, 2 (TC 3). fill 6 94: TC cleared, then 1;
    // not new and fill % 6 = 0 -> 3. fill 8 triplet: 2, P 2, the 94 before holds
    // 3 -> 3. fill 10 triplet: P 3 -> prev 5; 2.
    {"16th-triplet rest stores 3", 4, 4, {{1}, {1}, {1}, {94}, {1}, {1}}, {0, 2, 2, 3, 5, 2}},
    // fill 0 quarter: 0. fill 12 94 (stored 3), new: kept. fill 14 triplet: new
    // 1, the 94 before holds 3 -> 3. fill 16 triplet: P 3 -> prev 5; 2 (TC 3).
    // fill 18 8th triplet: TC cleared; P 2 -> 5. fill 22 94: not new, 22 % 6 != 0,
    // entry before is no 94: kept. fill 24 half typed over an 8th: reset to 0.
    {"a new 16th triplet after a 94 holding 3",
     4,
     4,
     {{7}, {94, 3}, {1}, {1}, {3}, {94}, {9, 4}},
     {0, 3, 5, 2, 5, 0, 0}},
    // fill 0 triplet: 1. fill 2 94 stored 5: kept. fill 4 triplet: 2; P 1 and cur
    // is 2 -> prev 0; the 94 before holds 5 -> 5.
    {"6/8 16th triplet after a 94 holding 5", 6, 8, {{1}, {94, 5}, {1}}, {0, 5, 5}},
    // fill 0 triplet: 1. fill 2 94 stored 5: kept. fill 4 94: not new, 4 % 6 != 0,
    // the entry before is a 94 holding 5 -> 3.
    {"94 after a 94 holding 5", 4, 4, {{1}, {94, 5}, {94}}, {1, 5, 3}},
    // fill 2: P 1, prev Kind 1 -> prev 0; 2. fill 4: 2 (TC 3). fill 6: TC
    // cleared; 6 % 6 = 0 -> 3. fill 8: P 3 -> prev 5; 2. fill 10: 2.
    {"six 16th triplets in one beat",
     4,
     4,
     {{1}, {1}, {1}, {1}, {1}, {1}, {7}, {7}, {7}},
     {0, 2, 2, 5, 2, 2, 0, 0, 0}},
    // As in 4/4; fill 12 8th: P 2 -> 5; fill 18 dotted quarter: 7.
    {"six 16th triplets in 6/8",
     6,
     8,
     {{1}, {1}, {1}, {1}, {1}, {1}, {4}, {8}},
     {0, 2, 2, 5, 2, 2, 5, 7}},
    // fill 12 8th: 4. fill 18 Kind-0 slot (BeatUnit 0) takes the compound path:
    // 18 % 18 = 0 resets the group, and its stale code goes to 0. fill 18 8th:
    // new again, 4. fill 24 half: 0.
    {"Kind-0 slot in 4/4", 4, 4, {{7}, {4}, {0, 5}, {4}, {9}}, {0, 4, 0, 4, 0}},
    // A note retyped to a longer value loses its old code; rests keep theirs.
    {"long notes reset, rests keep",
     4,
     4,
     {{9, 4}, {10, 5}, {11, 1}, {92, 6}, {93, 2}, {95, 8}, {97, 9}, {98, 1}},
     {0, 0, 0, 6, 2, 8, 9, 1}},
    // fill 0 dotted 8th: 8; the 16th rest changes nothing.
    {"dotted 8th keeps its flag", 4, 4, {{5}, {95}, {7}, {7}, {7}}, {8, 0, 0, 0, 0}},
    // fill 6 triplet: 2, 6 % 6 = 0 -> 3; P 4 -> prev 0, 3. fill 8: P 3 -> prev 5.
    // fill 12 16th: 1. fill 15 triplet: P 1, prev is a 16th -> prev 9, 3.
    // fill 17: P 3 -> prev 5; 2. fill 19: 2. fill 21 16th: TC cleared; P 2: 2.
    {"16th triplets after an 8th and a 16th",
     4,
     4,
     {{4}, {1}, {1}, {1}, {2}, {1}, {1}, {1}, {2}, {9}},
     {0, 5, 2, 2, 9, 5, 2, 2, 2, 0}},
    // fill 9 8th: P 8 -> prev 7; 5. fill 15: 5. fill 21 16th: P 5 -> 3.
    {"8th after a dotted 8th", 4, 4, {{5}, {4}, {4}, {2}, {9}}, {7, 5, 5, 3, 0}},
    // fill 3 16th: P 1, cur 2 -> prev 0. fill 6, 12 8ths: P 2, P 5 -> 5.
    // fill 18 dotted 8th: 8. fill 27 8th triplet: P 8 -> prev 7; 5.
    // fill 31 16th: P 5 -> 3.
    {"compound 16ths, 8ths, dotted 8th",
     6,
     8,
     {{2}, {2}, {4}, {4}, {5}, {3}, {2}},
     {0, 2, 5, 5, 7, 5, 3}},
    // fill 6 16th: P 4 -> prev 0, 3. fill 9 8th triplet: P 3, the entry before
    // prev is an 8th -> prev 9; 5. fill 13 16th triplet: 2, P 5 -> 3. fill 15
    // 16th: P 3 and cur 2 -> prev 5; 2. fill 18: 7.
    {"compound 8th triplet after a 16th", 6, 8, {{4}, {2}, {3}, {1}, {2}, {8}}, {0, 9, 5, 5, 2, 7}},
    // fill 9 16th: P 8 -> prev 7, 3. fill 12 8th triplet: P 3 but the entry
    // before prev is a dotted 8th: kept. fill 16 16th triplet: P 5 -> 3.
    {"compound 8th triplet after a dotted 8th", 6, 8, {{5}, {2}, {3}, {1}, {8}}, {7, 3, 5, 3, 7}},
    // fill 3 dotted 8th: P 1 -> prev 9; 6. fill 12 8th: P 6: 5. fill 18 8th: 4.
    // fill 24 dotted 8th: P 4 -> prev 0; 6. fill 33 16th: P 6 -> 3.
    {"compound dotted 8ths", 6, 8, {{2}, {5}, {4}, {4}, {5}, {2}}, {9, 6, 5, 0, 6, 3}},
    // fill 6 16th after a rest: 3; P 1 and cur 3 -> prev 9. fill 9 8th: P 3,
    // entry before is a 16th: 5. fill 15 16th: P 5 -> 3, and the 16th two before
    // (code 3) becomes 10. fill 18 quarter: 0. fill 30 8th: 4.
    {"compound 16th after a rest",
     6,
     8,
     {{2}, {95}, {2}, {4}, {2}, {7}, {4}},
     {9, 0, 10, 5, 3, 0, 4}},
    // fill 9 triplet: P 8 -> prev 7, 3. fill 11: P 3, prev is no 16th -> prev 5;
    // 2. fill 13 triplet and 15 16th: P 2: 2. fill 18 8th: 4. fill 24 triplet:
    // 24 % 6 = 0 -> 3; P 4 -> prev 0, 3. fill 26: P 3 -> prev 5; 2. fill 28 8th
    // triplet: P 2: 5. fill 32 triplet: P 5 -> 3. fill 34 16th: P 3, cur 2 -> prev 5.
    {"compound 16th triplets",
     6,
     8,
     {{5}, {1}, {1}, {1}, {2}, {4}, {1}, {1}, {3}, {1}, {2}},
     {7, 5, 2, 2, 2, 0, 5, 2, 5, 5, 2}},
    // fill 3 dotted 8th: P 1 -> prev 9; 6. fill 12 triplet: 3 (fill % 6 = 0,
    // and P 6). fill 14: P 3 -> prev 5; 2.
    {"compound 16th triplet after a dotted 8th", 6, 8, {{2}, {5}, {1}, {1}}, {9, 6, 5, 2}},
};

std::unique_ptr<Document> measureDoc(const Row& row)
{
    auto doc = std::make_unique<Document>();
    ScoreEntry& h = doc->Score[1];
    h.Kind = KindHeader;
    h.Measure = 1;
    h.Beats = static_cast<int16_t>(row.beats);
    h.BeatUnit = static_cast<int16_t>(row.unit);
    h.BeamCode = BeamDot; // the redraw sets the header's code to BeamNone
    int i = 2;
    for (const E& e : row.entries) {
        ScoreEntry& s = doc->Score[static_cast<std::size_t>(i++)];
        s.Measure = 1;
        s.Kind = static_cast<int16_t>(e.kind);
        s.BeamCode = static_cast<int16_t>(e.code);
        s.Beats = e.kind == 0 ? 0 : h.Beats;
        s.BeatUnit = static_cast<int16_t>(e.unit >= 0 ? e.unit : (e.kind == 0 ? 0 : row.unit));
    }
    doc->LastEntry = static_cast<int16_t>(i - 1);
    doc->NumMeasures = 1;
    return doc;
}

TEST(BeamGrouping, CodesAfterLayout)
{
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.entries.size(), row.codes.size());
        auto doc = measureDoc(row);
        EditState st;
        st.MeasFirst = 1;
        st.MeasLast = static_cast<int16_t>(1 + row.entries.size());
        st.MeasCapacity = measureCapacity(row.beats, row.unit);
        layoutMeasure(*doc, st);
        std::vector<int> codes;
        for (int i = 2; i <= st.MeasLast; ++i)
            codes.push_back(doc->Score[static_cast<std::size_t>(i)].BeamCode);
        EXPECT_EQ(codes, row.codes);
        EXPECT_EQ(doc->Score[1].BeamCode, BeamNone);
    }
}

TEST(BeamGrouping, EveryCodeIsReached)
{
    std::vector<bool> seen(MaxBeamCode + 1);
    for (const Row& row : Rows)
        for (std::size_t i = 0; i < row.codes.size(); ++i)
            if (row.entries[i].kind < KindWhole)
                seen[static_cast<std::size_t>(row.codes[i])] = true;
    for (int c = 0; c <= MaxBeamCode; ++c)
        EXPECT_TRUE(seen[static_cast<std::size_t>(c)]) << c;
}

TEST(BeamGrouping, ReadsAroundTheScoreStayInRange)
{
    // A group at the very end of the score and a cur at index 1: every
    // neighbour read or written goes through the checked accessors.
    Document doc;
    BeamState st;
    doc.Score[1].Kind = Kind16th;
    doc.Score[1].BeatUnit = 8;
    FindBeams(doc, 1, 3, st);
    EXPECT_EQ(doc.Score[1].BeamCode, Beam16thFlag);
    st.BeamCount = 3;
    st.BeamPrev = LastScoreIndex + 5;
    FindBeams(doc, LastScoreIndex + 1, 3, st);
    FindBeams(doc, 0, 9, st);
    EXPECT_EQ(doc.entry(LastScoreIndex + 1).BeamCode, BeamNone);
}

} // namespace
