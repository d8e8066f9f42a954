#include "platform/fontcatalogue.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>

void initTabFontResource(); // fonts/tabfontresource.cpp

namespace {
struct MetricAlias {
    const char16_t* name;
    const char16_t* family;
};
constexpr MetricAlias metricAliases[] = {
    {u"Arial", u"Liberation Sans"},
    {u"Helvetica", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
};

// The database's own spelling of a family it has, matched without case.
QString installedFamily(const QString& name)
{
    if (name.isEmpty() || !QFontDatabase::hasFamily(name))
        return {};
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families) {
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return name;
}
} // namespace

namespace {
QString lookUpFamily(const QString& name)
{
    if (QString f = installedFamily(name); !f.isEmpty())
        return f;
    for (const MetricAlias& a : metricAliases) {
        if (name.compare(QString::fromUtf16(a.name), Qt::CaseInsensitive) == 0)
            return installedFamily(QString::fromUtf16(a.family));
    }
    return {};
}

// Asking the font database costs a font-configuration match; the drawing
// code selects a face for every text it prints. The answers are kept until
// the application's fonts change.
QHash<QString, QString>& familyCache()
{
    static QHash<QString, QString> cache;
    static const bool watching = [] {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, [] { familyCache().clear(); });
        return true;
    }();
    (void)watching;
    return cache;
}
} // namespace

QString availableFamily(const QString& name)
{
    // Without an application there is nothing to watch: no caching.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return lookUpFamily(name);
    QHash<QString, QString>& cache = familyCache();
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    const QString family = lookUpFamily(name);
    cache.insert(name, family);
    return family;
}

QFont unhintedFont(const QString& family, double pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool registerTabFont()
{
    static const bool registered = [] {
        initTabFontResource();
        const int regular = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tab-regular.ttf"));
        const int bold = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tab-bold.ttf"));
        familyCache().clear();
        return regular >= 0 && bold >= 0;
    }();
    return registered;
}
