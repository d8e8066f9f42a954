// A full score for the MIDI benchmarks: 1501 entries, 300 measures of four
// notes on all six strings, a repeat with two endings every five measures
// and a D.S. al Coda.
#pragma once

#include "score/document.h"
#include "score/notation.h"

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
