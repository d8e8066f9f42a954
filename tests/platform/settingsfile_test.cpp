// The settings file: written whole once for a burst of saves, merged with
// what another run wrote, read back as QSettings reads it; a file that
// cannot be written or read is reported once, and one that was not read is
// never replaced.
#include "platform/settingsstore.h"
#include "platform/textfile.h"
#include "support/settingswrites.h"
#include "support/testfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {
const QString Prefs = QStringLiteral("Prefs");
} // namespace

TEST(SettingsFile, TextsReadBackAsTheyWereSaved)
{
    const QString texts[] = {
        QStringLiteral(" 10"),
        QStringLiteral("1,25"),
        QStringLiteral("a;b=c"),
        QStringLiteral("@at"),
        QStringLiteral("@@two"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("back\\slash"),
        QStringLiteral("tab\tand\nline"),
        QStringLiteral("\x01"
                       "Fa"),
        QStringLiteral("Ünïcødé ♪ 🎵"),
        QString(),
        QStringLiteral("[x] #y ;z"),
        QStringLiteral("trailing "),
        QStringLiteral("True"),
        QStringLiteral("%41"),
    };
    const QString keys[] = {QStringLiteral("Prefs/FontSize"), QStringLiteral("Odd section/a key/b"),
                            QStringLiteral("General/key")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brindlecove.ini"));
    int reads = 0;
    for (const QString& key : keys) {
        for (const QString& text : texts) {
            SCOPED_TRACE((key + u'=' + text).toStdString());
            {
                QtSettingsStore store(path);
                const qsizetype slash = key.indexOf(u'/');
                store.save(key.left(slash), key.mid(slash + 1), text);
                store.sync();
            }
            // A name QSettings has not read before: it keeps what it parsed
            // for the process and misses a rewrite of the same size and time.
            const QString copy = dir.filePath(QStringLiteral("read%1.ini").arg(++reads));
            ASSERT_TRUE(QFile::copy(path, copy));
            const QSettings reader(copy, QSettings::IniFormat);
            EXPECT_EQ(reader.status(), QSettings::NoError);
            EXPECT_EQ(reader.value(key).toString(), text);
            const QtSettingsStore again(path);
            const qsizetype slash = key.indexOf(u'/');
            EXPECT_EQ(again.get(key.left(slash), key.mid(slash + 1), QStringLiteral("<missing>")),
                      text);
        }
    }
}

TEST(SettingsFile, AWriteKeepsWhatAnotherRunWroteAndWritesOnceForManySaves)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brindlecove.ini"));
    ASSERT_TRUE(putFile(path, "[General]\ntop=1\n\n[Guitar]\nTempo=90\n"));
    QtSettingsStore first(path);
    {
        QtSettingsStore other(path);
        other.save(QStringLiteral("Bass"), QStringLiteral("Tempo"), QStringLiteral("80"));
        other.sync();
    }
    first.save(Prefs, QStringLiteral("FontSize"), QStringLiteral(" 12"));
    first.save(Prefs, QStringLiteral("FontName"), QStringLiteral("Arial"));
    EXPECT_TRUE(fileBytes(path).contains("Bass")); // written by the other run alone
    EXPECT_FALSE(fileBytes(path).contains("FontSize"));
    // The saves are written together once the program waits for events.
    QCoreApplication::processEvents();
    const QSettings reader(path, QSettings::IniFormat);
    EXPECT_EQ(reader.value(QStringLiteral("top")).toString(), "1");
    EXPECT_EQ(reader.value(QStringLiteral("Guitar/Tempo")).toString(), "90");
    EXPECT_EQ(reader.value(QStringLiteral("Bass/Tempo")).toString(), "80");
    EXPECT_EQ(reader.value(QStringLiteral("Prefs/FontSize")).toString(), " 12");
    EXPECT_EQ(reader.value(QStringLiteral("Prefs/FontName")).toString(), "Arial");
}

TEST(SettingsFile, AFailedWriteIsReportedOnceWithItsReason)
{
    ignoreFileSizeLimitSignal();
    QTemporaryDir dir;
    const QString inFile = dir.filePath(QStringLiteral("plain/Brindlecove/Brindlecove.ini"));
    ASSERT_TRUE(putFile(dir.filePath(QStringLiteral("plain")), "a file, not a folder"));
    // Under a file-size limit of the file's own size, one of 20 bytes leaves
    // no room for the lock file; one of 400 leaves room for the lock file
    // and the working copy, but not for what QSettings writes into the copy.
    const QByteArray small = "[Prefs]\nFontSize=10\n";
    const QByteArray padded = small + "Padding=" + QByteArray(371, 'x') + '\n';
    const QString limited = dir.filePath(QStringLiteral("limited.ini"));
    const QString limitedPadded = dir.filePath(QStringLiteral("padded.ini"));
    ASSERT_TRUE(putFile(limited, small));
    ASSERT_TRUE(putFile(limitedPadded, padded));
    struct Case {
        const char* name;
        QString path;
        QString reason;
        qint64 sizeLimit; // 0: none
    };
    std::vector<Case> cases{
        {"folder through a file", inFile, systemReason(ENOTDIR), 0},
        {"lock file past the file-size limit", limited,
         QStringLiteral("The lock file %1.lock could not be made.").arg(limited), small.size()},
        {"past the file-size limit", limitedPadded,
         QStringLiteral("The settings could not be written through a working copy in ") +
             QDir::tempPath() + QStringLiteral(": ") + systemReason(EFBIG),
         padded.size()}};
    // Only a user other than root is refused a read-only file or folder, or
    // the read of a file of mode 000 (which is then never replaced).
    if (::geteuid() != 0) {
        const QString readOnly = dir.filePath(QStringLiteral("readonly.ini"));
        ASSERT_TRUE(putFile(readOnly, small));
        ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
        const QString lockedFolder = dir.filePath(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkpath(lockedFolder));
        ASSERT_EQ(::chmod(QFile::encodeName(lockedFolder).constData(), 0555), 0);
        const QString unreadable = dir.filePath(QStringLiteral("unreadable.ini"));
        ASSERT_TRUE(putFile(unreadable, small));
        ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0), 0);
        cases.push_back({"read-only file", readOnly, systemReason(EACCES), 0});
        cases.push_back({"file of mode 000", unreadable, systemReason(EACCES), 0});
        cases.push_back(
            {"read-only folder", lockedFolder + QStringLiteral("/a.ini"), systemReason(EACCES), 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = fileBytes(c.path);
        {
            ReportedStore s(c.path);
            EXPECT_EQ(s.store.get(Prefs, QStringLiteral("FontSize"), QStringLiteral("x")),
                      before.contains("FontSize") ? "10" : "x");
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) {
                limit.emplace(c.sizeLimit);
                ASSERT_TRUE(limit->set());
            }
            s.saveAndWait(QStringLiteral("FontSize"), QStringLiteral(" 12"));
            s.saveAndWait(QStringLiteral("FontName"), QStringLiteral("Arial"));
            s.store.sync();
            EXPECT_EQ(s.reports, std::vector<QString>{notKept(c.path, c.reason)});
            // The run goes on with what was saved.
            EXPECT_EQ(s.store.get(Prefs, QStringLiteral("FontSize"), QString()), " 12");
            EXPECT_EQ(fileBytes(c.path), before);
        }
        // Past the limit, the write at the end succeeds: the store tries again.
        if (c.sizeLimit) {
            EXPECT_EQ(QtSettingsStore(c.path).get(Prefs, QStringLiteral("FontSize"), QString()),
                      " 12");
        } else {
            EXPECT_EQ(fileBytes(c.path), before);
        }
    }
}

