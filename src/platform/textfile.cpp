#include "platform/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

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
        if (c.unicode() < 0x80)
            continue;
        encoder.resetState();
        const QByteArray b = encoder.encode(QString(c));
        if (encoder.hasError() || b.size() != 1)
            return false;
    }
    return true;
}

bool fitsFileText(const QString& text)
{
    for (QChar c : text) {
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

TextFileResult readTextFile(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {FileStatus::CannotOpen, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {FileStatus::Failed, file.errorString()};
    text = decodeWindows1252(bytes);
    return {};
}

TextFileResult writeBytesFile(const QString& path, const QByteArray& bytes)
{
    // Unbuffered: a buffered write that falls short (a full disk) is only
    // seen by the flush inside commit(), which can still report success and
    // put the cut-off file in place of the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {FileStatus::CannotOpen, file.errorString()};
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return {FileStatus::Failed, reason};
        }
        done += n;
    }
    if (!file.commit())
        return {FileStatus::Failed, file.errorString()};
    return {};
}

TextFileResult writeTextFile(const QString& path, const QString& text)
{
    return writeBytesFile(path, encodeWindows1252(text));
}
