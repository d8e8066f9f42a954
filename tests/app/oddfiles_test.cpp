// Files that are no score files, given to Open and to the command line; a
// score with texts of a megabyte; a save that runs into the process's
// file-size limit; what is no regular file in the place of the settings
// file, of a tuning file or of the file chosen in Save As.
#include "typingfixture.h"

#include "pages/pageview.h"
#include "platform/textfile.h"
#include "score/notation.h"
#include "score/scorefile.h"
#include "support/datafolder.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using Kind = ScriptedDialogs::Kind;

struct OddFile {
    const char* name;
    // Makes the file at the path; returns the path to give the program.
    QString (*make)(const QString& path);
    const QString& message;
};

QString folder(const QString& path)
{
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
}

QString namedPipe(const QString& path)
{
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

QString device(const QString&)
{
    return QStringLiteral("/dev/zero");
}

// Sparse: a byte past 16 MB costs no disk.
QString oversized(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(f.resize(16 * 1024 * 1024 + 1));
    return path;
}

const OddFile oddFiles[] = {
    {"folder", folder, MainWinText::FileNotFound},
    {"named pipe", namedPipe, MainWinText::FileNotFound},
    {"device", device, MainWinText::FileNotFound},
    {"file over 16 MB", oversized, MainWinText::Incompatible},
};

// The main window started as the program starts it, with the user's own
// settings file.
struct StartedWithUserSettings {
    StartedWithUserSettings() { startWindowForTest(w); }
    Document doc;
    QtSettingsStore settings;
    ScriptedDialogs dialogs;
    AllFonts fonts;
    MainWin w{doc, settings, dialogs, fonts, QString()};
};

void expectStartedWithTheDefaults(const StartedWithUserSettings& app)
{
    EXPECT_TRUE(app.dialogs.callsOf(Kind::Message).empty());
    EXPECT_EQ(app.doc.NumStrings, 6);
    EXPECT_EQ(app.doc.BodyFontSize, 10.0f);
    EXPECT_EQ(app.doc.StaveSpace, 0.75f);
    EXPECT_EQ(app.doc.Tunings[0].Name, QStringLiteral("Standard"));
    EXPECT_EQ(app.doc.Tunings[0].Notes[6], 40);
    EXPECT_EQ(app.doc.CurEntry, 2);
}

// What both the missing and the incompatible file leave: an empty untitled score.
void expectEmptyUntitledScore(TypingApp& app, const char* name)
{
    EXPECT_TRUE(app.doc->ScoreFileName.isEmpty()) << name;
    EXPECT_EQ(app.doc->LastEntry, 0) << name;
    EXPECT_EQ(app.doc->CurEntry, 2) << name;
    EXPECT_EQ(app.doc->entry(1).Kind, KindHeader) << name;
    EXPECT_EQ(app.st().Saved, 1) << name;
}

} // namespace

TEST(OddFiles, OpenReadsOnlyRegularFilesOfAScoresSizeWithoutBlocking)
{
    for (const OddFile& c : oddFiles) {
        QTemporaryDir dir;
        TypingApp app;
        app.type("5\r");
        app.st().Saved = 1;
        const QString path = c.make(dir.filePath(QStringLiteral("odd.gui")));
        app.dialogs.answerOpen(path);
        app.w->mnuOpen_Click();
        const auto messages = app.dialogs.callsOf(Kind::Message);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, c.message) << c.name;
        if (&c.message == &MainWinText::FileNotFound) {
            // The score is untouched.
            EXPECT_EQ(app.doc->entry(2).Frets[6], QStringLiteral("5")) << c.name;
            EXPECT_EQ(app.doc->LastEntry, 2) << c.name;
        } else {
            expectEmptyUntitledScore(app, c.name);
        }
    }
}

TEST(OddFiles, TheCommandLineReadsOnlyRegularFilesOfAScoresSizeWithoutBlocking)
{
    for (const OddFile& c : oddFiles) {
        QTemporaryDir dir;
        const QString path = c.make(dir.filePath(QStringLiteral("odd.gui")));
        TypingApp app(6, {}, path);
        const auto messages = app.dialogs.callsOf(Kind::Message);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, c.message) << c.name;
        expectEmptyUntitledScore(app, c.name);
    }
}

