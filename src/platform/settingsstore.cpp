#include "platform/settingsstore.h"

#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

namespace {
const QString AppName = QStringLiteral("Brindlecove");
// Keys in no section; a section of that name is written with an escape.
const QString GeneralSection = QStringLiteral("General");

// Nothing at the path yet: the first write makes the file.
bool isMissing(const QString& path)
{
    return isRegularFileOrMissing(path) && !QFileInfo::exists(path);
}

// The values of INI text as QSettings reads it. A value that reads as a
// list (an unquoted comma in a hand-edited file) is joined back.
QHash<QString, QString> iniValues(const QString& path)
{
    const QSettings ini(path, QSettings::IniFormat);
    QHash<QString, QString> values;
    for (const QString& key : ini.allKeys()) {
        const QVariant v = ini.value(key);
        values.insert(key, v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',')
                                                                : v.toString());
    }
    return values;
}

// The values of the settings file's bytes, as just read. QSettings parses
// only a file, and keeps what it parsed for the process, reading a file
// again only when its size or time has changed: a file rewritten within
// the same tick of the file system's clock, at the same size, would read
// as before. It parses a private copy under a new name instead; without a
// place for the copy, the file itself.
QHash<QString, QString> readIni(const QString& path, const QByteArray& bytes)
{
    QTemporaryFile copy;
    if (copy.open() && copy.write(bytes) == bytes.size() && copy.flush())
        return iniValues(copy.fileName());
    return iniValues(path);
}

void appendHex(QString& out, char16_t ch)
{
    out += QString::number(uint(ch), 16).rightJustified(ch > 0xFF ? 4 : 2, u'0').toUpper();
}

bool isHexDigit(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// A section or key name: letters, digits, '_', '-' and '.' as they are, '/'
// as '\', anything else as %XX or %UXXXX.
QString escapedKey(QStringView key)
{
    QString out;
    for (const QChar c : key) {
        const char16_t ch = c.unicode();
        if (ch == u'/')
            out += u'\\';
        else if (ch < 0x80 && (c.isLetterOrNumber() || ch == u'_' || ch == u'-' || ch == u'.'))
            out += c;
        else {
            out += ch > 0xFF ? QStringLiteral("%U") : QStringLiteral("%");
            appendHex(out, ch);
        }
    }
    return out;
}

// A value as QSettings writes a text: '"' and '\' escaped, control
// characters as \xHH (and a hex digit right after one as well, which the
// reader would otherwise take into the number), a leading '@' doubled so
// that it does not read as a typed value, and quotes around a value with a
// ',' (which would make it a list), a ';' or a '=', or a blank at either end.
QString iniValue(QStringView value)
{
    QString out;
    if (value.startsWith(u'@'))
        out += u'@';
    bool afterHexEscape = false;
    bool quoted = value.startsWith(u' ') || value.endsWith(u' ');
    for (const QChar c : value) {
        const char16_t ch = c.unicode();
        quoted = quoted || ch == u',' || ch == u';' || ch == u'=';
        if (ch < 0x20 || ch == 0x7F || (afterHexEscape && isHexDigit(ch))) {
            out += QStringLiteral("\\x");
            appendHex(out, ch);
            afterHexEscape = true;
            continue;
        }
        if (ch == u'"' || ch == u'\\')
            out += u'\\';
        out += c;
        afterHexEscape = false;
    }
    return quoted ? u'"' + out + u'"' : out;
}

QString cannotKeepMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not save the settings in ") + path + QStringLiteral("\n\n") +
           reason + QStringLiteral("\n\nThe choices made in this run will not be kept.");
}
} // namespace

// QSettings writes its text only into a file of its own making, whose
// failures come back without the system's reason (and a scratch copy would
// meet the full disk or the file-size limit first): the text is made here,
// in QSettings's own form, and written by the regular-file writer.
QByteArray iniText(const QMap<QString, QString>& values)
{
    QMap<QString, QString> sections; // header line -> its lines
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString header = section.isEmpty()           ? QStringLiteral("[General]")
                               : section == GeneralSection ? QStringLiteral("[%General]")
                                                           : u'[' + escapedKey(section) + u']';
        sections[header] +=
            escapedKey(QStringView(it.key()).mid(slash + 1)) + u'=' + iniValue(it.value()) + u'\n';
    }
    QString text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!text.isEmpty())
            text += u'\n';
        text += it.key() + u'\n' + it.value();
    }
    return text.toUtf8();
}

QtSettingsStore::QtSettingsStore() : QtSettingsStore(userSettingsPath()) {}

QtSettingsStore::QtSettingsStore(const QString& path) : path_(path)
{
    // Read first as a regular file, which is never waited on, and refused
    // past the limit: a pipe would keep the program waiting for a writer,
    // and a file of many megabytes would take seconds and their memory.
    QByteArray bytes;
    const FileResult read = readRegularFile(path, bytes, MaxSettingsBytes);
    if (read.ok()) {
        values_ = readIni(path, bytes);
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
    return values_.value(section + u'/' + key, def);
}

void QtSettingsStore::save(const QString& section, const QString& key, const QString& text)
{
    const QString name = section + u'/' + key;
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

bool QtSettingsStore::write(QString& why)
{
    if (!unusable_.isEmpty()) {
        why = unusable_;
        return false;
    }
    // What another run of the program wrote since is kept; what was saved
    // here replaces it key by key.
    QMap<QString, QString> values;
    QByteArray bytes;
    const FileResult read = readRegularFile(path_, bytes, MaxSettingsBytes);
    if (read.ok()) {
        const QHash<QString, QString> stored = readIni(path_, bytes);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            values.insert(it.key(), it.value());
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
