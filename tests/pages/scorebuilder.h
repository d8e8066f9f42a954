// Builds small scores for the page tests: measures with their headers and
// note entries, ending with the empty header the editor leaves at the end.
#pragma once

#include "score/document.h"

#include <initializer_list>
#include <utility>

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
        return *this;
    }
    // A note or rest of the open measure, with fret texts on the given strings.
    ScoreBuilder& note(int kind, std::initializer_list<std::pair<int, QString>> frets = {},
                       int beamCode = 0)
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
    // Appends the empty last measure and returns the document.
    Document& finish()
    {
        measure(beats_, unit_);
        doc_.NumMeasures = measure_;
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