TEST(OddFiles, TextsOfAMegabyteOpenAndAreLaidOut)
{
    const QString mega(1024 * 1024, QChar(u'T'));
    Document d;
    d.titleEntry().Chord = mega;
    d.titleEntry().Frets[CreditLine1Slot] = mega;
    ScoreEntry& header = *d.slot(1);
    header.Measure = 1;
    header.Kind = KindHeader;
    header.Beats = 4;
    header.BeatUnit = 4;
    header.Frets[RemarkSlot] = mega;
    ScoreEntry& note = *d.slot(2);
    note = header;
    note.Kind = KindQuarter;
    note.Frets[RemarkSlot].clear();
    note.Chord = mega;
    note.Frets[1] = QStringLiteral("3");
    d.LastEntry = 2;
    d.NumMeasures = 1;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.gui"));
    ASSERT_TRUE(WriteScoreFile(d, path));

    TypingApp app(6, {}, path);
    EXPECT_TRUE(app.dialogs.callsOf(Kind::Message).empty());
    EXPECT_EQ(app.doc->ScoreFileName, path);
    EXPECT_EQ(app.doc->titleEntry().Chord.size(), mega.size());
    EXPECT_EQ(app.doc->entry(2).Chord.size(), mega.size());
    EXPECT_EQ(app.doc->CurMeasure, 1);
    // The pages are laid out, and the shown one is drawn.
    EXPECT_FALSE(app.w->pageViewport()->shownPage().isNull());
}

TEST(OddFiles, ASavePastTheFileSizeLimitFailsWithTheMessageAndKeepsTheOldFile)
{
    ignoreFileSizeLimitSignal();
    QTemporaryDir dir;
    TypingApp app;
    app.type("1\r");
    const QString path = dir.filePath(QStringLiteral("limit.gui"));
    app.dialogs.answerSave(path);
    app.w->mnuSaveAs_Click();
    const QByteArray old = fileBytes(path);
    ASSERT_EQ(app.st().Saved, 1);

    // The new file would be over the limit, the old one is below it.
    app.doc->titleEntry().Chord = QString(64 * 1024, QChar(u'x'));
    app.st().Saved = 0;
    {
        const FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.set());
        app.w->mnuSave_Click();
    }
    const auto messages = app.dialogs.callsOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, MainWinText::CouldNotSave + path + "\n\n" + systemReason(EFBIG));
    EXPECT_EQ(app.st().Saved, 0);
    EXPECT_EQ(fileBytes(path), old);
    // Nothing is left beside it, and with the limit gone the save succeeds.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("limit.gui")});
    app.w->mnuSave_Click();
    EXPECT_EQ(app.st().Saved, 1);
    EXPECT_GT(fileBytes(path).size(), 64 * 1024);
}

TEST(OddFiles, StartUpNeedsNoRegularSettingsOrTuningFileAndLeavesWhatIsThere)
{
    for (const OddNode& node : oddNodes()) {
        SCOPED_TRACE(node.name);
        const ConfigFolder config;
        const QString settingsPath = QtSettingsStore::userSettingsPath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsPath).absolutePath()));
        ASSERT_TRUE(makeNode(node.kind, settingsPath));
        {
            StartedWithUserSettings app;
            expectStartedWithTheDefaults(app);
        }
        EXPECT_TRUE(nodeIsIntact(node.kind, settingsPath));

        const DataFolder data;
        const QString tuningPath = data.path(QStringLiteral("Strings6.tun"));
        ASSERT_TRUE(makeNode(node.kind, tuningPath));
        {
            StartedWithUserSettings app;
            expectStartedWithTheDefaults(app);
        }
        EXPECT_TRUE(nodeIsIntact(node.kind, tuningPath));
    }
}

TEST(OddFiles, SaveAndSaveAsLeaveWhatIsNoRegularFileAndSayWhy)
{
    for (const OddNode& node : oddNodes()) {
        SCOPED_TRACE(node.name);
        const NodeInFolder odd(node.kind, QStringLiteral("odd.gui"));
        ASSERT_TRUE(odd.made);
        TypingApp app;
        app.type("1\r");
        const QString message =
            MainWinText::CouldNotSave + odd.path + "\n\n" + notRegularFileReason(odd.target);
        app.dialogs.answerSave(odd.path);
        app.w->mnuSaveAs_Click();
        // A score saved before, whose file was replaced since.
        app.doc->ScoreFileName = odd.path;
        app.w->mnuSave_Click();
        const auto messages = app.dialogs.callsOf(Kind::Message);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].text, message);
        EXPECT_EQ(messages[1].text, message);
        EXPECT_EQ(app.st().Saved, 0);
        EXPECT_TRUE(odd.intact());
    }
}
