// Small scores for the MIDI build tests: measures of notes with their
// header marks.
#pragma once

#include "score/document.h"
#include "score/notation.h"

#include <QString>
#include <vector>

struct MeasureSpec {
    QString barCode;
    QString navMark;
    QString bracketText;
    QString remarkText;
    int noteCount = 1; // quarter notes with fret 0 on string 1

    MeasureSpec bar(const QString& v) const { return set(&MeasureSpec::barCode, v); }
    MeasureSpec nav(const QString& v) const { return set(&MeasureSpec::navMark, v); }
    MeasureSpec bracket(const QString& v) const { return set(&MeasureSpec::bracketText, v); }
    MeasureSpec remark(const QString& v) const { return set(&MeasureSpec::remarkText, v); }
    MeasureSpec notes(int n) const { return set(&MeasureSpec::noteCount, n); }

private:
    template <typename T>
    MeasureSpec set(T MeasureSpec::*field, const T& v) const
    {
        MeasureSpec m = *this;
        m.*field = v;
        return m;
    }
};

// A score of the given measures: each a header, then its notes.
inline Document scoreOf(const std::vector<MeasureSpec>& measures)
{
    Document doc;
    int i = 0;
    int m = 0;
    for (const MeasureSpec& spec : measures) {
        ScoreEntry& h = doc.Score[++i];
        h.Kind = KindHeader;
        h.Measure = static_cast<int16_t>(++m);
        h.Beats = 4;
        h.BeatUnit = 4;
        h.BarCode = spec.barCode;
        h.Frets[NavMarkSlot] = spec.navMark;
        h.Frets[BracketTextSlot] = spec.bracketText;
        h.Frets[RemarkSlot] = spec.remarkText;
        for (int n = 0; n < spec.noteCount; ++n) {
            ScoreEntry& e = doc.Score[++i];
            e.Kind = KindQuarter;
            e.Measure = h.Measure;
            e.Frets[1] = QStringLiteral("0");
        }
    }
    doc.LastEntry = static_cast<int16_t>(i);
    doc.NumMeasures = static_cast<int16_t>(m);
    return doc;
}
