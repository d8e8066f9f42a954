// What tests make and look at in their own temporary folders: the bytes of
// a file; what is no regular file (a folder, a named pipe, a socket, a
// symbolic link to a pipe and, when the test runs as root, a character
// device); the user's configuration folder and the process's file-size
// limit changed for a while.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// The whole file, or "<missing>" when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The permission bits of the file, links followed.
inline mode_t permissions(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// What a folder holds, hidden and special files included, by name.
inline QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// Makes or replaces the file with the bytes; false when it cannot.
inline bool putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

enum class NodeKind { Folder, Pipe, Socket, LinkToPipe, Device };

struct OddNode {
    const char* name;
    NodeKind kind;
};

// The pipe that a LinkToPipe at the path points to.
inline QString linkedPipe(const QString& path)
{
    return path + QStringLiteral(".pipe");
}

// Makes the node at the path; false when it could not be made.
inline bool makeNode(NodeKind kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case NodeKind::Folder:
        return QDir().mkdir(path);
    case NodeKind::Pipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case NodeKind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), name.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound =
            fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    case NodeKind::LinkToPipe:
        return makeNode(NodeKind::Pipe, linkedPipe(path)) &&
               ::symlink(QFile::encodeName(linkedPipe(path)).constData(), name.constData()) == 0;
    case NodeKind::Device:
        // The numbers of the null device, as a node of the test's own.
        return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    }
    return false;
}

// Every kind this process can make: a device only as root.
inline std::vector<OddNode> oddNodes()
{
    std::vector<OddNode> nodes{{"folder", NodeKind::Folder},
                               {"named pipe", NodeKind::Pipe},
                               {"socket", NodeKind::Socket},
                               {"link to a pipe", NodeKind::LinkToPipe}};
    if (::geteuid() == 0)
        nodes.push_back({"character device", NodeKind::Device});
    return nodes;
}

// The type bits of what is at the path itself, a link not followed; 0 for
// nothing.
inline mode_t nodeType(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// The type a node of the kind has at its path, and at the pipe of a link.
inline bool nodeIsIntact(NodeKind kind, const QString& path)
{
    switch (kind) {
    case NodeKind::Folder:
        return nodeType(path) == S_IFDIR;
    case NodeKind::Pipe:
        return nodeType(path) == S_IFIFO;
    case NodeKind::Socket:
        return nodeType(path) == S_IFSOCK;
    case NodeKind::LinkToPipe:
        return nodeType(path) == S_IFLNK && nodeType(linkedPipe(path)) == S_IFIFO;
    case NodeKind::Device:
        return nodeType(path) == S_IFCHR;
    }
    return false;
}

// The path whose name a refused write gives: a link's target.
inline QString nodeTarget(NodeKind kind, const QString& path)
{
    return kind == NodeKind::LinkToPipe ? linkedPipe(path) : path;
}

// A node of one kind, made under a name in a temporary folder of its own.
struct NodeInFolder {
    NodeInFolder(NodeKind kind, const QString& name)
        : kind(kind), path(dir.filePath(name)), target(nodeTarget(kind, path)),
          made(makeNode(kind, path))
    {
    }
    bool intact() const { return nodeIsIntact(kind, path); }

    QTemporaryDir dir;
    NodeKind kind;
    QString path;
    QString target; // where a write through the path lands: a link's pipe
    bool made;
};

// The user's configuration folder pointed at a temporary folder of the
// test's own while the object lives.
class ConfigFolder {
  public:
    ConfigFolder() : previous_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit());
    }
    ~ConfigFolder() { qputenv("XDG_CONFIG_HOME", previous_); }
    ConfigFolder(const ConfigFolder&) = delete;
    ConfigFolder& operator=(const ConfigFolder&) = delete;

  private:
    QTemporaryDir home_;
    QByteArray previous_;
};

// Lowers the process's file-size limit while it lives. A write past it then
// fails with EFBIG, as long as SIGXFSZ is ignored (ignoreFileSizeLimitSignal).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return set_; }

  private:
    rlimit saved_{};
    bool set_ = false;
};

// The system's text for an error number, as the program reports it.
inline QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
