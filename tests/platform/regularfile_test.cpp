/*
 * Checks readRegularFile and writeRegularFile against POSIX file system behavior. Reads and writes
 * go through symbolic links to a regular file. They refuse every node from oddNodes without
 * touching it, and they report failures as system reasons built with systemReason. Each write test
 * runs with Synced and Unsynced durability. A write must replace the target whole, keep its mode,
 * leave no stray folder entries and keep the old content when it fails.
 */
#include "platform/regularfile.h"
#include "platform/textfile.h"
#include "support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each write test runs once with each of these values.
constexpr Durability BothDurabilities[] = {Durability::Synced, Durability::Unsynced};

// Sets the process's umask while it lives.
class Umask {
  public:
    // ::umask returns the previous mask, which the destructor puts back. Copying is deleted so the
    // restore happens exactly once.
    explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
    ~Umask() { ::umask(saved_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

  private:
    mode_t saved_;
};

} // namespace

TEST(RegularFile, ReadsOnlyARegularFileOfAtMostTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ten"));
    ASSERT_TRUE(putFile(path, "0123456789"));
    QByteArray bytes;
    // A file of exactly the limit is read, and so is a file reached through a symbolic link.
    EXPECT_TRUE(readRegularFile(path, bytes, 10).ok());
    EXPECT_EQ(bytes, "0123456789");
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(path, link));
    bytes.clear();
    EXPECT_TRUE(readRegularFile(link, bytes, 10).ok());
    EXPECT_EQ(bytes, "0123456789");

    bytes = "kept";
    const FileResult over = readRegularFile(path, bytes, 9);
    EXPECT_EQ(over.status, FileStatus::Failed);
    EXPECT_EQ(over.error, QStringLiteral("The file is larger than 9 bytes"));
    // A file over the limit fails and leaves the caller's buffer as it was.
    EXPECT_EQ(bytes, "kept");

    const QString loop = dir.filePath(QStringLiteral("loop"));
    // A link to itself makes the open fail with ELOOP.
    ASSERT_TRUE(QFile::link(loop, loop));
    const struct {
        QString path;
        QString reason;
    } missing[] = {{dir.filePath(QStringLiteral("missing")), systemReason(ENOENT)},
                   {loop, systemReason(ELOOP)}};
    for (const auto& c : missing) {
        const FileResult r = readRegularFile(c.path, bytes, 10);
        EXPECT_EQ(r.status, FileStatus::CannotOpen);
        EXPECT_EQ(r.error, c.reason);
    }
}

TEST(RegularFile, NoReadOpensOrWaitsForWhatIsNoRegularFile)
{
    for (const OddNode& node : oddNodes()) {
        SCOPED_TRACE(node.name);
        const NodeInFolder odd(node.kind, QStringLiteral("odd"));
        ASSERT_TRUE(odd.made);
        QByteArray bytes = "kept";
        // bytes starts as "kept" so the test can see that the refused read did not touch it.
        const FileResult r = readRegularFile(odd.path, bytes, 1024);
        EXPECT_EQ(r.status, FileStatus::CannotOpen);
        // The read and both query functions must give the same reason for each node.
        EXPECT_EQ(r.error, notRegularFileReason(odd.path));
        EXPECT_EQ(whyNotRegularFile(odd.path), notRegularFileReason(odd.path));
        EXPECT_FALSE(isRegularFileOrMissing(odd.path));
        EXPECT_EQ(bytes, "kept");
        EXPECT_TRUE(odd.intact());
    }
}

TEST(RegularFile, NoWriteReplacesWhatIsNoRegularFile)
{
    for (const OddNode& node : oddNodes()) {
        for (const Durability durability : BothDurabilities) {
            SCOPED_TRACE(node.name);
            const NodeInFolder odd(node.kind, QStringLiteral("odd"));
            ASSERT_TRUE(odd.made);
            const QStringList before = folderEntries(odd.dir.path());
            // The reason is built from odd.target while the write goes to odd.path, and
            // whyNotWritableTarget must agree with it.
            const QString reason = notRegularFileReason(odd.target);
            EXPECT_EQ(whyNotWritableTarget(odd.path), reason);
            const FileResult r = writeRegularFile(odd.path, "new", durability);
            EXPECT_EQ(r.status, FileStatus::CannotOpen);
            EXPECT_EQ(r.error, reason);
            EXPECT_TRUE(odd.intact());
            // The folder listing must not change, so a refused write leaves no new entry behind.
            EXPECT_EQ(folderEntries(odd.dir.path()), before);
        }
    }
}

TEST(RegularFile, AWriteReplacesTheTargetOfALinkWholeAndKeepsItsMode)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(putFile(target, "old and longer"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0604), 0);
    for (const Durability durability : BothDurabilities) {
        // "new" is shorter than "old and longer", so the exact content check shows the target was
        // replaced whole, not overwritten in place.
        ASSERT_TRUE(writeRegularFile(link, "new", durability).ok());
        EXPECT_EQ(nodeType(link), S_IFLNK);
        EXPECT_EQ(fileBytes(target), "new");
        EXPECT_EQ(permissions(target), 0604u);
    }
    // Only the link and the target remain after both writes.
    EXPECT_EQ(folderEntries(dir.path()),
              (QStringList{QStringLiteral("link"), QStringLiteral("target")}));
}

TEST(RegularFile, ANewFileGetsTheModeOfAnyNewFileUnderTheUmask)
{
    for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
        for (const Durability durability : BothDurabilities) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("new"));
            {
                const Umask umask(mask);
                ASSERT_TRUE(writeRegularFile(path, "x", durability).ok());
            }
            // For example, mask 027 gives 0666 & ~027 = 0640.
            EXPECT_EQ(permissions(path), 0666u & ~mask) << std::oct << mask;
        }
    }
}

TEST(RegularFile, AFailedWriteGivesTheSystemsReasonAndKeepsTheOldFile)
{
    // The write goes past the file size limit, so the signal the system sends for that is ignored.
    // The write then fails with EFBIG and the test process keeps running.
    ignoreFileSizeLimitSignal();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old"));
    ASSERT_TRUE(putFile(path, "old"));
    const QByteArray large(64 * 1024, 'x');
    for (const Durability durability : BothDurabilities) {
        FileResult r;
        {
            const FileSizeLimit limit(16 * 1024);
            ASSERT_TRUE(limit.set());
            r = writeRegularFile(path, large, durability);
        }
        // A 64 KiB write under a 16 KiB limit must fail with EFBIG, keep "old" and leave only that
        // file in the folder.
        EXPECT_EQ(r.status, FileStatus::Failed);
        EXPECT_EQ(r.error, systemReason(EFBIG));
        EXPECT_EQ(fileBytes(path), "old");
        EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("old")});
    }

    const QString loop = dir.filePath(QStringLiteral("loop"));
    ASSERT_TRUE(QFile::link(loop, loop));
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/file"));
    for (const auto& [target, reason] :
         {std::pair{missing, systemReason(ENOENT)}, std::pair{loop, systemReason(ELOOP)}}) {
        // A missing folder and a link loop both fail at the open, with ENOENT and ELOOP.
        const FileResult r = writeRegularFile(target, "new", Durability::Synced);
        EXPECT_EQ(r.status, FileStatus::CannotOpen);
        EXPECT_EQ(r.error, reason);
    }
    // Only a user other than root is refused a file without write permission.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        const FileResult r = writeRegularFile(path, "new", Durability::Synced);
        // The 0444 mode refuses the write with EACCES, and the old content stays.
        EXPECT_EQ(r.error, systemReason(EACCES));
        EXPECT_EQ(fileBytes(path), "old");
    }
}
