/*
 * Keeps the MIDI window's settings in a SettingsStore, with one section per MidiSections entry,
 * named by that entry. midiSectionFor picks the section, and readMidiPrefs and writeMidiPrefs
 * carry the instrument and tempo. The tuning index comes first from the title entry's
 * TuningIndexSlot text and only then from the section; storeTuningChoice writes to both places.
 */
#include "midi/midiprefs.h"

#include "platform/settingsstore.h"
#include "score/document.h"
#include "score/numericvalue.h"

#include <cmath>

namespace {
const QString InstrumentKey = QStringLiteral("Instrument");
const QString TempoKey = QStringLiteral("Tempo");
const QString TuningKey = QStringLiteral("Tuning");

// The stored whole number when it lies in first..last, else the default.
int storedWhole(const SettingsStore& store, const QString& section, const QString& key, int def,
                int first, int last)
{
    // The default is passed in as text, so a missing key reads back as the default itself.
    const QString text = store.get(section, key, QString::number(def));
    // Rounds half to even, so "130.5" gives 130. A result outside first..last, such as a tempo of
    // 500, falls back to the default.
    const double v = std::nearbyint(numericValue(text));
    return v >= first && v <= last ? static_cast<int>(v) : def;
}
} // namespace

const MidiSection* midiSectionFor(int numStrings)
{
    for (const MidiSection& s : MidiSections) {
        if (s.strings == numStrings)
            return &s;
    }
    return nullptr;
}

MidiPrefs readMidiPrefs(const SettingsStore& store, const MidiSection& section)
{
    const QString name = QLatin1String(section.name);
    return {storedWhole(store, name, InstrumentKey, section.instrument, 0, InstrumentCount - 1),
            storedWhole(store, name, TempoKey, section.tempo, MinTempo, MaxTempo)};
}

void writeMidiPrefs(SettingsStore& store, const MidiSection& section, const MidiPrefs& prefs)
{
    const QString name = QLatin1String(section.name);
    store.save(name, InstrumentKey, QString::number(prefs.instrument));
    store.save(name, TempoKey, QString::number(prefs.tempo));
}

QString tuningIndexText(const Document& doc, const SettingsStore& store, const MidiSection* section)
{
    const QString& own = doc.titleEntry().Frets[TuningIndexSlot];
    if (!own.isEmpty())
        return own;
    if (!section)
        return QStringLiteral("0");
    return store.get(QLatin1String(section->name), TuningKey, QString::number(section->tuning));
}

int tuningIndexFrom(const QString& text, int count)
{
    const double v = numericValue(text);
    // Unlike the stored instrument and tempo, a fraction is not rounded here: "2.5" gives 0.
    if (v >= 0 && v < count && v == std::floor(v))
        return static_cast<int>(v);
    return 0;
}

void storeTuningChoice(Document& doc, SettingsStore& store, const MidiSection& section, int index)
{
    const QString text = QString::number(index);
    store.save(QLatin1String(section.name), TuningKey, text);
    // The title entry changes only when slot 0 exists; the store is written either way.
    if (ScoreEntry* title = doc.slot(0))
        title->Frets[TuningIndexSlot] = text;
}
