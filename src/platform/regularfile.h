// Whole files read and written only when they are regular files. A named
// pipe, a device, a socket or a folder is never opened by these routines,
// never replaced and never waited on: a pipe would keep the program waiting
// for its other end, a device may act on an open, and a rename over either
// would put a plain file in its place.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

enum class FileStatus { Ok, CannotOpen, Failed };

struct FileResult {
    FileStatus status = FileStatus::Ok;
    QString error; // the system's reason when status is not Ok
    bool ok() const { return status == FileStatus::Ok; }
};

// The reason given for anything that is not a regular file.
QString notRegularFileReason(const QString& path);

// Empty when the path names a regular file (through any symbolic links);
// otherwise why not: notRegularFileReason, or the system's reason when there
// is nothing there or it cannot be looked at. Nothing is opened.
QString whyNotRegularFile(const QString& path);

// True when the path names a regular file or nothing at all (a dangling
// symbolic link included): a file there may be read, or made.
bool isRegularFileOrMissing(const QString& path);

// Deletes the name when it stands for a regular file (a symbolic link to
// one loses the link, not the file); a pipe, a device, a socket or a folder
// in its place is left as it is. True when the name was deleted.
bool removeRegularFile(const QString& path);

// Reads the whole regular file, opened without blocking. A file of more
// than maxBytes fails unread (CannotOpen is for what cannot be opened or is
// no regular file, Failed for a file too large or a failed read); bytes is
// changed only on success.
FileResult readRegularFile(const QString& path, QByteArray& bytes, qint64 maxBytes);

// Why a file cannot be written at the path, or empty when it can be tried.
// A symbolic link is followed to its target. The target must be a regular
// file that the user may write, or missing in a folder that exists;
// otherwise the reason is notRegularFileReason(target) or the system's.
QString whyNotWritableTarget(const QString& path);

enum class Durability {
    // Waits until the disk holds the new file before it replaces the old
    // one: the user's own files.
    Synced,
    // Does not wait (tens of milliseconds a file): files the program can
    // make again or only keeps as scratch copies.
    Unsynced,
};

// Replaces the file whole: the bytes go to a new file beside the target,
// which is then renamed over it, so a failed write leaves the previous file
// as it was. A symbolic link is followed to its target; a target that is no
// regular file is left untouched and the write fails. A new file gets the
// mode 0666 less the user's umask, a replaced one keeps its mode. Every
// failure carries the system's reason.
FileResult writeRegularFile(const QString& path, const QByteArray& bytes, Durability durability);

// The same replacement for a file written piece by piece, as a device that
// Qt's writers (the PDF writer) write into: open() makes the new file beside
// the target, commit() renames it over the target once every write went
// through. Until then, and after any failure, the target is as it was; the
// new file is removed when the device is closed or destroyed without a
// commit. The first failed write is kept, and every later write fails. It
// cannot be read or sought.
class ReplacingFile : public QIODevice {
  public:
    explicit ReplacingFile(const QString& path);
    ~ReplacingFile() override;

    // WriteOnly only. False when the target cannot be written, with
    // result() saying why.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // Abandons what was written.
    void close() override;
    // Puts the new file in place of the target: Ok, or the first failure
    // (of open(), a write, or the commit itself), the target then untouched.
    // The device is closed either way.
    FileResult commit(Durability durability);
    // Ok while every step went through, else the first failure.
    const FileResult& result() const { return result_; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    // Records the failure of errno (when none came first) and gives it.
    const FileResult& fail(FileStatus status);
    void removeNewFile();

    QString path_;
    QByteArray target_;    // the target's path, links followed, encoded for the system
    QByteArray temporary_; // the new file beside it
    int fd_ = -1;
    FileResult result_;
};
