#include "platform/settingsstore.h"

#include <QSettings>
#include <QStringList>

namespace {
const QString AppName = QStringLiteral("Brindlecove");
}

QtSettingsStore::QtSettingsStore()
    : settings_(
          std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, AppName, AppName))
{
}

QtSettingsStore::QtSettingsStore(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::get(const QString& section, const QString& key, const QString& def) const
{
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
    settings_->setValue(section + u'/' + key, text);
}

void QtSettingsStore::sync()
{
    settings_->sync();
}
