#include "editor/workingfiles.h"

#include "platform/datafolder.h"
#include "platform/regularfile.h"
#include "platform/textfile.h"
#include "score/document.h"
#include "score/entryrecord.h"
#include "score/scorefile.h"

namespace {
const QString TwoLineFeeds = QStringLiteral("\n\n");
// A working file holds entries of one score, so the score file's limit
// bounds it with the same room: whatever Copy wrote from a score that Open
// accepts pastes back, and a file of any other size (the program writes
// about 100 KB for a full score) is refused before it is read.
constexpr qint64 MaxWorkingFileBytes = MaxScoreFileBytes;
// One record more than the score holds already makes the run too long for
// it: the rest is not parsed.
constexpr std::size_t MaxWorkingRecords = LastScoreIndex + 1;
} // namespace

QString workingFilePath(const QString& name)
{
    // dataFolder() creates the folder on each call: a save file creates none.
    return dataFolder() + u'/' + name;
}

QString couldNotReadMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not read ") + path + TwoLineFeeds + reason;
}

std::optional<QString> writeWorkingFile(const QString& name, std::span<const ScoreEntry> entries)
{
    QString text;
    for (const ScoreEntry& e : entries)
        WriteEntryRecord(text, e);
    const QString path = workingFilePath(name);
    // Scratch copies: the commands keep what they need in memory and check
    // every read, so the write does not wait for the disk.
    const TextFileResult r = writeTextFile(path, text, Durability::Unsynced);
    if (r.ok())
        return std::nullopt;
    return QStringLiteral("Could not write ") + path + TwoLineFeeds + r.error;
}

std::optional<QString> readWorkingFile(const QString& name, std::vector<ScoreEntry>& entries,
                                       const QString& notRecords)
{
    const QString path = workingFilePath(name);
    QString text;
    const TextFileResult r = readTextFile(path, text, MaxWorkingFileBytes);
    if (!r.ok())
        return couldNotReadMessage(path, r.error);
    std::vector<ScoreEntry> read;
    ItemReader reader(text);
    while (!reader.atEnd() && read.size() < MaxWorkingRecords) {
        ScoreEntry e;
        if (!ReadEntryRecord(reader, e))
            return couldNotReadMessage(path, notRecords);
        read.push_back(std::move(e));
    }
    entries = std::move(read);
    return std::nullopt;
}

void removeWorkingFile(const QString& name)
{
    removeRegularFile(workingFilePath(name));
}
