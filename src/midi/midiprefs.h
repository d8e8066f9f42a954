// The MIDI window's settings: one section per string count with the sound,
// the tempo and the tuning last chosen, and the rules that read them back.
#pragma once

#include <QString>

struct Document;
class SettingsStore;

inline constexpr int InstrumentCount = 106; // General MIDI programs 0..105
inline constexpr int MinTempo = 20;
inline constexpr int MaxTempo = 400;

// A string count's section and its defaults.
struct MidiSection {
    int strings;
    const char* name;
    int instrument;
    int tempo;
    int tuning;
};

inline constexpr MidiSection MidiSections[] = {
    {6, "Guitar", 25, 130, 0},
    {5, "Banjo", 105, 210, 0},
    {4, "Bass", 25, 130, 0},
};

// The section of a string count; nullptr for any other count.
const MidiSection* midiSectionFor(int numStrings);

struct MidiPrefs {
    int instrument;
    int tempo;
};

// "Instrument" and "Tempo" of the section: each the numeric value rounded
// half to even, or its default when missing or out of range.
MidiPrefs readMidiPrefs(const SettingsStore& store, const MidiSection& section);
// Writes both as plain decimal text.
void writeMidiPrefs(SettingsStore& store, const MidiSection& section, const MidiPrefs& prefs);

// The text that names the score's tuning: the title entry's tuning index
// when it is not empty, else the section's "Tuning" ("0" without a section).
QString tuningIndexText(const Document& doc, const SettingsStore& store,
                        const MidiSection* section);
// A whole number from 0 to count - 1, else 0.
int tuningIndexFrom(const QString& text, int count);
// A tuning choice goes to the section's "Tuning" and to the title entry's
// tuning index; the score is not marked modified.
void storeTuningChoice(Document& doc, SettingsStore& store, const MidiSection& section, int index);
