// The settings file after texts are saved over it, by the settings store
// and by QSettings, for tests that hold the store's writer to QSettings.
#pragma once

#include "platform/settingsstore.h"
#include "support/testfiles.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <optional>
#include <vector>

struct SavedText {
    QString section;
    QString key;
    QString text;
};

// What savedFile gives when it could not put the file in place.
inline const QByteArray FileNotMade = "<file not made>";

// Puts the file at path (none: no file there), saves the texts over it
// with the store (byStore) or with QSettings, and gives the bytes written.
// QSettings keeps what it parsed of a file for the process: give each call
// a path of its own.
inline QByteArray savedFile(const QString& path, const std::optional<QByteArray>& file,
                            const std::vector<SavedText>& saves, bool byStore)
{
    QFile::remove(path);
    if (file && !putFile(path, *file))
        return FileNotMade;
    if (byStore) {
        QtSettingsStore store(path);
        for (const SavedText& s : saves)
            store.save(s.section, s.key, s.text);
        store.sync();
    } else {
        QSettings settings(path, QSettings::IniFormat);
        for (const SavedText& s : saves)
            settings.setValue(s.section + u'/' + s.key, s.text);
        settings.sync();
    }
    return fileBytes(path);
}
