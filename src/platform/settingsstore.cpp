#include "platform/settingsstore.h"

#include "platform/regularfile.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {
const QString AppName = QStringLiteral("Brindlecove");
}

QtSettingsStore::QtSettingsStore() : QtSettingsStore(userSettingsPath()) {}

QtSettingsStore::QtSettingsStore(const QString& path)
{
    // QSettings reads the file as it is made and replaces it when it writes:
    // a pipe would keep the program waiting for a writer, and a device or a
    // pipe would become a plain file.
    if (isRegularFileOrMissing(path))
        settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    else
        qWarning("%s: not a regular file; the settings start from their defaults and are not "
                 "kept after this run",
                 qPrintable(path));
}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::userSettingsPath()
{
    // Where QSettings keeps the user's INI file of an organisation and application.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           AppName + u'/' + AppName + QStringLiteral(".ini");
}

QString QtSettingsStore::get(const QString& section, const QString& key, const QString& def) const
{
    if (!settings_)
        return memory_.get(section, key, def);
    const QString name = section + u'/' + key;
    if (!settings_->contains(name))
        return def;
    const QVariant v = settings_->value(name);
    // An unquoted comma in a hand-edited file makes the value a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(u',');
    return v.toString();
}

void QtSettingsStore::save(const QString& section, const QString& key, const QString& text)
{
    if (!settings_)
        memory_.save(section, key, text);
    else
        settings_->setValue(section + u'/' + key, text);
}

void QtSettingsStore::sync()
{
    if (settings_)
        settings_->sync();
}
