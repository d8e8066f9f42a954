// Whole-file text input and output in Windows-1252, the encoding of the
// program's score, working and tuning files.
#pragma once

#include <QByteArray>
#include <QString>

QString decodeWindows1252(const QByteArray& bytes);
// Characters that Windows-1252 cannot carry are written as '?'.
QByteArray encodeWindows1252(const QString& text);
// True when every character of the text has a Windows-1252 byte.
bool fitsWindows1252(const QString& text);
// True when a file can carry the text between its quotes as typed: no '"',
// no CR, LF or other control character, and every character in
// Windows-1252.
bool fitsFileText(const QString& text);

enum class FileStatus { Ok, CannotOpen, Failed };

struct TextFileResult {
    FileStatus status = FileStatus::Ok;
    QString error; // the system's reason when status is not Ok
    bool ok() const { return status == FileStatus::Ok; }
};

// A write past the process's file-size limit then fails with an error (and
// the writer's message) instead of ending the program with all its unsaved
// work: SIGXFSZ is ignored. Called once by main().
void ignoreFileSizeLimitSignal();

// Reads the whole file and decodes it. Only a regular file is read: a
// folder, a device or a pipe cannot be opened, and nothing waits for a pipe's
// writer. A file of more than maxBytes (when not negative) fails unread.
TextFileResult readTextFile(const QString& path, QString& text, qint64 maxBytes = -1);
// Replaces the file whole with the bytes through a save file: a failed
// write leaves the previous file as it was.
TextFileResult writeBytesFile(const QString& path, const QByteArray& bytes);
// Replaces the file whole through a save file: a failed write leaves the
// previous file as it was.
TextFileResult writeTextFile(const QString& path, const QString& text);
// The same for a file the program can make again from its own data (the
// default tunings) or only keeps as a scratch copy (the working files):
// written beside and renamed into place, but without waiting for the disk,
// which costs up to tens of milliseconds a file.
TextFileResult writeRegenerableTextFile(const QString& path, const QString& text);