TEST(SettingsFile, AFileThatIsNotReadIsNeverReplaced)
{
    QTemporaryDir dir;
    // Valid settings, padded past the limit with comment lines.
    const QByteArray settings = "[Prefs]\nFontSize=14\n";
    const QByteArray padded =
        settings + QByteArray(QtSettingsStore::MaxSettingsBytes + 1 - settings.size() - 1, ';') +
        '\n';
    ASSERT_EQ(padded.size(), 1024 * 1024 + 1);
    const QString large = dir.filePath(QStringLiteral("large.ini"));
    ASSERT_TRUE(putFile(large, padded));
    const QString pipe = dir.filePath(QStringLiteral("pipe.ini"));
    ASSERT_TRUE(makeNode(NodeKind::Pipe, pipe));
    const struct {
        const char* name;
        QString path;
        QString reason;
    } cases[] = {{"over 1 MB", large, QStringLiteral("The file is larger than 1048576 bytes")},
                 {"named pipe", pipe, notRegularFileReason(pipe)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ReportedStore s(c.path);
            EXPECT_EQ(s.store.get(Prefs, QStringLiteral("FontSize"), QStringLiteral("10")), "10");
            s.saveAndWait(QStringLiteral("FontSize"), QStringLiteral(" 12"));
            s.saveAndWait(QStringLiteral("FontName"), QStringLiteral("Arial"));
            s.store.sync();
            EXPECT_EQ(s.reports, std::vector<QString>{notKept(c.path, c.reason)});
            EXPECT_EQ(s.store.get(Prefs, QStringLiteral("FontSize"), QString()), " 12");
            s.store.save(Prefs, QStringLiteral("FontSize"), QStringLiteral(" 8"));
        } // gone with a value not yet written
        EXPECT_EQ(nodeType(c.path), c.path == pipe ? mode_t{S_IFIFO} : mode_t{S_IFREG});
        if (c.path == large) {
            EXPECT_EQ(fileBytes(large), padded);
        }
    }

    // One byte less is read.
    const QByteArray atLimit = padded.left(padded.size() - 2) + '\n';
    ASSERT_TRUE(putFile(large, atLimit));
    EXPECT_EQ(QtSettingsStore(large).get(Prefs, QStringLiteral("FontSize"), QString()), "14");
}

