// The full scores of the benchmarks, 1501 entries each.
#pragma once

#include "score/document.h"
#include "score/notation.h"

// For the page layout and printing: up to the empty last measure at entry 1500.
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
        e2.BeamCode = BeamBack;
        doc.Score[i - 1].BeamCode = Beam8thFlag;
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

// For the MIDI build: 300 measures of four notes on all six strings, a repeat
// with two endings every five measures and a D.S. al Coda.
inline Document fullScore()
{
    Document doc;
    doc.NumStrings = 6;
    int i = 0;
    int m = 0;
    while (i + 5 <= LastScoreIndex) {
        ScoreEntry& h = doc.Score[++i];
        h.Kind = KindHeader;
        h.Measure = static_cast<int16_t>(++m);
        h.Beats = 4;
        h.BeatUnit = 4;
        // Groups of five measures: |: 1 2 [1. 3 4 :| [2. 5
        if (m % 5 == 1)
            h.BarCode = BarCodeRepeatStart;
        if (m % 5 == 3)
            h.Frets[BracketTextSlot] = QStringLiteral("1");
        if (m % 5 == 4)
            h.BarCode = BarCodeRepeatEnd;
        if (m % 5 == 0)
            h.Frets[BracketTextSlot] = QStringLiteral("2");
        for (int n = 0; n < 4; ++n) {
            ScoreEntry& e = doc.Score[++i];
            e.Kind = n == 3 ? KindDotted8th : KindQuarter;
            e.Measure = h.Measure;
            for (int k = 1; k <= 6; ++k)
                e.Frets[k] = n == 1   ? QStringLiteral("%1^").arg(k)
                             : n == 2 ? QStringLiteral("3-5")
                                      : QString::number(k);
        }
    }
    doc.Score[1 + 5 * 10].Frets[NavMarkSlot] = QStringLiteral("87"); // Sign on measure 11
    doc.Score[1 + 5 * 100].Frets[RemarkSlot] = QStringLiteral("/To Coda");
    doc.Score[1 + 5 * 200].Frets[NavMarkSlot] = QStringLiteral("88"); // D.S. al Coda
    doc.Score[1 + 5 * 250].Frets[NavMarkSlot] = QStringLiteral("84"); // Coda
    doc.LastEntry = static_cast<int16_t>(i);
    return doc;
}
