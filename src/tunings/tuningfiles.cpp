#include "tunings/tuningfiles.h"

#include "score/entryrecord.h"
#include "tunings/defaulttunings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {
const QString Eol = QStringLiteral("\r\n");
const TuningEntry ClearedTuning{};
// A tuning file is a line of a name and up to six notes for each tuning
// typed in an editor: a thousand tunings with long names stay far below a
// megabyte. A larger file is no tuning file; it takes the path of an
// unreadable one without being read.
constexpr qint64 MaxTuningFileBytes = 1024 * 1024;

// Only these string counts have a tuning file.
bool hasTuningFile(int n)
{
    return n >= 4 && n <= MaxStrings;
}

// Note indices in use for n strings, kept within the six a tuning holds.
int usedStrings(int n)
{
    return std::clamp(n, 0, MaxStrings);
}

// Reads one tuning (a name and n notes) into t; false when the text ends
// inside it or a note is not a whole number in the 16-bit range. t is
// changed only on success.
bool readTuning(ItemReader& reader, int n, TuningEntry& t)
{
    TuningEntry read = t;
    if (!reader.readText(read.Name))
        return false;
    for (int k = 1; k <= usedStrings(n); ++k) {
        if (!reader.readInt16(read.Notes[k]))
            return false;
    }
    t = std::move(read);
    return true;
}

// Reads the whole list; false when the file cannot be read or ends inside a
// tuning.
bool readList(const QString& path, int n, std::vector<TuningEntry>& table, QStringList& names,
              int& count)
{
    names.clear();
    count = 0;
    QString text;
    if (!readTextFile(path, text, MaxTuningFileBytes).ok())
        return false;
    ItemReader reader(text);
    while (!reader.atEnd()) {
        TuningEntry t = tuningAt(table, count);
        if (!readTuning(reader, n, t))
            return false;
        names.append(t.Name);
        tuningSlot(table, count) = std::move(t);
        ++count;
    }
    return true;
}

bool readFirst(const QString& path, int n, std::vector<TuningEntry>& table)
{
    QString text;
    if (!readTextFile(path, text, MaxTuningFileBytes).ok())
        return false;
    ItemReader reader(text);
    TuningEntry t = tuningAt(table, 0);
    if (!readTuning(reader, n, t))
        return false;
    tuningSlot(table, 0) = std::move(t);
    return true;
}

// An empty or blank file is a valid list of no tunings, not a damaged one.
bool isBlankFile(const QString& path)
{
    QString text;
    if (!readTextFile(path, text, MaxTuningFileBytes).ok())
        return false;
    ItemReader reader(text);
    return reader.atEnd();
}

// Something other than a regular file is at the path (links followed).
bool isSomethingElse(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

// The default tunings put straight into the table when no file can serve.
int useDefaultsInMemory(int n, std::vector<TuningEntry>& table, QStringList* names)
{
    if (names)
        names->clear();
    const std::vector<TuningEntry> defaults = defaultTuningsFor(n);
    const int count = names ? static_cast<int>(defaults.size()) : std::min<int>(1, defaults.size());
    for (int i = 0; i < count; ++i) {
        TuningEntry& t = tuningSlot(table, i);
        t.Name = defaults[i].Name;
        for (int k = 1; k <= usedStrings(n); ++k)
            t.Notes[k] = defaults[i].Notes[k];
        if (names)
            names->append(t.Name);
    }
    return count;
}

// Files whose failed write was already shown in this run.
QSet<QString>& reportedFiles()
{
    static QSet<QString> files;
    return files;
}
} // namespace

QString tuningWriteFailedText(const QString& path, const QString& reason)
{
    return QStringLiteral("The tuning file %1 could not be written: %2").arg(path, reason);
}

