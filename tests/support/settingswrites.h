// The settings file after texts are saved over it, by the settings store or
// by QSettings itself, for tests that hold the store to QSettings's form;
// a store whose reports are collected, and the message it gives when it
// cannot keep what was saved.
#pragma once

#include "platform/settingsstore.h"
#include "support/testfiles.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QString>
#include <optional>
#include <vector>

struct SavedText {
    QString section;
    QString key;
    QString text;
};

enum class SavedBy {
    QSettings,
    // The store opened over the file.
    Store,
    // The store opened before the file is put in place: what it writes must
    // start from the file as it is at the write.
    StoreOpenedFirst,
};

// Puts the file at path (none: no file there), saves the texts over it and
// gives the file's bytes then (empty when there is no file), or none when
// the file could not be put in place or read back. The store's report of the values it
// could not keep goes to refused. QSettings keeps what it parsed of a file
// for the process: give each call a path of its own.
inline std::optional<QByteArray> savedFile(const QString& path,
                                           const std::optional<QByteArray>& file,
                                           const std::vector<SavedText>& saves, SavedBy by,
                                           QString* refused = nullptr)
{
    QFile::remove(path);
    std::optional<QtSettingsStore> store;
    if (by == SavedBy::StoreOpenedFirst)
        store.emplace(path);
    if (file && !putFile(path, *file))
        return std::nullopt;
    if (by == SavedBy::QSettings) {
        QSettings settings(path, QSettings::IniFormat);
        for (const SavedText& s : saves)
            settings.setValue(s.section + u'/' + s.key, s.text);
        settings.sync();
    } else {
        if (!store)
            store.emplace(path);
        if (refused)
            store->onCannotKeep([refused](const QString& message) { *refused = message; });
        for (const SavedText& s : saves)
            store->save(s.section, s.key, s.text);
        store->sync();
    }
    QFile written(path);
    if (!written.exists())
        return QByteArray();
    if (!written.open(QIODevice::ReadOnly))
        return std::nullopt;
    return written.readAll();
}

// A store whose reports are collected.
struct ReportedStore {
    explicit ReportedStore(const QString& path) : store(path)
    {
        store.onCannotKeep([this](const QString& message) { reports.push_back(message); });
    }
    // Saves a value of the section "Prefs" and lets the queued write run.
    void saveAndWait(const QString& key, const QString& text)
    {
        store.save(QStringLiteral("Prefs"), key, text);
        QCoreApplication::processEvents();
    }
    QtSettingsStore store;
    std::vector<QString> reports;
};

// What the store reports when the values saved in a run cannot be kept.
inline QString notKept(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not save the settings in ") + path + QStringLiteral("\n\n") +
           reason + QStringLiteral("\n\nThe choices made in this run will not be kept.");
}
