// A song with its beam codes, as the page view tests and the picture tool
// open it. Needs the editor's beam grouping.
#pragma once

#include "editor/beams.h"
#include "score/notation.h"
#include "support/scorebuilder.h"

#include <QString>

// Gives every note its beam code, as typing each measure would have.
inline void groupBeams(Document& doc)
{
    BeamState st;
    int fill = 0;
    for (int i = 1; i <= doc.LastEntry; ++i) {
        if (doc.entry(i).Kind == KindHeader) {
            st = BeamState{};
            fill = 0;
            continue;
        }
        FindBeams(doc, i, fill, st);
        fill += kindUnits(doc.entry(i).Kind);
    }
}

// A song of `measures` measures, four kinds in turn: quarters under chord
// names, eighths, a half with a rest, and triplets; a title and credits.
inline Document& beamedSong(ScoreBuilder& b, int measures)
{
    const QString chords[] = {"G", "C", "D7", "Em"};
    for (int m = 0; m < measures; ++m) {
        switch (m % 4) {
        case 0:
            b.measure(4, 4, m == 0 ? BarCodeRepeatStart : QString());
            b.note(KindQuarter, {{3, "0"}, {6, "3"}});
            b.last().Chord = chords[(m / 4) % 4];
            b.notes(3, KindQuarter);
            break;
        case 1:
            b.measure();
            for (int k = 0; k < 8; ++k)
                b.note(Kind8th, {{1 + k % 3, QString::number(k % 5)}});
            break;
        case 2:
            b.measure()
                .note(KindHalf, {{2, "1"}, {4, "2"}})
                .note(KindQuarterRest)
                .note(KindQuarter, {{5, "3"}});
            break;
        default:
            b.measure(4, 4, m + 1 == measures ? BarCodeRepeatEnd : QString());
            for (int k = 0; k < 6; ++k)
                b.note(Kind8thTriplet, {{2 + k % 2, QString::number(k + 5)}});
            b.notes(1, KindHalf);
            break;
        }
    }
    Document& doc = b.finish();
    doc.titleEntry().Chord = QStringLiteral("Strumvale Page View");
    doc.titleEntry().Frets[CreditLine1Slot] = QStringLiteral("Traditional");
    doc.titleEntry().Frets[CreditLine2Slot] = QStringLiteral("Arranged for six strings");
    groupBeams(doc);
    return doc;
}
