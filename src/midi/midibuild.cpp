/*
 * Turns a score into a format 1 MIDI file and decides where it goes. writeMidi fills a
 * MidiFileWriter with a tempo track, walks the score once, and hands the same visit list to
 * writeStringTrack for each string. buildMidiBytes returns the writer's bytes in memory, and
 * buildMidiFile saves them to a path. midiOutputPath, midiFileExists and recreateQuestion choose
 * the path and decide whether to ask before an existing file is replaced.
 */
#include "midi/midibuild.h"

#include "midi/noteevents.h"
#include "midi/scorewalk.h"
#include "platform/midifile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
constexpr int MicrosPerMinute = 60000000;
// A score path needs a name before its three-character extension.
constexpr int ShortestScorePath = 4;
} // namespace

std::array<int, MaxStrings + 1> stringPitches(const TuningEntry& tuning, int capo)
{
    std::array<int, MaxStrings + 1> pitch{};
    for (int k = 1; k <= MaxStrings; ++k)
        pitch[k] = capo + tuning.Notes[k];
    return pitch;
}

MidiOutputPath midiOutputPath(const Document& doc, BuildType type, const QString& folder)
{
    if (type == BuildType::PlayFile)
        return {QDir(folder).filePath(PlayFileName), {}};
    const QString& score = doc.ScoreFileName;
    // Any path shorter than four characters is refused, including an empty one.
    if (score.size() < ShortestScorePath)
        return {{}, SaveScoreFirstMessage};
    // Drops the last three characters and appends "Mid", so "song.tab" becomes "song.Mid". A score
    // already named "song.mid", in any case, would give its own path, and the next check catches
    // that.
    const QString path = score.left(score.size() - 3) + QStringLiteral("Mid");
    if (path.compare(score, Qt::CaseInsensitive) == 0)
        return {{}, MidiWouldReplaceScoreMessage};
    return {path, {}};
}

bool midiFileExists(const QString& path)
{
    // An invalid last-change time is read as a missing file, so a file whose time cannot be read
    // also counts as absent.
    return QFileInfo(path).lastModified().isValid();
}

QString recreateQuestion(const QString& path)
{
    return path + QStringLiteral(" already exists, do you want to recreate it?");
}

namespace {
// Fills the writer with the tempo track and one track per string; returns
// whether the walk was cut.
bool writeMidi(MidiFileWriter& writer, const Document& doc, const MidiBuildSettings& settings)
{
    const int T = settings.tempo;
    writer.begin(T);
    writer.beginTrack();
    // A tempo of 0 writes 0 instead of dividing by zero. T = 130 gives 60000000 / 130 = 461538
    // microseconds per quarter note.
    writer.tempo(0, T > 0 ? MicrosPerMinute / T : 0);
    writer.endTrack();

    // One walk serves every string: the order depends on the score alone.
    const WalkResult walk = walkScore(doc);
    // A string count outside 1..MaxStrings is clamped, so at least one string track is always
    // attempted.
    const int strings = std::clamp<int>(doc.NumStrings, 1, MaxStrings);
    // The loop stops at the first writer error, and the remaining strings get no track.
    for (int n = 1; n <= strings && writer.ok(); ++n) {
        writer.beginTrack();
        writeStringTrack(writer, doc, walk.visits,
                         {n, settings.stringPitch[n], settings.program, T});
        writer.endTrack();
    }
    // Only the cut is returned; callers read writer errors from the writer itself.
    return walk.cut;
}
} // namespace

QByteArray buildMidiBytes(const Document& doc, const MidiBuildSettings& settings, bool* cut,
                          QString* error)
{
    MidiFileWriter writer;
    const bool wasCut = writeMidi(writer, doc, settings);
    // Both out-parameters are optional, and a null pointer skips that report.
    if (cut)
        *cut = wasCut;
    if (!writer.ok() && error)
        *error = writer.error();
    return writer.fileBytes();
}

MidiBuildResult buildMidiFile(const Document& doc, const MidiBuildSettings& settings,
                              const QString& path)
{
    MidiBuildResult result;
    MidiFileWriter writer;
    result.cut = writeMidi(writer, doc, settings);
    QString reason;
    // Only the save's outcome sets ok; result.cut is filled in even when the save fails.
    result.ok = writer.save(path, &reason);
    if (!result.ok)
        result.error =
            QStringLiteral("The MIDI file %1 could not be written: %2").arg(path, reason);
    return result;
}
