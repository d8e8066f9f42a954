// Builds small scores for tests: measures with their headers and note
// entries, either step by step (ScoreBuilder) or from a list of measure
// outlines (scoreOf), for tables of cases.
#pragma once

#include "score/document.h"
#include "score/notation.h"

#include <QString>
#include <utility>
#include <vector>

// Fret texts given as (string, text) pairs.
using FretTexts = std::vector<std::pair<int, QString>>;

// One note or rest entry: its kind and the fret texts of some strings.
struct EntryOutline {
    int16_t kind;
    FretTexts frets;
};

// One 4/4 measure as a value: the marks of its header and its entries.
struct MeasureOutline {
    QString barCode;
    QString navMark;
    QString bracketText;
    QString remarkText;
    int noteCount = 1;                   // quarter notes with fret 0 on string 1
    std::vector<EntryOutline> entryList; // when set, the measure's entries instead

    MeasureOutline bar(const QString& v) const { return set(&MeasureOutline::barCode, v); }
    MeasureOutline nav(const QString& v) const { return set(&MeasureOutline::navMark, v); }
    MeasureOutline bracket(const QString& v) const { return set(&MeasureOutline::bracketText, v); }
    MeasureOutline remark(const QString& v) const { return set(&MeasureOutline::remarkText, v); }
    MeasureOutline notes(int n) const { return set(&MeasureOutline::noteCount, n); }
    MeasureOutline entries(const std::vector<EntryOutline>& v) const
    {
        return set(&MeasureOutline::entryList, v);
    }

  private:
    template <typename T> MeasureOutline set(T MeasureOutline::*field, const T& v) const
    {
        MeasureOutline m = *this;
        m.*field = v;
        return m;
    }
};

class ScoreBuilder {
  public:
    explicit ScoreBuilder(int strings = 6)
    {
        doc_.NumStrings = int16_t(strings);
        doc_.titleEntry().Chord = QStringLiteral(" ");
    }

    // Opens measure m+1 with the given time signature and bar code.
    ScoreBuilder& measure(int beats = 4, int unit = 4, const QString& bar = {})
    {
        beats_ = int16_t(beats);
        unit_ = int16_t(unit);
        ++measure_;
        ScoreEntry& e = append();
        e.Kind = KindHeader;
        e.BarCode = bar;
        header_ = doc_.LastEntry;
        doc_.NumMeasures = measure_;
        return *this;
    }
    // Opens a 4/4 measure with the outline's header marks and entries.
    ScoreBuilder& measure(const MeasureOutline& m)
    {
        measure(4, 4, m.barCode);
        mark(NavMarkSlot, m.navMark);
        mark(BracketTextSlot, m.bracketText);
        mark(RemarkSlot, m.remarkText);
        if (m.entryList.empty())
            return notes(m.noteCount, KindQuarter);
        for (const EntryOutline& e : m.entryList)
            note(e.kind, e.frets);
        return *this;
    }
    // A note or rest of the open measure, with fret texts on the given strings.
    ScoreBuilder& note(int kind, const FretTexts& frets = {}, int beamCode = BeamNone)
    {
        ScoreEntry& e = append();
        e.Kind = int16_t(kind);
        e.BeamCode = int16_t(beamCode);
        for (const auto& [s, text] : frets)
            e.Frets[s] = text;
        return *this;
    }
    // n notes of one kind with a "0" on string 1.
    ScoreBuilder& notes(int n, int kind)
    {
        for (int i = 0; i < n; ++i)
            note(kind, {{1, QStringLiteral("0")}});
        return *this;
    }
    // The entry added last, to set further fields.
    ScoreEntry& last() { return doc_.Score[doc_.LastEntry]; }
    // Sets a slot of the open measure's header (NavMarkSlot, RemarkSlot ...).
    ScoreBuilder& mark(int slot, const QString& text)
    {
        doc_.Score[header_].Frets[slot] = text;
        return *this;
    }
    // Appends the empty last measure that the editor leaves at the end and
    // returns the document.
    Document& finish()
    {
        measure(beats_, unit_);
        return doc_;
    }
    // The document as it stands, without the trailing empty measure.
    Document& doc() { return doc_; }

  private:
    ScoreEntry& append()
    {
        ++doc_.LastEntry;
        ScoreEntry& e = doc_.Score[doc_.LastEntry];
        e = ScoreEntry{};
        e.Measure = measure_;
        e.Beats = beats_;
        e.BeatUnit = unit_;
        return e;
    }

    Document doc_;
    int16_t measure_ = 0;
    int16_t beats_ = 4;
    int16_t unit_ = 4;
    int header_ = 0;
};

// A score of the given measures, each a header and its entries, with no
// trailing empty measure.
inline Document scoreOf(const std::vector<MeasureOutline>& measures, int strings = 6)
{
    ScoreBuilder b(strings);
    for (const MeasureOutline& m : measures)
        b.measure(m);
    return std::move(b.doc());
}
