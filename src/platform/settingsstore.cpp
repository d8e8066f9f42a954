#include "platform/settingsstore.h"

#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString AppName = QStringLiteral("Brindlecove");

// How long a write waits while another run of the program (or QSettings)
// holds the settings file's lock: long enough for another run's write of a
// few hundred bytes, short enough that a lock never released does not hang
// the program.
constexpr std::chrono::milliseconds LockWait{2000};

// Nothing at the path yet: the first write makes the file.
bool isMissing(const QString& path)
{
    return isRegularFileOrMissing(path) && !QFileInfo::exists(path);
}

// A key as QSettings keeps it: no '/' at either end, and one for each run
// of them ("/Prefs//Font/" is "Prefs/Font").
QString normalizedKey(QStringView key)
{
    QString out;
    out.reserve(key.size());
    for (const QChar c : key) {
        if (c == u'/' && (out.isEmpty() || out.back() == u'/'))
            continue;
        out += c;
    }
    if (out.endsWith(u'/'))
        out.chop(1);
    return out;
}

// A value as the store gives it: a list (an unquoted ',' in a hand-edited
// file) as its items joined by ','; anything else as its text.
QString textOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',')
                                                    : value.toString();
}

QString cannotKeepMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not save the settings in ") + path + QStringLiteral("\n\n") +
           reason + QStringLiteral("\n\nThe choices made in this run will not be kept.");
}

// A private copy of the settings' bytes for QSettings to read and write, in
// a new folder in the system's temporary folder, removed with the object.
// QSettings keeps what it parsed of a file for the process, by its path, and
// parses it again only when its size or time has changed: no copy's name is
// used twice in a run.
class WorkingCopy {
  public:
    explicit WorkingCopy(const QByteArray& bytes)
        : folder_(QDir::tempPath() + QStringLiteral("/strumvale-settings-XXXXXX"))
    {
        static std::atomic<quint64> made{0};
        if (!folder_.isValid()) {
            error_ = notMade(folder_.errorString());
            return;
        }
        path_ = folder_.filePath(QStringLiteral("settings-%1.ini").arg(++made));
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
            error_ = notMade(file.errorString());
    }

    const QString& path() const { return path_; }
    // Empty when the copy was made.
    const QString& error() const { return error_; }

    // Empty when one byte more can be written after the copy's end, else the
    // system's reason. The copy is not for use after it.
    QString whyNoRoomAfter() const
    {
        const int fd =
            ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        const bool written = ::write(fd, "\n", 1) == 1;
        const int error = errno;
        ::close(fd);
        return written ? QString() : QString::fromLocal8Bit(std::strerror(error));
    }

  private:
    static QString notMade(const QString& reason)
    {
        return QStringLiteral("A working copy of the settings could not be made in %1: %2")
            .arg(QDir::tempPath(), reason);
    }

    QTemporaryDir folder_;
    QString path_;
    QString error_;
};

// Puts the texts of the settings file's bytes, as QSettings reads them, in
// texts. Gives why they cannot be read, or nothing.
QString readTexts(const QByteArray& bytes, QHash<QString, QString>& texts)
{
    const WorkingCopy copy(bytes);
    if (!copy.error().isEmpty())
        return copy.error();
    const QSettings ini(copy.path(), QSettings::IniFormat);
    for (const QString& key : ini.allKeys()) {
        // A key of a hand-edited file that QSettings::value() cannot reach
        // (empty, or with a '/' at either end or doubled) is left to
        // QSettings, which writes it back.
        if (!key.isEmpty() && normalizedKey(key) == key)
            texts.insert(key, textOf(ini.value(key)));
    }
    return QString();
}

// The reason given when QSettings failed, with the system's reason when it
// is known.
QString notWrittenThroughCopy(const QString& systemReason = QString())
{
    const QString failed =
        QStringLiteral("The settings could not be written through a working copy in ") +
        QDir::tempPath();
    return systemReason.isEmpty() ? failed + u'.' : failed + QStringLiteral(": ") + systemReason;
}

// Replaces the settings file's bytes with those QSettings writes once it has
// set the texts over them. False, with the reason, when it cannot, or when
// the result would be larger than the store reads.
bool mergeTexts(QByteArray& bytes, const QMap<QString, QString>& texts, QString& why)
{
    const WorkingCopy copy(bytes);
    if (!copy.error().isEmpty()) {
        why = copy.error();
        return false;
    }
    {
        // QSettings's status keeps its first error: the lines of a
        // hand-edited file that it skips (FormatError) would hide a failed
        // write. One object parses the whole copy; a second one on the same
        // file shares that parse, and its status tells of the write alone.
        const QSettings parsed(copy.path(), QSettings::IniFormat);
        static_cast<void>(parsed.allKeys());
        QSettings ini(copy.path(), QSettings::IniFormat);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            ini.setValue(it.key(), it.value());
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            why = notWrittenThroughCopy();
            return false;
        }
    }
    const qint64 max = QtSettingsStore::MaxSettingsBytes;
    if (!readRegularFile(copy.path(), bytes, max).ok()) {
        // QSettings writes each list of a hand-edited file back with a blank
        // after each ',': a file near the limit may grow past it.
        why = QFileInfo(copy.path()).size() > max
                  ? QStringLiteral("The settings would be larger than %1 bytes").arg(max)
                  : notWrittenThroughCopy();
        return false;
    }
    // QSettings takes a write that the system cut short (a full disk, the
    // file-size limit) for a whole one: its status says nothing, and the
    // short text is in its place. Writing after its end fails then, with
    // the system's reason.
    if (const QString full = copy.whyNoRoomAfter(); !full.isEmpty()) {
        why = notWrittenThroughCopy(full);
        return false;
    }
    return true;
}

