// The full score of the benchmarks: 1501 entries, up to the empty last
// measure at entry 1500.
#pragma once

#include "score/document.h"
#include "score/notation.h"

// A measure: header, two beamed eighths, a tied quarter, a quarter with a
// chord, fingering and a slide; every eighth measure a repeat and triplets.
inline void fillScore(Document& doc)
{
    int i = 0;
    int measure = 0;
    auto add = [&](int16_t kind) -> ScoreEntry& {
        ScoreEntry& e = *doc.slot(++i);
        e.Measure = int16_t(measure);
        e.Kind = kind;
        e.Beats = 4;
        e.BeatUnit = 4;
        return e;
    };
    while (i < LastScoreIndex - 8) {
        ++measure;
        ScoreEntry& h = add(KindHeader);
        if (measure % 8 == 1)
            h.BarCode = "98";
        if (measure % 8 == 0)
            h.BarCode = "99";
        if (measure % 16 == 0)
            h.Frets[BracketTextSlot] = "1.";
        add(4).Frets[1] = "0";
        ScoreEntry& e2 = add(4);
        e2.Frets[2] = "2";
        e2.BeamCode = 5;
        doc.Score[i - 1].BeamCode = 4;
        add(7).Frets[3] = "3^";
        ScoreEntry& q = add(7);
        q.Frets[3] = "3";
        q.Frets[1] = "5-7";
        q.Chord = "Am";
        q.LeftHand = "1";
        if (measure % 8 == 4)
            for (int t = 0; t < 3; ++t)
                add(3).Frets[2] = "4";
        else
            add(7).Frets[4] = "2";
    }
    // Quarters up to entry 1499, then the empty last measure at 1500.
    while (i < LastScoreIndex - 1)
        add(7).Frets[1] = "1";
    ++measure;
    add(KindHeader);
    doc.LastEntry = int16_t(i);
    doc.NumMeasures = int16_t(measure);
}
