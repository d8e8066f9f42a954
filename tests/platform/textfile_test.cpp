/*
 * Round trip of writeTextFile and readTextFile in Windows-1252, with each durability, and the byte
 * limit of the read.
 */
#include "platform/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TextFile, WritesAndReadsBackInWindows1252UpToTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    const QString text = QStringLiteral("caf\u00e9 \u20ac");
    for (const Durability durability : {Durability::Synced, Durability::Unsynced}) {
        ASSERT_TRUE(writeTextFile(path, text, durability).ok());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // é is 0xE9 and € is 0x80 in that code page: six bytes for six characters.
        EXPECT_EQ(f.readAll(), QByteArray("caf\xe9 \x80"));
        QString back;
        EXPECT_TRUE(readTextFile(path, back, 6).ok());
        EXPECT_EQ(back, text);
        back.clear();
        // A limit of 5 is one byte short of the file, so the read fails and leaves the text empty.
        EXPECT_EQ(readTextFile(path, back, 5).status, FileStatus::Failed);
        EXPECT_TRUE(back.isEmpty());
    }
}
