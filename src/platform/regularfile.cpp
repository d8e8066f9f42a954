#include "platform/regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int MaxLinkDepth = 40;
// Tries at a free name for the new file beside the target.
constexpr int MaxNameTries = 100;

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a write at the path lands in: symbolic links followed as far as
// they go. A loop is left at a link, which the later stat reports.
QString followLinks(const QString& path)
{
    QString target = path;
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        const QFileInfo link(target);
        if (!link.isSymLink())
            break;
        target = link.symLinkTarget();
    }
    return target;
}

struct WriteTarget {
    QByteArray name; // the target's path, encoded for the system
    bool exists = false;
    mode_t mode = 0; // the permission bits of an existing target
    QString problem; // why it cannot be written, empty when it can be tried
};

WriteTarget inspectWriteTarget(const QString& path)
{
    WriteTarget t;
    const QString target = followLinks(path);
    t.name = QFile::encodeName(target);
    struct stat info {};
    if (::stat(t.name.constData(), &info) == 0) {
        t.exists = true;
        t.mode = info.st_mode & 07777;
        if (!S_ISREG(info.st_mode))
            t.problem = notRegularFileReason(target);
        else if (::access(t.name.constData(), W_OK) != 0)
            t.problem = errnoText(errno); // the rename would replace a read-only file
    } else if (errno != ENOENT) {
        t.problem = errnoText(errno);
    } else {
        const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
        if (::access(folder.constData(), W_OK) != 0)
            t.problem = errnoText(errno);
    }
    return t;
}

// Opens a new file beside the target under a free name. Made with the mode
// 0666, from which the system takes the user's umask, as for any new file.
int createBeside(const QByteArray& target, QByteArray& name)
{
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < MaxNameTries; ++attempt) {
        name = target + '.';
        for (int i = 0; i < 6; ++i)
            name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const char* data, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC; // a regular file takes no bytes only when it is full
            return false;
        }
        done += n;
    }
    return true;
}
} // namespace

QString notRegularFileReason(const QString& path)
{
    return path + QStringLiteral(": not a regular file");
}

QString whyNotRegularFile(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errnoText(errno);
    return S_ISREG(info.st_mode) ? QString() : notRegularFileReason(path);
}

bool isRegularFileOrMissing(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode);
}

bool removeRegularFile(const QString& path)
{
    return whyNotRegularFile(path).isEmpty() && QFile::remove(path);
}

FileResult readRegularFile(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    // Anything but a regular file is not even opened.
    if (const QString why = whyNotRegularFile(path); !why.isEmpty())
        return {FileStatus::CannotOpen, why};
    // Without blocking, and checked again once open: the path may have
    // changed in between, and opening a pipe waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {FileStatus::CannotOpen, errnoText(errno)};
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {FileStatus::CannotOpen, errnoText(errno)};
    if (!S_ISREG(info.st_mode))
        return {FileStatus::CannotOpen, notRegularFileReason(path)};
    const QString tooLarge = QStringLiteral("The file is larger than %1 bytes").arg(maxBytes);
    if (info.st_size > maxBytes)
        return {FileStatus::Failed, tooLarge};
    // One byte over the limit tells a file that grew since.
    const qint64 limit = maxBytes + 1;
    QByteArray out(std::min<qint64>(info.st_size + 1, limit), Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        if (done == out.size()) {
            if (done == limit)
                break;
            out.resize(std::min(2 * done, limit));
        }
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {FileStatus::Failed, errnoText(errno)};
        if (n == 0)
            break;
        done += n;
    }
    if (done > maxBytes)
        return {FileStatus::Failed, tooLarge};
    out.truncate(done);
    bytes = std::move(out);
    return {};
}

QString whyNotWritableTarget(const QString& path)
{
    return inspectWriteTarget(path).problem;
}

FileResult writeRegularFile(const QString& path, const QByteArray& bytes, Durability durability)
{
    ReplacingFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return file.commit(durability);
}

ReplacingFile::ReplacingFile(const QString& path) : path_(path) {}

ReplacingFile::~ReplacingFile()
{
    removeNewFile();
}

bool ReplacingFile::open(OpenMode mode)
{
    if (isOpen() || !result_.ok())
        return false;
    if (!(mode & WriteOnly) || (mode & ReadOnly)) {
        errno = EINVAL;
        fail(FileStatus::CannotOpen);
        return false;
    }
    const WriteTarget target = inspectWriteTarget(path_);
    if (!target.problem.isEmpty()) {
        result_ = {FileStatus::CannotOpen, target.problem};
        return false;
    }
    target_ = target.name;
    fd_ = createBeside(target_, temporary_);
    if (fd_ < 0) {
        fail(FileStatus::CannotOpen);
        temporary_.clear(); // the name was not made
        return false;
    }
    // The replacement keeps the mode of the file it replaces.
    if (target.exists && ::fchmod(fd_, target.mode) != 0) {
        fail(FileStatus::Failed);
        removeNewFile();
        return false;
    }
    return QIODevice::open(mode | Unbuffered);
}

void ReplacingFile::close()
{
    removeNewFile();
    QIODevice::close();
}

FileResult ReplacingFile::commit(Durability durability)
{
    const auto closeDevice = qScopeGuard([this] { close(); });
    if (fd_ < 0 && result_.ok()) {
        errno = EBADF; // never opened
        fail(FileStatus::CannotOpen);
    }
    if (!result_.ok())
        return result_;
    if (durability == Durability::Synced && ::fdatasync(fd_) != 0)
        return fail(FileStatus::Failed);
    if (::close(std::exchange(fd_, -1)) != 0)
        return fail(FileStatus::Failed);
    // Looked at again: the write and the wait for the disk may have taken
    // long enough for something else to take the target's place.
    if (const QString why = whyNotWritableTarget(path_); !why.isEmpty()) {
        result_ = {FileStatus::Failed, why};
        return result_;
    }
    // rename() puts the new file in place of the old one in one step.
    if (::rename(temporary_.constData(), target_.constData()) != 0)
        return fail(FileStatus::Failed);
    temporary_.clear();
    return result_;
}

qint64 ReplacingFile::readData(char*, qint64)
{
    return -1;
}

qint64 ReplacingFile::writeData(const char* data, qint64 size)
{
    if (fd_ < 0 || !result_.ok())
        return -1;
    if (!writeAll(fd_, data, size)) {
        fail(FileStatus::Failed);
        return -1;
    }
    return size;
}

const FileResult& ReplacingFile::fail(FileStatus status)
{
    if (result_.ok())
        result_ = {status, errnoText(errno)};
    return result_;
}

void ReplacingFile::removeNewFile()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
        temporary_.clear();
    }
}
