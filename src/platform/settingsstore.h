// Per-user settings: text values addressed by section and key.
#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored text, or def when the key is missing.
    virtual QString get(const QString& section, const QString& key, const QString& def) const = 0;
    // Stores the text, replacing any earlier value.
    virtual void save(const QString& section, const QString& key, const QString& text) = 0;
};

// A store in memory: for tests and benchmarks.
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

// The user's INI settings file of the application "Brindlecove". The file
// is read once, as a regular file of at most MaxSettingsBytes (a real one
// holds a few hundred). When it cannot be read (something other than a
// regular file in its place, a file too large, one the user may not read),
// the store starts empty, so every value has its default, and keeps what is
// saved in memory for the run: it never replaces that file.
//
// QSettings does all of the INI format, on private copies of the bytes in
// the system's temporary folder, so that the file itself is only ever read
// and written as a regular file: QSettings would open it by its path (and
// wait on a pipe in its place) and report a failed write without the
// system's reason. At start, a copy of the bytes read is parsed and each
// key's text kept; no lock is needed there, as every write replaces the
// file whole. What is saved is written when the program next waits for
// events (or at sync()), once for all the values saved until then, under
// the lock file beside the settings file ("<file>.lock", the one QSettings
// takes), waited for a short while: the file is read again, so that what
// another run wrote since is kept, QSettings sets the saved texts in a new
// copy of it, and the copy's bytes replace the file whole
// (platform/regularfile.h). What would be larger than MaxSettingsBytes is
// not written: the store would not read it back.
class QtSettingsStore : public SettingsStore {
  public:
    static constexpr qint64 MaxSettingsBytes = 1024 * 1024;

    QtSettingsStore();
    // A store over the INI file at path (tests).
    explicit QtSettingsStore(const QString& path);
    // Writes what is not written yet; a failure then is only logged.
    ~QtSettingsStore() override;
    QtSettingsStore(const QtSettingsStore&) = delete;
    QtSettingsStore& operator=(const QtSettingsStore&) = delete;

    QString get(const QString& section, const QString& key, const QString& def) const override;
    void save(const QString& section, const QString& key, const QString& text) override;
    // Writes what was saved since the last write, now. True when nothing
    // saved is left unwritten.
    bool sync();
    // Receives, the first time the values saved in this run cannot be kept,
    // the message that says so: the file, the reason, and that the choices
    // will not be kept. Once per store; later failures are silent.
    void onCannotKeep(std::function<void(const QString& message)> report);

    // The user's settings file: "Brindlecove/Brindlecove.ini" in the user's
    // configuration folder.
    static QString userSettingsPath();

  private:
    // False, with the reason, when the values cannot be written.
    bool write(QString& why);
    void cannotKeep(const QString& reason, bool mayReport);

    QString path_;
    QHash<QString, QString> values_;   // "section/key": read at start, and saved since
    QMap<QString, QString> unwritten_; // saved since the last write
    QString unusable_;                 // why the file is neither read nor written
    std::function<void(const QString&)> report_;
    bool told_ = false; // the failure was logged and reported
    bool writeQueued_ = false;
    QObject queue_; // context of the queued write, which dies with it
};
