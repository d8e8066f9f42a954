/*
 * Reads and writes text files as Windows-1252 bytes through the regular-file helpers. The check
 * functions tell whether a text survives that encoding; encoding replaces what does not with '?'.
 */
#include "platform/textfile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <csignal>

namespace {
constexpr const char* Codec = "windows-1252";
}

QString decodeWindows1252(const QByteArray& bytes)
{
    QStringDecoder decoder(Codec);
    return decoder.decode(bytes);
}

bool fitsWindows1252(const QString& text)
{
    QStringEncoder encoder(Codec);
    for (QChar c : text) {
        // ASCII characters are one byte each in the code page and need no check.
        if (c.unicode() < 0x80)
            continue;
        encoder.resetState();
        const QByteArray b = encoder.encode(QString(c));
        // Each character is encoded alone and must give exactly one byte without error. 'é'
        // passes; a CJK character fails.
        if (encoder.hasError() || b.size() != 1)
            return false;
    }
    return true;
}

bool fitsFileText(const QString& text)
{
    for (QChar c : text) {
        // Double quotes and control characters, tab and newline included, are refused before the
        // code page check, so 'a"b' fails.
        if (c == u'"' || c.category() == QChar::Other_Control)
            return false;
    }
    return fitsWindows1252(text);
}

QByteArray encodeWindows1252(const QString& text)
{
    QStringEncoder encoder(Codec);
    QByteArray out = encoder.encode(text);
    if (!encoder.hasError())
        return out;
    // Slow path: replace what the code page cannot carry, character by character.
    QString safe;
    safe.reserve(text.size());
    for (QChar c : text)
        safe += (c.unicode() < 0x80 || fitsWindows1252(QString(c))) ? c : QChar(u'?');
    QStringEncoder again(Codec);
    return again.encode(safe);
}

void ignoreFileSizeLimitSignal()
{
    // Ignored, a write past the process's file size limit fails with an error instead of ending
    // the process by the signal's default action.
    std::signal(SIGXFSZ, SIG_IGN);
}

TextFileResult readTextFile(const QString& path, QString& text, qint64 maxBytes)
{
    QByteArray bytes;
    const FileResult r = readRegularFile(path, bytes, maxBytes);
    if (r.ok())
        text = decodeWindows1252(bytes);
    return r;
}

TextFileResult writeTextFile(const QString& path, const QString& text, Durability durability)
{
    // Encoding comes first, so unencodable characters reach the file as '?'.
    return writeRegularFile(path, encodeWindows1252(text), durability);
}
