// The measure editor's working files: runs of score entries kept as entry
// records in the per-user data folder, under their exact names.
#pragma once

#include "score/scoreentry.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

// The tail of the score parked by Insert Measure.
inline const QString TempSavName = QStringLiteral("Temp.Sav");
// The tail of the score behind a paste after the current measure.
inline const QString TempDatName = QStringLiteral("Temp.Dat");
// The measures copied by the copy box.
inline const QString CopyBuffName = QStringLiteral("CopyBuff.Dat");

// The data folder + "/" + the name.
QString workingFilePath(const QString& name);

// "Could not read " + path + two line feeds + the reason.
QString couldNotReadMessage(const QString& path, const QString& reason);

// Replaces the file whole with the entries' records (a failed write leaves
// the previous file as it was). On failure, the message to show: "Could not
// write " + path + two line feeds + the system's reason.
std::optional<QString> writeWorkingFile(const QString& name, std::span<const ScoreEntry> entries);

// Reads the records of the file: all of them, or one more than the score
// holds when there are more. On failure entries are left alone and the
// message to show is returned: with the system's reason when the file cannot
// be read (no regular file, or one larger than a score file may be), with
// notRecords when its text is not a run of whole records.
std::optional<QString> readWorkingFile(const QString& name, std::vector<ScoreEntry>& entries,
                                       const QString& notRecords);

// Deletes the file when it is a regular file: whatever else has taken its
// name (a pipe, a folder) is not the program's to delete. A failure is of
// no consequence.
void removeWorkingFile(const QString& name);
