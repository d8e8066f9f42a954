// Per-user settings: text values addressed by section and key.
#pragma once

#include <QHash>
#include <QString>
#include <memory>

class QSettings;

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored text, or def when the key is missing.
    virtual QString get(const QString& section, const QString& key, const QString& def) const = 0;
    // Stores the text, replacing any earlier value.
    virtual void save(const QString& section, const QString& key, const QString& text) = 0;
};

// A store in memory: for tests, and for a run whose settings file cannot be
// used.
class MemorySettingsStore : public SettingsStore {
  public:
    QString get(const QString& section, const QString& key, const QString& def) const override
    {
        return values_.value(section + u'/' + key, def);
    }
    void save(const QString& section, const QString& key, const QString& text) override
    {
        values_.insert(section + u'/' + key, text);
    }

  private:
    QHash<QString, QString> values_;
};

// The user's INI settings file of the application "Brindlecove". When
// something other than a regular file is in its place (a named pipe, a
// device, a folder), it is neither read nor replaced: the store starts
// empty, so every value has its default, and keeps what is saved in memory
// for the run.
class QtSettingsStore : public SettingsStore {
  public:
    QtSettingsStore();
    // A store over the INI file at path (tests).
    explicit QtSettingsStore(const QString& path);
    ~QtSettingsStore() override;
    QString get(const QString& section, const QString& key, const QString& def) const override;
    void save(const QString& section, const QString& key, const QString& text) override;
    void sync();

    // The user's settings file: "Brindlecove/Brindlecove.ini" in the user's
    // configuration folder.
    static QString userSettingsPath();

  private:
    std::unique_ptr<QSettings> settings_;
    MemorySettingsStore memory_; // in place of the file when settings_ is null
};
