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

// Reads the whole file and decodes it.
TextFileResult readTextFile(const QString& path, QString& text);
// Replaces the file whole with the bytes through a save file: a failed
// write leaves the previous file as it was.
TextFileResult writeBytesFile(const QString& path, const QByteArray& bytes);
// Replaces the file whole through a save file: a failed write leaves the
// previous file as it was.
TextFileResult writeTextFile(const QString& path, const QString& text);
