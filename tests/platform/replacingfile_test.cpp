// A file written piece by piece takes its target's place only at a commit
// after every write went through; only a regular file is removed.
#include "platform/regularfile.h"
#include "platform/textfile.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ReplacingFile, TakesThePlaceOfTheTargetOnlyWhenCommittedWhole)
{
    ignoreFileSizeLimitSignal();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target"));
    ASSERT_TRUE(putFile(path, "old"));

    {
        // Closed, or gone, without a commit: abandoned.
        ReplacingFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write("new"), 3);
        EXPECT_EQ(folderEntries(dir.path()).size(), 2);
    }
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("target")});

    {
        // The first failed write is kept; later ones fail too.
        ReplacingFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        {
            const FileSizeLimit limit(1024);
            ASSERT_TRUE(limit.set());
            EXPECT_EQ(file.write(QByteArray(2048, 'x')), -1);
        }
        EXPECT_EQ(file.write("more"), -1);
        const FileResult r = file.commit(Durability::Synced);
        EXPECT_EQ(r.status, FileStatus::Failed);
        EXPECT_EQ(r.error, systemReason(EFBIG));
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("target")});

    ReplacingFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write("new "), 4);
    EXPECT_EQ(file.write("text"), 4);
    EXPECT_TRUE(file.commit(Durability::Unsynced).ok());
    EXPECT_EQ(fileBytes(path), "new text");
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("target")});
}

TEST(RegularFile, OnlyARegularFileIsRemoved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(putFile(path, "kept"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_TRUE(removeRegularFile(link)); // the link goes, not the file
    EXPECT_EQ(fileBytes(path), "kept");
    EXPECT_TRUE(removeRegularFile(path));
    EXPECT_TRUE(folderEntries(dir.path()).isEmpty());
    EXPECT_FALSE(removeRegularFile(path));

    for (const OddNode& node : oddNodes()) {
        SCOPED_TRACE(node.name);
        const NodeInFolder odd(node.kind, QStringLiteral("odd"));
        ASSERT_TRUE(odd.made);
        EXPECT_FALSE(removeRegularFile(odd.path));
        EXPECT_TRUE(odd.intact());
    }
}
