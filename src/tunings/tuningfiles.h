// The tuning files Strings4.tun, Strings5.tun and Strings6.tun: one line per
// tuning, a quoted name and one note number per string, the first line the
// instrument's default. Every reader recovers from a missing or unreadable
// file (one of more than a megabyte included) by writing the defaults once;
// when even that fails, or something other than a regular file is in the
// file's place, the defaults are used in memory.
#pragma once

#include "platform/datafolder.h"
#include "platform/textfile.h"
#include "score/document.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Shows a message to the user (a failed write of the defaults).
using TuningMessageSink = std::function<void(const QString&)>;

// The message for a tuning file that could not be written, naming the file
// and the system's reason.
QString tuningWriteFailedText(const QString& path, const QString& reason);

// Entry i of a tuning table; a cleared entry past its end.
const TuningEntry& tuningAt(const std::vector<TuningEntry>& table, int i);
// Writable entry i, the table grown with cleared entries to hold it.
TuningEntry& tuningSlot(std::vector<TuningEntry>& table, int i);

// The text of a tuning file holding tunings 0..count-1 of n strings.
QString tuningFileText(int n, const std::vector<TuningEntry>& table, int count);

class TuningFiles {
  public:
    explicit TuningFiles(QString folder = dataFolder(), TuningMessageSink show = {});

    // The folder joined with "Strings" + n + ".tun".
    QString TuningFilePath(int n) const;

    // Fills table entries 0..count-1 (name and notes 1..n) in file order,
    // empties names and appends each name read, and returns count. Entries
    // from count on are left as they were. An empty or blank file gives 0,
    // and so does a string count other than 4, 5 or 6, which has no file.
    int LoadTuningList(int n, std::vector<TuningEntry>& table, QStringList& names) const;

    // Reads the first tuning's name and notes 1..n into table entry 0; its
    // later notes and every other entry are left as they were. Afterwards the
    // file exists, unless it cannot be written. A string count other than
    // 4, 5 or 6 has no file and changes nothing.
    void ReadFirstTuning(int n, std::vector<TuningEntry>& table) const;

    // Replaces the file with the default tunings of n strings.
    TextFileResult WriteDefaultTunings(int n) const;

    // Replaces the file with table entries 0..count-1 (an empty file for 0).
    TextFileResult SaveTuningList(int n, const std::vector<TuningEntry>& table, int count) const;

  private:
    // Moves an existing unreadable regular file aside and writes the
    // defaults; false when the defaults are not on disk afterwards.
    bool recover(int n) const;

    QString folder_;
    TuningMessageSink show_;
};
