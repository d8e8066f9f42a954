#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(TextFile, ReadsRegularFilesUpToTheLimitAndNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ten.txt"));
    ASSERT_TRUE(writeTextFile(path, QStringLiteral("0123456789")).ok());
    QString text;
    EXPECT_TRUE(readTextFile(path, text, 10).ok());
    EXPECT_EQ(text, QStringLiteral("0123456789"));
    text.clear();
    const TextFileResult over = readTextFile(path, text, 9);
    EXPECT_EQ(over.status, FileStatus::Failed);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(readTextFile(path, text).ok());

    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& odd :
         {dir.path(), pipe, QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("missing"))})
        EXPECT_EQ(readTextFile(odd, text).status, FileStatus::CannotOpen) << odd.toStdString();
}

TEST(TextFile, ARegenerableFileReplacesTheOldOneAndLeavesNothingBeside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Strings6.tun"));
    ASSERT_TRUE(writeTextFile(path, QStringLiteral("old")).ok());
    ASSERT_TRUE(writeRegenerableTextFile(path, QStringLiteral("new \u00e9")).ok());
    QString text;
    ASSERT_TRUE(readTextFile(path, text).ok());
    EXPECT_EQ(text, QStringLiteral("new \u00e9"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Strings6.tun")});

    const TextFileResult r =
        writeRegenerableTextFile(dir.filePath(QStringLiteral("no/such/folder/x.tun")), "x");
    EXPECT_EQ(r.status, FileStatus::CannotOpen);
    EXPECT_FALSE(r.error.isEmpty());
}
