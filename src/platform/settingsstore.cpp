#include "platform/settingsstore.h"

#include "platform/initext.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {
const QString AppName = QStringLiteral("Brindlecove");

// Nothing at the path yet: the first write makes the file.
bool isMissing(const QString& path)
{
    return isRegularFileOrMissing(path) && !QFileInfo::exists(path);
}

// The values of the settings file's bytes as texts, as QSettings reads them
// (initext.h parses the bytes as it does: QSettings itself parses only a
// file, and one it has read before again only once its size or time has
// changed).
QHash<QString, QString> iniTexts(QByteArrayView bytes)
{
    const IniValues parsed = parseIniText(bytes);
    QHash<QString, QString> values;
    for (auto it = parsed.cbegin(); it != parsed.cend(); ++it)
        values.insert(it.key(), iniTextOf(it.value()));
    return values;
}

QString cannotKeepMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not save the settings in ") + path + QStringLiteral("\n\n") +
           reason + QStringLiteral("\n\nThe choices made in this run will not be kept.");
}
} // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(userSettingsPath()) {}

QtSettingsStore::QtSettingsStore(const QString& path) : path_(path)
{
    // Read first as a regular file, which is never waited on, and refused
    // past the limit: a pipe would keep the program waiting for a writer,
    // and a file of many megabytes would take seconds and their memory.
    QByteArray bytes;
    const FileResult read = readRegularFile(path, bytes, MaxSettingsBytes);
    if (read.ok()) {
        values_ = iniTexts(bytes);
    } else if (!isMissing(path)) {
        unusable_ = read.error;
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
    return values_.value(normalizedIniKey(section + u'/' + key), def);
}

void QtSettingsStore::save(const QString& section, const QString& key, const QString& text)
{
    // The key as QSettings would keep it: an empty section is [General].
    const QString name = normalizedIniKey(section + u'/' + key);
    values_.insert(name, text);
    unwritten_.insert(name, text);
    // One write for all that is saved before the program waits again (the
    // page setup saves nine values at once).
    if (!writeQueued_ && QCoreApplication::instance()) {
        writeQueued_ = true;
        QMetaObject::invokeMethod(
            &queue_, [this] { sync(); }, Qt::QueuedConnection);
    }
}

void QtSettingsStore::sync()
{
    writeQueued_ = false;
    QString why;
    if (!unwritten_.isEmpty() && !write(why))
        cannotKeep(why, true);
}

void QtSettingsStore::onCannotKeep(std::function<void(const QString&)> report)
{
    report_ = std::move(report);
}

// QSettings writes its text only into a file of its own making, whose
// failures come back without the system's reason (and a scratch copy would
// meet the full disk or the file-size limit first): the text is made here,
// in QSettings's own form, and written by the regular-file writer.
bool QtSettingsStore::write(QString& why)
{
    if (!unusable_.isEmpty()) {
        why = unusable_;
        return false;
    }
    // What the file holds now, another run's writes included, is kept as
    // QSettings read it (lists and typed values as they were); what was
    // saved here replaces it key by key: what QSettings's sync() would
    // write after setValue() of each.
    IniValues values;
    QByteArray bytes;
    const FileResult read = readRegularFile(path_, bytes, MaxSettingsBytes);
    if (read.ok()) {
        values = parseIniText(bytes);
    } else if (!isMissing(path_)) {
        why = read.error;
        return false;
    }
    for (auto it = unwritten_.cbegin(); it != unwritten_.cend(); ++it)
        values.insert(it.key(), it.value());
    QDir().mkpath(QFileInfo(path_).absolutePath()); // the write says why when this fails
    const FileResult written = writeRegularFile(path_, iniText(values), Durability::Synced);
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
