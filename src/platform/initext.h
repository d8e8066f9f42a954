// INI text as QSettings of Qt 6.4 reads and writes it. The settings store
// (settingsstore.h) writes its file itself, so that a failure carries the
// system's reason, and must write what QSettings would write: the same
// bytes for the same keys and values, those it read from a hand-edited file
// included.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringView>
#include <QVariant>

// Keys and values as QSettings holds them for an INI file. A key is the
// section's name, '/', and the name in the section ("Prefs/FontSize"), or
// the bare name for the [General] section. A value is what QSettings made
// of the file's text: a QString, a QStringList (an unquoted ','), a
// QVariantList (a list with an '@' item), or a typed value ("@Rect(...)",
// "@ByteArray(...)", "@Variant(...)" and the like).
using IniValues = QMap<QString, QVariant>;

// The keys and values of INI text as QSettings reads them, every key it
// holds included: also those QSettings::value() cannot reach (an empty
// name, a '/' at either end or doubled, from a hand-edited "\" or "[]"),
// which QSettings writes back all the same. Lines it cannot read are left
// out, as QSettings leaves them out.
IniValues parseIniText(QByteArrayView text);

// The text QSettings writes for the values: the sections in the order of
// their names, [General] first; in each, the keys in the order of their
// names; every name and value escaped, quoted and typed as QSettings
// writes it. A text with '\0' is written as "@String(...)", as QSettings
// writes it, and a UTF-16 surrogate without its pair as U+FFFD (none at the
// end of a text): QSettings's UTF-8 cannot hold it.
QByteArray iniText(const IniValues& values);

// A key as QSettings::setValue() keeps it: no '/' at either end, and one
// for each run of them ("/Prefs//Font/" is "Prefs/Font").
QString normalizedIniKey(QStringView key);

// A value as text, as the settings store gives it: a list (an unquoted ','
// in a hand-edited file) as its items joined by ','.
QString iniTextOf(const QVariant& value);
