#include "platform/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void ignoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

TextFileResult readTextFile(const QString& path, QString& text, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    const QString notAFile = QStringLiteral("Not a regular file");
    struct stat info {};
    // Anything but a regular file is not even opened (a device may act on an open).
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return {FileStatus::CannotOpen, notAFile};
    // Without blocking, and checked again once open: the path may have
    // changed in between, and opening a pipe waits for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {FileStatus::CannotOpen, QString::fromLocal8Bit(std::strerror(errno))};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {FileStatus::CannotOpen, file.errorString()};
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return {FileStatus::CannotOpen, notAFile};
    const QString tooLarge = QStringLiteral("The file is larger than %1 bytes").arg(maxBytes);
    if (maxBytes >= 0 && info.st_size > maxBytes)
        return {FileStatus::Failed, tooLarge};
    // One byte over the limit tells a file that grew since.
    const QByteArray bytes = maxBytes >= 0 ? file.read(maxBytes + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {FileStatus::Failed, file.errorString()};
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        return {FileStatus::Failed, tooLarge};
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

TextFileResult writeRegenerableTextFile(const QString& path, const QString& text)
{
    const QByteArray bytes = encodeWindows1252(text);
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return {FileStatus::CannotOpen, file.errorString()};
    if (file.write(bytes) != bytes.size() || !file.flush())
        return {FileStatus::Failed, file.errorString()};
    file.close();
    // rename() replaces the old file in one step (QFile::rename would refuse).
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        return {FileStatus::Failed, QString::fromLocal8Bit(std::strerror(errno))};
    file.setAutoRemove(false);
    return {};
}
