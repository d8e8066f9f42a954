// Small scores for the MIDI build tests: measures of notes with their
// header marks.
#pragma once

#include "score/document.h"
#include "score/notation.h"

#include <QString>
#include <map>
#include <vector>

// One entry: its kind and the fret texts of some strings.
struct N {
    int16_t kind;
    std::map<int, QString> frets;
};

struct MeasureSpec {
    QString barCode;
    QString navMark;
    QString bracketText;
    QString remarkText;
    int noteCount = 1;        // quarter notes with fret 0 on string 1
    std::vector<N> entryList; // when set, the measure's entries instead

    MeasureSpec bar(const QString& v) const { return set(&MeasureSpec::barCode, v); }
    MeasureSpec nav(const QString& v) const { return set(&MeasureSpec::navMark, v); }
    MeasureSpec bracket(const QString& v) const { return set(&MeasureSpec::bracketText, v); }
    MeasureSpec remark(const QString& v) const { return set(&MeasureSpec::remarkText, v); }
    MeasureSpec notes(int n) const { return set(&MeasureSpec::noteCount, n); }
    MeasureSpec entries(const std::vector<N>& v) const { return set(&MeasureSpec::entryList, v); }

  private:
    template <typename T> MeasureSpec set(T MeasureSpec::*field, const T& v) const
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
    for (const MeasureSpec& measure : measures) {
        ScoreEntry& h = doc.Score[++i];
        h.Kind = KindHeader;
        h.Measure = static_cast<int16_t>(++m);
        h.Beats = 4;
        h.BeatUnit = 4;
        h.BarCode = measure.barCode;
        h.Frets[NavMarkSlot] = measure.navMark;
        h.Frets[BracketTextSlot] = measure.bracketText;
        h.Frets[RemarkSlot] = measure.remarkText;
        std::vector<N> entries = measure.entryList;
        if (entries.empty())
            entries.assign(static_cast<std::size_t>(measure.noteCount), N{KindQuarter, {{1, "0"}}});
        for (const N& n : entries) {
            ScoreEntry& e = doc.Score[++i];
            e.Kind = n.kind;
            e.Measure = h.Measure;
            for (const auto& [k, text] : n.frets)
                e.Frets[k] = text;
        }
    }
    doc.LastEntry = static_cast<int16_t>(i);
    doc.NumMeasures = static_cast<int16_t>(m);
    return doc;
}
