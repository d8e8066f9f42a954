// The lock beside the settings file, between real processes: two runs that
// save at the same time lose nothing of each other's; a lock that another
// program holds stops a write after a short wait, and one that a program
// left as it ended does not.
#include "platform/settingsstore.h"
#include "support/settingswrites.h"
#include "support/testfiles.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString Prefs = QStringLiteral("Prefs");
const QString FontSize = QStringLiteral("FontSize");
constexpr int ProcessWaitMs = 120'000;

// Another run: the helper program (settingsprocess.cpp), started.
void startRun(QProcess& run, const QStringList& arguments)
{
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral(STRUMVALE_SETTINGS_PROCESS), arguments);
}

// True when the run ended by itself, with success.
bool endedWell(QProcess& run)
{
    return run.waitForFinished(ProcessWaitMs) && run.exitStatus() == QProcess::NormalExit &&
           run.exitCode() == 0;
}
} // namespace

TEST(SettingsLock, TwoRunsSavingAtTheSameTimeLoseNothing)
{
    constexpr int Rounds = 200;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brindlecove.ini"));
    const QString sections[] = {QStringLiteral("First"), QStringLiteral("Second")};
    QProcess runs[2];
    for (int i = 0; i < 2; ++i)
        startRun(runs[i], {QStringLiteral("save"), path, sections[i], QString::number(Rounds)});
    for (QProcess& run : runs)
        ASSERT_TRUE(endedWell(run));
    const QtSettingsStore store(path);
    int missing = 0;
    for (const QString& section : sections) {
        for (int n = 0; n < Rounds; ++n)
            missing +=
                store.get(section, QStringLiteral("k%1").arg(n), QString()) != QString::number(n);
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("Brindlecove.ini")});
}

TEST(SettingsLock, ALockHeldByAnotherProgramStopsTheWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brindlecove.ini"));
    const QString lockFile = path + QStringLiteral(".lock");
    const QByteArray before = "[Prefs]\nFontSize=10\n";
    ASSERT_TRUE(putFile(path, before));
    QProcess holder;
    startRun(holder, {QStringLiteral("hold"), lockFile});
    ASSERT_TRUE(holder.waitForReadyRead(ProcessWaitMs));
    ASSERT_EQ(holder.readLine(), "locked\n");

    ReportedStore s(path);
    s.store.save(Prefs, FontSize, QStringLiteral(" 12"));
    EXPECT_FALSE(s.store.sync());
    EXPECT_EQ(
        s.reports,
        std::vector<QString>{notKept(
            path,
            QStringLiteral("The settings file is locked by another program (%1).").arg(lockFile))});
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(s.store.get(Prefs, FontSize, QString()), " 12");

    // Once the lock is let go, what was saved is written.
    holder.closeWriteChannel();
    ASSERT_TRUE(endedWell(holder));
    EXPECT_TRUE(s.store.sync());
    EXPECT_EQ(QtSettingsStore(path).get(Prefs, FontSize, QString()), " 12");
}

TEST(SettingsLock, ALockLeftByAProgramThatEndedIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brindlecove.ini"));
    const QString lockFile = path + QStringLiteral(".lock");
    QProcess left;
    startRun(left, {QStringLiteral("abandon"), lockFile});
    ASSERT_TRUE(endedWell(left));
    ASSERT_TRUE(QFileInfo::exists(lockFile));

    ReportedStore s(path);
    s.store.save(Prefs, FontSize, QStringLiteral(" 12"));
    EXPECT_TRUE(s.store.sync());
    EXPECT_TRUE(s.reports.empty());
    EXPECT_EQ(QtSettingsStore(path).get(Prefs, FontSize, QString()), " 12");
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("Brindlecove.ini")});
}
