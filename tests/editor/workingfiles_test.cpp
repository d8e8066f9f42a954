// The working files are removed only when they are regular files: whatever
// else has taken a working file's name is left where it is.
#include "commandsfixture.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

TEST(WorkingFiles, OnlyARegularFileIsRemoved)
{
    for (const QString& name : {TempSavName, TempDatName, CopyBuffName}) {
        SCOPED_TRACE(name.toStdString());
        const DataFolder data;
        ASSERT_FALSE(writeWorkingFile(name, {}).has_value());
        removeWorkingFile(name);
        EXPECT_EQ(nodeType(data.path(name)), 0u);
        for (const OddNode& node : oddNodes()) {
            SCOPED_TRACE(node.name);
            const QString path = data.path(name);
            ASSERT_TRUE(makeNode(node.kind, path));
            removeWorkingFile(name);
            EXPECT_TRUE(nodeIsIntact(node.kind, path));
            ASSERT_TRUE(node.kind == NodeKind::Folder ? QDir(path).removeRecursively()
                                                      : QFile::remove(path));
        }
    }
}

TEST(WorkingFiles, APipeInPlaceOfTempSavOutlivesOkAndCancel)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CommandsFixture f;
        f.load(QStringLiteral("|1 1 2 |2 3 4 |3 5 6 |4 7"));
        f.edit(2);
        const auto before = f.doc->Score;
        f.cmd.mnuInsMeas_Click();
        ASSERT_EQ(f.st.EntryMode, EntryInsertPending);
        // Something puts a pipe where the parked tail's file was.
        const QString path = f.data.path(TempSavName);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(makeNode(NodeKind::Pipe, path));
        if (ok)
            f.ed.cmdNext_Click();
        else
            f.ed.cmdPrevious_Click();
        EXPECT_EQ(nodeType(path), mode_t{S_IFIFO});
        EXPECT_EQ(f.st.EntryMode, EntryNotes);
        EXPECT_TRUE(f.doc->Score == before); // nothing typed: the score as it was
        EXPECT_TRUE(f.messages().empty());
        EXPECT_EQ(f.violation(), "");
    }
}
