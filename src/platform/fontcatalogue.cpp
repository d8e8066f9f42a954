#include "platform/fontcatalogue.h"

#include <QFontDatabase>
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
} // namespace

QString availableFamily(const QString& name)
{
    // Each question to the font database takes about a tenth of a
    // millisecond, and a redraw switches faces dozens of times. A face once
    // found stays available (no font is ever removed), so found names are
    // remembered; a missing one is asked again, as it may be registered later.
    static QHash<QString, QString> found;
    const QString key = name.toLower();
    if (const auto it = found.constFind(key); it != found.cend())
        return *it;
    QString family = lookUpFamily(name);
    if (!family.isEmpty())
        found.insert(key, family);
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
        const int regular =
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tab-regular.ttf"));
        const int bold = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tab-bold.ttf"));
        return regular >= 0 && bold >= 0;
    }();
    return registered;
}
