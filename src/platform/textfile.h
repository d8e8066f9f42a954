// Whole-file text input and output in Windows-1252, the encoding of the
// program's score, working and tuning files.
#pragma once

#include "platform/regularfile.h"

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

// The result of a text file's read or write.
using TextFileResult = FileResult;

// A write past the process's file-size limit then fails with an error (and
// the writer's message) instead of ending the program with all its unsaved
// work: SIGXFSZ is ignored. Called once by main().
void ignoreFileSizeLimitSignal();

// Reads the whole file and decodes it: only a regular file of at most
// maxBytes, opened without blocking (readRegularFile).
TextFileResult readTextFile(const QString& path, QString& text, qint64 maxBytes);
// Replaces the file whole with the encoded text (writeRegularFile): a failed
// write leaves the previous file as it was.
TextFileResult writeTextFile(const QString& path, const QString& text, Durability durability);