QString lockFailure(const QLockFile& lock)
{
    return lock.error() == QLockFile::LockFailedError
               ? QStringLiteral("The settings file is locked by another program (%1).")
                     .arg(lock.fileName())
               : QStringLiteral("The lock file %1 could not be made.").arg(lock.fileName());
}
} // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(userSettingsPath()) {}

QtSettingsStore::QtSettingsStore(const QString& path) : path_(path)
{
    // Read first as a regular file, which is never waited on, and refused
    // past the limit: a pipe would keep the program waiting for a writer,
    // and a file of many megabytes would take seconds and their memory.
    // No lock is taken: every write replaces the file whole by a rename, so
    // what is read is one whole version of it.
    QByteArray bytes;
    const FileResult read = readRegularFile(path, bytes, MaxSettingsBytes);
    if (read.ok())
        unusable_ = readTexts(bytes, values_);
    else if (!isMissing(path))
        unusable_ = read.error;
    if (!unusable_.isEmpty()) {
        values_.clear();
        qWarning("Settings file %s not read: %s; the settings start from their defaults and are "
                 "not kept after this run",
                 qPrintable(path), qPrintable(unusable_));
    }
}

QtSettingsStore::~QtSettingsStore()
{
    QString why;
    if (!unwritten_.isEmpty() && !write(why))
        cannotKeep(why, false);
}

QString QtSettingsStore::userSettingsPath()
{
    // Where QSettings keeps the user's INI file of an organisation and application.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           AppName + u'/' + AppName + QStringLiteral(".ini");
}

QString QtSettingsStore::get(const QString& section, const QString& key, const QString& def) const
{
    return values_.value(normalizedKey(section + u'/' + key), def);
}

void QtSettingsStore::save(const QString& section, const QString& key, const QString& text)
{
    // The key as QSettings keeps it: an empty section is [General].
    const QString name = normalizedKey(section + u'/' + key);
    values_.insert(name, text);
    if (name.isEmpty())
        return; // QSettings keeps no value under an empty key
    unwritten_.insert(name, text);
    // One write for all that is saved before the program waits again (the
    // page setup saves nine values at once).
    if (!writeQueued_ && QCoreApplication::instance()) {
        writeQueued_ = true;
        QMetaObject::invokeMethod(
            &queue_, [this] { sync(); }, Qt::QueuedConnection);
    }
}

bool QtSettingsStore::sync()
{
    writeQueued_ = false;
    QString why;
    if (!unwritten_.isEmpty() && !write(why)) {
        cannotKeep(why, true);
        return false;
    }
    return true;
}

void QtSettingsStore::onCannotKeep(std::function<void(const QString&)> report)
{
    report_ = std::move(report);
}

bool QtSettingsStore::write(QString& why)
{
    if (!unusable_.isEmpty()) {
        why = unusable_;
        return false;
    }
    // What cannot be written is told with the system's reason before the
    // lock file is tried beside it.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    why = whyNotWritableTarget(path_);
    if (!why.isEmpty())
        return false;
    // The read, the merge and the write are one step for the runs of the
    // program that save at the same time: none loses what another wrote.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWait)) {
        why = lockFailure(lock);
        return false;
    }
    // What the file holds now, another run's writes included, is kept as
    // QSettings reads it; what was saved here replaces it key by key.
    QByteArray bytes;
    const FileResult read = readRegularFile(path_, bytes, MaxSettingsBytes);
    if (!read.ok() && !isMissing(path_)) {
        why = read.error;
        return false;
    }
    if (!mergeTexts(bytes, unwritten_, why))
        return false;
    const FileResult written = writeRegularFile(path_, bytes, Durability::Synced);
    if (!written.ok()) {
        why = written.error;
        return false;
    }
    unwritten_.clear();
    return true;
}

void QtSettingsStore::cannotKeep(const QString& reason, bool mayReport)
{
    if (told_)
        return;
    told_ = true;
    const QString message = cannotKeepMessage(path_, reason);
    qWarning("%s", qPrintable(message));
    // At the end of the run, what the report goes to may be gone.
    if (mayReport && report_)
        report_(message);
}
