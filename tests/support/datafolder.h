// The per-user data folder pointed at a temporary folder of the test's own
// while the object lives, for the working files a test looks at or damages.
#pragma once

#include "editor/workingfiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// pointAtFile() makes the data folder a regular file, so that no working
// file can be written or read there.
class DataFolder {
  public:
    DataFolder() : previous_(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", home_.path().toLocal8Bit());
    }
    ~DataFolder() { qputenv("XDG_DATA_HOME", previous_); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    QString path(const QString& name) const { return workingFilePath(name); }
    void pointAtFile()
    {
        const QString org = home_.path() + QStringLiteral("/Brindlecove");
        QDir().mkpath(org);
        QFile file(org + QStringLiteral("/Brindlecove"));
        file.open(QIODevice::WriteOnly);
        file.write("not a folder");
    }
    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

  private:
    QTemporaryDir home_;
    QByteArray previous_;
};
