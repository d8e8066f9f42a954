// The document: the score array, its counters, the current file name and the
// program-wide page, font and device settings. One instance lives for the
// whole run and is passed by reference to every window and engine.
#pragma once

#include "score/scoreentry.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

inline constexpr int ScoreSize = 1501; // entries 0..1500
inline constexpr int LastScoreIndex = 1500;

struct TuningEntry {
    QString Name;
    // MIDI note numbers of the open strings; index k is string k, 0 unused.
    std::array<int16_t, MaxStrings + 1> Notes{};
    friend bool operator==(const TuningEntry&, const TuningEntry&) = default;
};

struct Document {
    std::array<ScoreEntry, ScoreSize> Score{};

    int16_t LastEntry = 0;
    int16_t CurEntry = 1;
    int16_t NumMeasures = 0;
    int16_t CurMeasure = 1;
    QString ScoreFileName;
    bool StartupPending = true;
    int16_t NumStrings = 6;

    QString BodyFontName = QStringLiteral("Arial");
    float BodyFontSize = 10;
    QString TitleFontName = QStringLiteral("Arial");
    float TitleFontSize = 20;
    float MarginLeft = 1;
    float MarginTop = 1;
    float MarginRight = 1;
    float StaveSpace = 0.75f;
    bool TitleCentered = true;
    QString MidiDevice = QStringLiteral("-1");

    // The tunings of the tuning file last loaded; entry 0 is the instrument's
    // default. Starts with one cleared entry and grows as a file needs.
    std::vector<TuningEntry> Tunings = std::vector<TuningEntry>(1);

    // The one writable path into Score: nullptr outside 0..1500.
    ScoreEntry* slot(int i);
    // Read access: an empty slot for any index outside 0..1500.
    const ScoreEntry& entry(int i) const;
    // True when n more entries fit behind LastEntry.
    bool hasRoom(int n) const { return LastEntry + n <= LastScoreIndex; }
    // True for the note and rest entries that commands at the cursor may write:
    // never the title entry, never a measure header.
    bool mayWrite(int i) const;
    // Every entry 0..1500 becomes an empty slot; counters are left alone.
    void clearScore() { Score.fill(ScoreEntry{}); }
    // Entries first..last (kept inside 1..1500) become empty slots.
    void clearEntries(int first, int last);
    // Moves the entries first..last by `by` places as one block, checking the
    // bounds once: false, and nothing moves, when a source or a target would
    // leave 1..1500. The places left behind keep their old contents.
    bool moveEntries(int first, int last, int by);

    ScoreEntry& titleEntry() { return Score[0]; }
    const ScoreEntry& titleEntry() const { return Score[0]; }
};

// The message shown when a command needs an entry beyond the last one.
inline const QString ScoreFullMessage = QStringLiteral("The score is full.");