TEST(SettingsFile, AWriteThatWouldPassTheLimitIsRefused)
{
    // A hand-edited file just under the limit, of lists QSettings writes
    // back with a blank after each ',': 86,667 lines of 12 bytes grow by one
    // byte each.
    QByteArray lists;
    for (int i = 0; i < 86667; ++i)
        lists += QStringLiteral("k%1=a,b\n").arg(i, 6, 10, QChar(u'0')).toLatin1();
    ASSERT_EQ(lists.size(), 1040004);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brindlecove.ini"));
    ASSERT_TRUE(putFile(path, lists));
    ReportedStore s(path);
    EXPECT_EQ(s.store.get(QString(), QStringLiteral("k086666"), QString()), "a,b");
    s.saveAndWait(QStringLiteral("FontSize"), QStringLiteral(" 12"));
    EXPECT_EQ(s.reports,
              std::vector<QString>{notKept(
                  path, QStringLiteral("The settings would be larger than 1048576 bytes"))});
    EXPECT_EQ(fileBytes(path), lists);
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("Brindlecove.ini")});
    EXPECT_EQ(s.store.get(Prefs, QStringLiteral("FontSize"), QString()), " 12");
}

TEST(SettingsFile, TheWorkingCopiesLiveAndDieInTheTemporaryFolder)
{
    const QByteArray previous = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&previous] { qputenv("TMPDIR", previous); });
    QTemporaryDir temporary;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brindlecove.ini"));
    ASSERT_TRUE(putFile(path, "[Prefs]\nFontSize=10\n"));

    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    {
        ReportedStore s(path);
        EXPECT_EQ(s.store.get(Prefs, QStringLiteral("FontSize"), QString()), "10");
        s.saveAndWait(QStringLiteral("FontSize"), QStringLiteral(" 12"));
        EXPECT_TRUE(s.reports.empty());
    }
    EXPECT_EQ(QtSettingsStore(path).get(Prefs, QStringLiteral("FontSize"), QString()), " 12");
    EXPECT_EQ(folderEntries(temporary.path()), QStringList());
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("Brindlecove.ini")});

    // Without a temporary folder, the file is neither read nor replaced.
    const QString plain = temporary.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(putFile(plain, "a file, not a folder"));
    qputenv("TMPDIR", QFile::encodeName(plain));
    const QByteArray before = fileBytes(path);
    ReportedStore s(path);
    EXPECT_EQ(s.store.get(Prefs, QStringLiteral("FontSize"), QStringLiteral("10")), "10");
    s.saveAndWait(QStringLiteral("FontSize"), QStringLiteral(" 8"));
    EXPECT_EQ(s.reports,
              std::vector<QString>{notKept(
                  path, QStringLiteral("A working copy of the settings could not be made in ") +
                            plain + QStringLiteral(": ") + systemReason(ENOTDIR))});
    EXPECT_EQ(fileBytes(path), before);
}
