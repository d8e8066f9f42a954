// The same engine with the paper profile, on the screen's metrics so that
// only the profile differs: the first line starts 3 rows lower (staff top
// 1260, string 2 at 1425, stem bottom 2332.5), thicker pens, slides raised
// h \ 2 = 82, ties over the whole room after the text.
#include "pagetestsupport.h"
#include "support/scorebuilder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;

namespace {

TEST(PaperProfile, PensOffsetsAndTies)
{
    struct Case {
        const char* name;
        std::function<void(ScoreBuilder&)> build;
        std::string op;
        int rightEdge = 11440;
    };
    const Case cases[] = {
        {"string lines", [](ScoreBuilder& b) { b.notes(1, KindQuarter); },
         "line 400,1260 11440,1260 w3"},
        {"thick line of a repeat start",
         [](ScoreBuilder& b) {
             b.doc().Score[1].BarCode = BarCodeRepeatStart;
             b.notes(1, KindQuarter);
         },
         "line 400,1260 400,2085 w6"},
        {"whole rest bar", [](ScoreBuilder& b) { b.note(KindWholeRest); },
         "line 1570,1465 1795,1465 w15"},
        {"beam",
         [](ScoreBuilder& b) {
             b.note(Kind8th, {{1, "0"}}).note(Kind8th, {{1, "0"}}, BeamBack);
         },
         "line 1009,2332.5 1310,2332.5 w3"},
        {"'-' raised half a row",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "5-7"}});
         },
         "text 1070,1063 Tab 10 '-'"},
        {"'=' raised half a row too",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{1, "5=7"}});
         },
         "text 1070,1063 Tab 10 '='"},
        // The next column at 1420: half of 1420 - 970 - 100 is the radius
        // 175, and the arc spans the whole room: centre 970 + 100 + 175.
        {"tie within a line",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{2, "5^"}}).note(KindQuarter, {{2, "5"}});
         },
         "arc 1245,1425 r175 0..3.25 a0.5"},
        // The right edge 2000 right of the column: radius 1000, centred 1000
        // right of the text's room.
        {"tie at the line's end",
         [](ScoreBuilder& b) {
             b.note(KindQuarter, {{2, "5^"}});
         },
         "arc 2070,1425 r1000 1..3 a0.5", 970 + 2000},
    };
    for (const Case& c : cases) {
        ScoreBuilder b;
        b.measure();
        c.build(b);
        Metrics m = screenBox();
        m.rightEdge = c.rightEdge;
        const OpLog log = renderFirstPage(b.finish(), m, paperProfile(m.rowHeight, false));
        EXPECT_THAT(log, Contains(c.op)) << c.name;
    }
}

} // namespace
