// The MIDI build: the score becomes a standard MIDI file of format 1, a
// tempo track, then one track per string, all following one walk of the
// score. The MIDI window's Create command runs, in this order:
//   1. midiOutputPath (a refusal is shown and nothing changes);
//   2. midiFileExists and, for a MIDI file, recreateQuestion (No ends here);
//   3. shows the path, reads T once, sets the wait cursor;
//   4. buildMidiFile (an error is shown, nothing is loaded);
//   5. restores the cursor, shows WalkCutMessage when the walk was cut,
//      enables the play controls and loads the file.
// An existing file is never deleted first: the save replaces it whole, so a
// failed build keeps the old file.
#pragma once

#include "platform/datafolder.h"
#include "score/document.h"

#include <QByteArray>
#include <QString>
#include <array>

enum class BuildType { MidiFile, PlayFile };

inline const QString PlayFileName = QStringLiteral("Playfile.mid");
inline const QString SaveScoreFirstMessage =
    QStringLiteral("Save the score before building a MIDI file.");
inline const QString MidiWouldReplaceScoreMessage = QStringLiteral(
    "The MIDI file would replace the score file; save the score under another name first.");
inline const QString WalkCutMessage =
    QStringLiteral("The repeats and jumps of this score never end; the MIDI file was cut short.");

struct MidiBuildSettings {
    int tempo = 130;  // T: ticks per quarter note and quarter notes per minute
    int program = 25; // General MIDI program of every string
    // MIDI note of each open string, capo included; index k is string k.
    std::array<int, MaxStrings + 1> stringPitch{};
};

// The open-string notes of a tuning raised by the capo.
std::array<int, MaxStrings + 1> stringPitches(const TuningEntry& tuning, int capo);

struct MidiOutputPath {
    QString path;
    QString refusal; // the message to show when there is no usable path
    bool ok() const { return refusal.isEmpty(); }
};

// A MIDI file: the score's path with its last three characters replaced by
// "Mid". A play file: Playfile.mid in the given folder.
MidiOutputPath midiOutputPath(const Document& doc, BuildType type,
                              const QString& folder = dataFolder());

// True when the file system can give the file's last change time.
bool midiFileExists(const QString& path);
// The question asked before an existing MIDI file is replaced.
QString recreateQuestion(const QString& path);

struct MidiBuildResult {
    bool ok = false;
    QString error;    // the message to show when !ok
    bool cut = false; // the walk was cut short (the file is still complete)
};

// The whole file in memory; empty with *error set when a value does not fit
// the format (a tempo below 4 or above 32767).
QByteArray buildMidiBytes(const Document& doc, const MidiBuildSettings& settings, bool* cut,
                          QString* error);

// Builds the file and writes it at path. Neither the score nor CurEntry
// changes.
MidiBuildResult buildMidiFile(const Document& doc, const MidiBuildSettings& settings,
                              const QString& path);