std::vector<TuningEntry> defaultTuningsFor(int n)
{
    std::vector<TuningEntry> out;
    for (const DefaultTuning& d : DefaultTunings) {
        if (d.strings != n)
            continue;
        TuningEntry t;
        t.Name = QString::fromLatin1(d.name);
        for (int k = 1; k <= d.strings; ++k)
            t.Notes[k] = d.notes[k - 1];
        out.push_back(std::move(t));
    }
    return out;
}

const TuningEntry& tuningAt(const std::vector<TuningEntry>& table, int i)
{
    if (i < 0 || i >= static_cast<int>(table.size()))
        return ClearedTuning;
    return table[static_cast<std::size_t>(i)];
}

TuningEntry& tuningSlot(std::vector<TuningEntry>& table, int i)
{
    const auto index = static_cast<std::size_t>(std::max(i, 0));
    if (index >= table.size())
        table.resize(index + 1);
    return table[index];
}

QString tuningFileText(int n, const std::vector<TuningEntry>& table, int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        const TuningEntry& t = tuningAt(table, i);
        text += quotedItem(t.Name);
        for (int k = 1; k <= usedStrings(n); ++k)
            text += u',' + QString::number(t.Notes[k]);
        text += Eol;
    }
    return text;
}

TuningFiles::TuningFiles(QString folder, TuningMessageSink show)
    : folder_(std::move(folder)), show_(std::move(show))
{
}

QString TuningFiles::TuningFilePath(int n) const
{
    return QDir(folder_).filePath(QStringLiteral("Strings%1.tun").arg(n));
}

TextFileResult TuningFiles::WriteDefaultTunings(int n) const
{
    const std::vector<TuningEntry> defaults = defaultTuningsFor(n);
    return writeTextFile(TuningFilePath(n),
                         tuningFileText(n, defaults, static_cast<int>(defaults.size())),
                         Durability::Unsynced);
}

TextFileResult TuningFiles::SaveTuningList(int n, const std::vector<TuningEntry>& table,
                                           int count) const
{
    return writeTextFile(TuningFilePath(n), tuningFileText(n, table, count), Durability::Synced);
}

bool TuningFiles::recover(int n) const
{
    const QString path = TuningFilePath(n);
    // A folder, a pipe or a device in the file's place is neither read,
    // copied nor replaced: the defaults serve from memory.
    if (isSomethingElse(path))
        return false;
    if (QFileInfo::exists(path) && !isBlankFile(path)) {
        // Keep the user's tunings: the unreadable file goes aside first; an
        // empty one holds none and must not replace an older ".bad".
        const QString bad = path + QStringLiteral(".bad");
        if (isSomethingElse(bad))
            return false;
        if (QFileInfo::exists(bad))
            QFile::remove(bad);
        // Moved at no cost, however large; through a link the target is
        // copied instead, so the link keeps pointing at the user's file.
        const bool aside =
            QFileInfo(path).isSymLink() ? QFile::copy(path, bad) : QFile::rename(path, bad);
        if (!aside)
            return false;
    }
    const TextFileResult r = WriteDefaultTunings(n);
    if (!r.ok()) {
        if (show_ && !reportedFiles().contains(path)) {
            reportedFiles().insert(path);
            show_(tuningWriteFailedText(path, r.error));
        }
        return false;
    }
    return true;
}

int TuningFiles::LoadTuningList(int n, std::vector<TuningEntry>& table, QStringList& names) const
{
    if (!hasTuningFile(n)) {
        names.clear();
        return 0;
    }
    const QString path = TuningFilePath(n);
    int count = 0;
    if (readList(path, n, table, names, count))
        return count;
    if (recover(n) && readList(path, n, table, names, count))
        return count;
    return useDefaultsInMemory(n, table, &names);
}

void TuningFiles::ReadFirstTuning(int n, std::vector<TuningEntry>& table) const
{
    if (!hasTuningFile(n))
        return;
    const QString path = TuningFilePath(n);
    if (readFirst(path, n, table))
        return;
    if (recover(n) && readFirst(path, n, table))
        return;
    useDefaultsInMemory(n, table, nullptr);
}
