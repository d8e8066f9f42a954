// Scores shared by the tests and the picture tool: a song that fills
// several printed sheets, and a page that shows every kind of mark.
#pragma once

#include "score/notation.h"
#include "support/scorebuilder.h"

#include <QString>

// A song that fills several sheets: chord names, single fret digits, half
// notes printed as "[1]", every third measure a repeat bracket "1." over
// beamed eighths, a tie and a rest, and a repeat around every twelve measures.
inline Document& printSong(ScoreBuilder& b, int measures)
{
    const QString chords[] = {"G", "C", "D7", "Em"};
    for (int m = 0; m < measures; ++m) {
        switch (m % 3) {
        case 0:
            b.measure(4, 4, m % 12 == 0 ? BarCodeRepeatStart : QString());
            b.note(KindQuarter, {{1, "3"}, {6, "3"}});
            b.last().Chord = chords[(m / 3) % 4];
            b.note(KindQuarter, {{2, "0"}}).note(KindQuarter, {{3, "2"}});
            b.note(KindQuarter, {{4, "2"}});
            break;
        case 1:
            b.measure().note(KindHalf, {{2, "1"}}).note(KindQuarter, {{5, "3"}});
            b.last().Chord = QStringLiteral("Am");
            b.note(KindQuarter, {{3, "2"}});
            break;
        default:
            b.measure(4, 4, m % 12 == 11 ? BarCodeRepeatEnd : QString())
                .mark(BracketTextSlot, QStringLiteral("1."));
            b.note(Kind8th, {{3, "0"}}).note(Kind8th, {{3, "2"}}, BeamBack);
            b.note(KindQuarter, {{2, "3^"}}).note(KindQuarter, {{2, "3"}});
            b.note(KindQuarterRest);
            break;
        }
    }
    Document& doc = b.finish();
    doc.titleEntry().Chord = QStringLiteral("Strumvale Print Test");
    doc.titleEntry().Frets[CreditLine1Slot] = QStringLiteral("Traditional");
    doc.titleEntry().Frets[CreditLine2Slot] = QStringLiteral("Arranged for six strings");
    doc.TitleCentered = false;
    return doc;
}

// A whole page: repeats, endings, road-map marks, ties across a line end,
// triplets and rests.
inline Document& showcaseScore(ScoreBuilder& b)
{
    // 1: repeat start, Sign, chord; beamed eighths, triplets, a quarter rest.
    b.measure(4, 4, BarCodeRepeatStart).mark(NavMarkSlot, "87");
    b.note(Kind8th, {{1, "0"}});
    b.last().Chord = "G";
    b.note(Kind8th, {{2, "3"}}, BeamBack).note(KindQuarter, {{3, "2"}, {4, "0"}});
    b.note(Kind8thTriplet, {{1, "0"}})
        .note(Kind8thTriplet, {{1, "2"}}, BeamBack)
        .note(Kind8thTriplet, {{1, "3"}}, BeamBack);
    b.last().LeftHand = "1";
    b.note(KindQuarterRest);
    // 2: first ending with a repeat end; a tie over the bar.
    b.measure(4, 4, BarCodeRepeatEnd).mark(BracketTextSlot, "1.");
    b.note(KindQuarter, {{2, "5-7"}})
        .note(KindDottedQuarter, {{3, "4"}}, BeamDot)
        .note(Kind8th, {{2, "5"}}, Beam8thFlag)
        .note(KindQuarter, {{2, "7^"}});
    // 3: second ending, Coda; the tie lands here; a half rest.
    b.measure().mark(BracketTextSlot, "2.").mark(NavMarkSlot, "84");
    b.note(KindQuarter, {{2, "7"}}).note(KindQuarter, {{1, "5>"}}).note(KindHalfRest);
    // 4: a whole rest, "/To Coda".
    b.measure().mark(RemarkSlot, "/To Coda").note(KindWholeRest);
    // 5: sixteenths and a dotted half; "D.S. Al Fine"; a tie leaves the line.
    b.measure(4, 4, BarCodeDouble).mark(NavMarkSlot, "89");
    b.note(Kind16th, {{1, "0"}})
        .note(Kind16th, {{1, "1"}}, BeamBackDouble)
        .note(Kind16th, {{1, "3"}}, BeamBackDouble)
        .note(Kind16th, {{1, "5"}}, BeamBackDouble);
    b.note(KindDottedHalf, {{3, "2"}, {4, "2"}}).note(KindQuarter, {{3, "9^"}});
    b.last().RightHand = "i";
    // 6: a new line by "NL"; the tie comes in from the left edge.
    b.measure().mark(LineBreakSlot, "NL").mark(RemarkSlot, "rit.");
    b.note(KindHalf, {{3, "9"}}).note(KindHalf, {{2, "10<"}});
    for (int m = 0; m < 6; ++m)
        b.measure().notes(4, KindQuarter);
    Document& doc = b.finish();
    doc.titleEntry().Chord = "Showcase";
    doc.titleEntry().Frets[CreditLine1Slot] = "Traditional";
    doc.titleEntry().Frets[CreditLine2Slot] = "Arranged for the page test";
    return doc;
}
