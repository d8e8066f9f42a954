/*
 * Exercises the main window's start-up, its File commands (New, Open, Save, Save As, Exit), the
 * splash and about boxes, the menu bar, the cursor blink and the note buttons. The fixture builds
 * a MainWin over its own document, an in-memory settings store, scripted dialogs and the system
 * font catalogue, so each test can read the document and the recorded dialog calls directly. Most
 * tests call start() to run start-up through the first paint, then set document or edit state by
 * hand, script the dialog answers and call a menu handler before checking the results. Exits are
 * captured by a recording exit function rather than ending the process. Score files live in a
 * temporary folder: writeScore makes them, and ReadScoreFile or a byte comparison checks what was
 * written.
 */
#include "app/about.h"
#include "app/mainwin.h"
#include "app/splash.h"
#include "editor/staffbox.h"
#include "platform/fontcatalogue.h"
#include "platform/settingsstore.h"
#include "platform/surfacewidget.h"
#include "platform/textfile.h"
#include "score/document.h"
#include "score/scorefile.h"
#include "support/scripteddialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {
using Kind = ScriptedDialogs::Kind;

// A font catalogue that reports the family "tab", in any letter case, as missing and asks the
// system catalogue about every other name, so start-up's font check fails while other faces still
// resolve.
class MissingFamily : public FontCatalogue {
  public:
    bool hasFamily(const QString& name) const override
    {
        // compare returns 0 on a match, so "TAB", "Tab" and "tab" all count as absent.
        return name.compare(QStringLiteral("tab"), Qt::CaseInsensitive) != 0 &&
               SystemFontCatalogue().hasFamily(name);
    }
};

// A score of one measure with one quarter note, as a file on disk.
QString writeScore(const QString& path, const ScoreEntry& title = {})
{
    // A separate document, so writing the file never touches the fixture's document.
    Document d;
    // A default ScoreEntry gives an empty title record; the Open tests pass one with font fields
    // filled in.
    d.titleEntry() = title;
    // Entry 1 is the measure header in three-four time; the Open test later expects MeasBeats 3
    // from it.
    ScoreEntry& h = *d.slot(1);
    h.Measure = 1;
    h.Kind = KindHeader;
    h.Beats = 3;
    h.BeatUnit = 4;
    ScoreEntry& n = *d.slot(2);
    n.Measure = 1;
    n.Kind = KindQuarter;
    n.Beats = 3;
    n.BeatUnit = 4;
    // A single fret on string index 2; the command-line test checks it back as entry(2).Frets[2].
    n.Frets[2] = QStringLiteral("5");
    // LastEntry marks the end of the filled slots; a document left at LastEntry 0 writes only its
    // title record, as the Save As test shows.
    d.LastEntry = 2;
    d.NumMeasures = 1;
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function returning
    // void; a failure is recorded and the path is still returned.
    EXPECT_TRUE(WriteScoreFile(d, path));
    return path;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // An unreadable or missing file gives an empty array, so a comparison against earlier bytes
    // also fails when the file has vanished.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class MainWinTest : public ::testing::Test {
  protected:
    // Without the tab font registered, start-up would end with the installation error, as the
    // MissingFamily test shows.
    void SetUp() override { ASSERT_TRUE(registerTabFont()); }

    // Start-up to the end of the first paint, as the program does it.
    void start(const QString& commandLine = {}, const char* numStrings = nullptr)
    {
        // The preference is stored before the window is built so start-up can read it; a null
        // count leaves it unset, which the clean-start test expects to mean six strings.
        if (numStrings)
            settings.save(QStringLiteral("Prefs"), QStringLiteral("NumStrings"),
                          QString::fromLatin1(numStrings));
        // The window works on the fixture's document, settings, dialogs and fonts, which is why
        // tests inspect doc and dialogs after calling a handler.
        w = std::make_unique<MainWin>(doc, settings, dialogs, fonts, commandLine);
        // Each requested exit status is recorded here instead of ending the test process.
        w->setExitFunction([this](int status) { exits.push_back(status); });
        // startMainWindow returns a status only when start-up ends early (1 for a missing font);
        // no value means the window came up.
        ASSERT_FALSE(startMainWindow(*w).has_value());
        // Tests check state that New and the splash leave behind, so they wait for the first
        // paint; qWaitFor gives up after its default five seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->firstPaintDone(); }));
    }

    // A modified score, as typing leaves it.
    void modify() { w->editState().Saved = 0; }

    // Every file a test makes lives inside the temporary folder, which is removed with the
    // fixture.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Only the message boxes, in the order they were shown; yes/no prompts and file dialogs are
    // left out.
    std::vector<ScriptedDialogs::Call> messages() const { return dialogs.callsOf(Kind::Message); }

    QTemporaryDir dir;
    Document doc;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    SystemFontCatalogue fonts;
    // Declared after the objects it uses, so it is destroyed first, while the document, settings
    // and dialogs still exist.
    std::unique_ptr<MainWin> w;
    std::vector<int> exits;
};
} // namespace

// commandLinePath drops one leading quote and a matching trailing quote; stringsForPath picks the
// string count by the last three characters alone.
TEST(CommandLine, StripsQuotesAndChoosesTheInstrumentByTheLastThreeCharacters)
{
    EXPECT_EQ(commandLinePath(QStringLiteral("\"/tmp/a b.bjo\"")), QStringLiteral("/tmp/a b.bjo"));
    EXPECT_EQ(commandLinePath(QStringLiteral("\"/tmp/a.bjo")), QStringLiteral("/tmp/a.bjo"));
    // A trailing quote without a leading one is kept as part of the path.
    EXPECT_EQ(commandLinePath(QStringLiteral("/tmp/a.bjo\"")), QStringLiteral("/tmp/a.bjo\""));
    // A lone quote or an empty pair leaves nothing, which gives no path at all rather than an
    // empty one.
    EXPECT_EQ(commandLinePath(QStringLiteral("\"")), std::nullopt);
    EXPECT_EQ(commandLinePath(QStringLiteral("\"\"")), std::nullopt);
    EXPECT_EQ(commandLinePath(QString()), std::nullopt);
    // "mygui" shows that no dot is needed; "x.GUI" shows that the match is case-sensitive;
    // anything else gives 0.
    const std::pair<const char*, int> cases[] = {{"x.gui", 6}, {"x.bjo", 5}, {"x.bss", 4},
                                                 {"mygui", 6}, {"x.GUI", 0}, {"x.txt", 0},
                                                 {"", 0}};
    for (const auto& [p, n] : cases)
        EXPECT_EQ(stringsForPath(QString::fromLatin1(p)), n) << p;
}

TEST_F(MainWinTest, CleanStartShowsTheEmptyStaffAndTheSplashByStringCount)
{
    struct Case {
        const char* numStrings;
        const char* caption;
        int shownLines;
    };
    // A stored count of 9 matches no instrument and falls back to guitar, the same as no setting.
    for (const Case& c : {Case{nullptr, "STRUMVALE Tablature Editor for Guitar", 6},
                          Case{"5", "STRUMVALE Tablature Editor for Banjo", 5},
                          Case{"4", "STRUMVALE Tablature Editor for Mandolin/Bass", 4},
                          Case{"9", "STRUMVALE Tablature Editor for Guitar", 6}}) {
        // The fixture is built once for the whole loop, so the document, settings and dialog
        // record are reset for each case.
        doc = Document{};
        settings = MemorySettingsStore{};
        dialogs.reset();
        start({}, c.numStrings);
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w->staffBox()->lineVisible(i), i < c.shownLines) << c.caption << i;
        // New has run: an untitled empty score with its first measure header.
        EXPECT_EQ(w->editState().Saved, 1);
        EXPECT_TRUE(doc.ScoreFileName.isEmpty());
        // The cursor starts on entry 2, the one after New's header.
        EXPECT_EQ(doc.CurEntry, 2);
        EXPECT_EQ(doc.entry(1).Kind, KindHeader);
        // New's header has four beats, unlike the three that writeScore writes.
        EXPECT_EQ(doc.entry(1).Beats, 4);
        EXPECT_FALSE(doc.StartupPending);
        EXPECT_FALSE(w->menuAction(QStringLiteral("mnuSave"))->isEnabled());
        EXPECT_TRUE(w->noteButton(KindQuarter)->isChecked());
        EXPECT_EQ(w->measNumLabel()->text(), QStringLiteral("1"));
        EXPECT_TRUE(w->timer1().isActive());
        // timer1 runs every 500 ms; the blink test calls its handler Timer1_Timer directly.
        EXPECT_EQ(w->timer1().interval(), 500);
        ASSERT_NE(w->splash(), nullptr);
        EXPECT_TRUE(w->splash()->isVisible());
        // Firing the splash timer is what the splash tests stand in for by calling the splash's
        // Timer1_Timer.
        EXPECT_EQ(w->splash()->timer().interval(), 5000);
        EXPECT_TRUE(dialogs.calls().empty());
        // The staff box shows the time signature left of the first column.
        const ImageSurface& box = w->staffBox()->surface();
        // Counts dark pixels in the leftmost 20 units, skipping each row at a multiple of 8 units;
        // with k = 2 that is x < 40, with rows 0, 16, 32 and so on left out.
        const double k = box.pixelsPerUnit();
        int dark = 0;
        for (int y = 0; y < box.image().height(); ++y)
            for (int x = 0; x < static_cast<int>(20 * k); ++x)
                dark += qGray(box.image().pixel(x, y)) < 128 && y % static_cast<int>(8 * k) != 0;
        // More than 40 dark pixels is taken as a drawn time signature.
        EXPECT_GT(dark, 40) << c.caption;
        // Destroying the window ends its timers and splash before the next case builds a fresh
        // one.
        w.reset();
    }
}

TEST_F(MainWinTest, LaysOutTheWindowFromItsClientArea)
{
    start();
    const double dpi = w->centralWidget()->logicalDpiX();
    // Twips are 1440 per inch, so 7200 twips at 96 dpi rounds to 480 pixels.
    const auto px = [dpi](double twips) {
        return static_cast<int>(std::nearbyint(twips * dpi / 1440));
    };
    // The client area as the first paint found it: the page view is its upper half.
    const int clientH = w->staffBox()->y() + w->staffBox()->height();
    EXPECT_NEAR(w->pageViewport()->height(), clientH / 2.0, 1);
    // From the top: page view, tool strip, then the staff box with the measure frame beside it at
    // the bottom.
    EXPECT_EQ(w->toolStrip()->y(), w->pageViewport()->height());
    EXPECT_EQ(w->staffBox()->x(), 0);
    // The staff box is 7200 twips wide and the measure frame starts at its right edge.
    EXPECT_EQ(w->staffBox()->width(), px(7200));
    EXPECT_NEAR(w->staffBox()->y(), w->toolStrip()->y() + w->toolStrip()->height(), 1);
    EXPECT_EQ(w->measureFrame()->x(), px(7200));
    EXPECT_NEAR(w->measureFrame()->y() + w->measureFrame()->height(), clientH, 1);
    EXPECT_NEAR(w->measureFrame()->height(), w->staffBox()->height(), 1);
    const int bar = w->pageScrollBar()->width();
    // The page is the viewport less two scroll bar widths, capped at 12240 twips (816 px at 96
    // dpi).
    EXPECT_EQ(w->pageViewport()->page(0).width(),
              std::min(w->pageViewport()->width() - 2 * bar, px(12240)));
    EXPECT_NEAR(w->pageScrollBar()->x(), w->pageViewport()->page(0).width(), 1);
    // The scroll range is 15840 twips less a quarter of the client height in twips, within 20; a
    // 600 px client at 96 dpi is 9000 twips, so about 15840 - 2250 = 13590.
    EXPECT_NEAR(w->pageScrollBar()->maximum(), 15840 - clientH * 1440 / dpi / 4, 20);
}

TEST_F(MainWinTest, MissingTabFontEndsWithTheInstallationErrorBeforeAnythingShows)
{
    MissingFamily missing;
    // Built directly because start() asserts a successful start-up.
    MainWin win(doc, settings, dialogs, missing, QString());
    EXPECT_EQ(startMainWindow(win), std::optional<int>(1));
    EXPECT_FALSE(win.isVisible());
    // Saved is still 1, so nothing counts as unsaved when start-up gives up.
    EXPECT_EQ(win.editState().Saved, 1);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const auto& call = dialogs.calls().front();
    EXPECT_EQ(call.kind, Kind::Message);
    EXPECT_EQ(call.title, QStringLiteral("Installation Error"));
    EXPECT_EQ(call.icon, MessageIcon::Critical);
    // The text, with its CR/LF pairs and doubled spaces, is compared exactly.
    EXPECT_EQ(
        call.text,
        QStringLiteral("You have not properly installed the font\r\n TAB.TTF.  Please refer to the "
                       "manual and install  this font before proceding.\r\n\r\nYou will now be "
                       "aborted from the program"));
}

namespace {
// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
  public:
    // Paint events counted per watched object; a widget never painted reads as 0.
    std::map<const QObject*, int> paints;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        // Returning false lets each paint reach the widget, so counting changes nothing that is
        // drawn.
        return false;
    }
};
} // namespace

// The first paint runs before Qt first paints the window: each widget that
// New draws in is painted once, with what New drew.
TEST_F(MainWinTest, StartUpPaintsEachWidgetOnce)
{
    // Built without start() so the filters are in place before any paint can happen.
    w = std::make_unique<MainWin>(doc, settings, dialogs, fonts, QString());
    w->setExitFunction([this](int status) { exits.push_back(status); });
    PaintCounter counter;
    const std::pair<const char*, QWidget*> watched[] = {
        {"staff box", w->staffBox()},
        {"page view", w->pageViewport()},
        {"measure #", w->measNumLabel()},
        {"last note", w->lastNoteLabel()},
        {"quarter", w->noteToolbar()->widgetForAction(w->noteButton(7))},
    };
    for (const auto& [name, widget] : watched)
        widget->installEventFilter(&counter);
    ASSERT_FALSE(startMainWindow(*w).has_value());
    // Once the staff box has painted, the first paint must already have finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints[w->staffBox()] > 0; }));
    EXPECT_TRUE(w->firstPaintDone());
    // Flushing posted events a few times lets any deferred repaint arrive before the counts are
    // checked.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    for (const auto& [name, widget] : watched)
        EXPECT_EQ(counter.paints[widget], 1) << name;
}

TEST_F(MainWinTest, CommandLineOpensAQuotedBanjoFileWithoutTheSplash)
{
    const QString file = writeScore(path("tune one.bjo"));
    // The quotes around a path containing a space are stripped; the ".bjo" ending chooses five
    // strings.
    start(u'"' + file + u'"');
    EXPECT_EQ(doc.NumStrings, 5);
    EXPECT_EQ(doc.ScoreFileName, file);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Strumvale - Tablature Editor for Banjo"));
    EXPECT_TRUE(w->staffBox()->lineVisible(4));
    EXPECT_FALSE(w->staffBox()->lineVisible(5));
    // No splash is made when the command line opens a file.
    EXPECT_EQ(w->splash(), nullptr);
    EXPECT_EQ(doc.LastEntry, 2);
    EXPECT_EQ(doc.entry(2).Frets[2], QStringLiteral("5"));
    EXPECT_EQ(w->editState().Saved, 1);
    // Save is enabled because the opened score has a file name.
    EXPECT_TRUE(w->menuAction(QStringLiteral("mnuSave"))->isEnabled());
    EXPECT_TRUE(dialogs.calls().empty());
    // The instrument chosen by the command line is not stored.
    EXPECT_EQ(
        settings.get(QStringLiteral("Prefs"), QStringLiteral("NumStrings"), QStringLiteral("none")),
        QStringLiteral("none"));
}

TEST_F(MainWinTest, CommandLineFileThatCannotOpenGivesFileNotFoundThenANewScore)
{
    // The ".bss" ending still sets four strings even though the file cannot be read; New then
    // runs.
    start(path("missing.bss"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("File Not Found"));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(messages()[0].title.isEmpty());
    EXPECT_EQ(doc.NumStrings, 4);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Strumvale - Tablature Editor for Mandolin/Bass"));
    EXPECT_TRUE(doc.ScoreFileName.isEmpty());
    EXPECT_EQ(doc.entry(1).Kind, KindHeader);
    EXPECT_EQ(doc.CurEntry, 2);
    EXPECT_EQ(w->editState().Saved, 1);
    EXPECT_EQ(w->splash(), nullptr);
}

namespace {
// The save prompt of New, asked once whatever the answer.
void expectOneSavePrompt(const ScriptedDialogs& dialogs)
{
    // Exactly one yes/no prompt, whatever the answer, so a second prompt would fail the count.
    const auto prompts = dialogs.callsOf(Kind::YesNo);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text,
              QStringLiteral("        FILE NOT SAVED\n\nDo you want to save your work?"));
    EXPECT_TRUE(prompts[0].title.isEmpty());
    EXPECT_EQ(prompts[0].icon, MessageIcon::Question);
}
} // namespace

TEST_F(MainWinTest, NewAnsweredNoDropsTheChanges)
{
    start();
    const QString saved = writeScore(path("a.gui"));
    // Taken before New, so any write to the file would show up as changed bytes.
    const QByteArray before = fileBytes(saved);
    // Naming the score after an existing file means a Yes would overwrite it; the No must leave it
    // alone.
    doc.ScoreFileName = saved;
    doc.titleEntry().Chord = QStringLiteral("Dropped");
    modify();
    // The answer is scripted before the handler asks for it.
    dialogs.answerNo();
    w->mnuNew_Click();
    expectOneSavePrompt(dialogs);
    EXPECT_EQ(fileBytes(saved), before);
    EXPECT_TRUE(doc.ScoreFileName.isEmpty());
    EXPECT_TRUE(doc.titleEntry().Chord.isEmpty());
    EXPECT_EQ(w->editState().Saved, 1);
    // A No never opens the Save As dialog.
    EXPECT_TRUE(dialogs.callsOf(Kind::SaveFile).empty());
}

TEST_F(MainWinTest, NewAnsweredYesSavesToTheScoresFileThenGoesOn)
{
    start();
    const QString saved = writeScore(path("a.gui"));
    // With a file name set, Yes saves straight to it, and no save dialog is opened.
    doc.ScoreFileName = saved;
    doc.titleEntry().Chord = QStringLiteral("Kept");
    modify();
    dialogs.answerYes();
    w->mnuNew_Click();
    expectOneSavePrompt(dialogs);
    Document back;
    ASSERT_TRUE(ReadScoreFile(back, saved).ok());
    EXPECT_EQ(back.titleEntry().Chord, QStringLiteral("Kept"));
    EXPECT_TRUE(doc.ScoreFileName.isEmpty());
    EXPECT_EQ(w->editState().Saved, 1);
    EXPECT_TRUE(dialogs.callsOf(Kind::SaveFile).empty());
}

TEST_F(MainWinTest, NewAnsweredYesOnAnUntitledScoreSavesAsThenGoesOn)
{
    start();
    doc.titleEntry().Chord = QStringLiteral("Named");
    modify();
    dialogs.answerYes();
    // Both answers are scripted before the call; allAnswersUsed confirms the prompt and the save
    // dialog each took one.
    dialogs.answerSave(path("named.gui"));
    w->mnuNew_Click();
    expectOneSavePrompt(dialogs);
    Document back;
    ASSERT_TRUE(ReadScoreFile(back, path("named.gui")).ok());
    EXPECT_EQ(back.titleEntry().Chord, QStringLiteral("Named"));
    EXPECT_TRUE(doc.ScoreFileName.isEmpty());
    EXPECT_EQ(w->editState().Saved, 1);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(MainWinTest, NewWhoseSaveAsIsCancelledKeepsOnlyItsFirstSteps)
{
    start();
    modify();
    // Markers that show which of New's steps ran before the prompt: the Next caption and page are
    // reset, but CurEntry is not.
    w->nextButton()->setText(QStringLiteral("OK"));
    w->pageView().CurPage = 3;
    doc.CurEntry = 7;
    // No save answer is scripted, so the Save As dialog counts as unscripted and is treated as
    // cancelled.
    dialogs.answerYes();
    w->mnuNew_Click();
    expectOneSavePrompt(dialogs);
    EXPECT_EQ(dialogs.callsOf(Kind::SaveFile).size(), 1u);
    // A cancelled Save As stops New: the score stays unsaved and the cursor entry is untouched.
    EXPECT_EQ(w->editState().Saved, 0);
    EXPECT_EQ(doc.CurEntry, 7);
    EXPECT_EQ(w->nextButton()->text(), QStringLiteral("Next"));
    EXPECT_EQ(w->pageView().CurPage, 0);
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.unscripted(), 1); // the cancelled Save As
}

TEST_F(MainWinTest, ExitAndCloseEndOnlyWhenNothingIsLeftUnsaved)
{
    start();
    // Nothing unsaved: exit status 0 at once, with no prompt.
    w->mnuExit_Click(); // nothing to save: ends at once
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_TRUE(dialogs.calls().empty());

    modify();
    // Yes on an untitled score opens Save As, which is unscripted and so cancelled, so no exit is
    // recorded.
    dialogs.answerYes(); // untitled: Save As, cancelled
    w->mnuExit_Click();
    EXPECT_EQ(exits.size(), 1u);
    EXPECT_EQ(w->editState().Saved, 0);

    QCloseEvent stay;
    dialogs.answerYes();
    // sendEvent delivers the close at once; a cancelled save leaves the event ignored, so the
    // window stays.
    QCoreApplication::sendEvent(w.get(), &stay);
    EXPECT_FALSE(stay.isAccepted());
    EXPECT_EQ(exits.size(), 1u);

    // No drops the changes and ends with status 0.
    dialogs.answerNo();
    w->mnuExit_Click();
    EXPECT_EQ(exits, (std::vector<int>{0, 0}));

    doc.ScoreFileName = path("exit.gui");
    modify();
    // With a name set, Yes writes the file and then exits.
    dialogs.answerYes(); // saved under its name, then the end
    w->mnuExit_Click();
    EXPECT_TRUE(QFile::exists(path("exit.gui")));
    EXPECT_EQ(exits, (std::vector<int>{0, 0, 0}));

    modify();
    dialogs.answerNo();
    QCloseEvent leave;
    // Closing with a No accepts the event and records an exit as well.
    QCoreApplication::sendEvent(w.get(), &leave);
    EXPECT_TRUE(leave.isAccepted());
    EXPECT_EQ(exits, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(MainWinTest, OpenReadsTheScoreAndAppliesTheTitleFonts)
{
    start();
    ScoreEntry title;
    title.Chord = QStringLiteral("Song");
    // The title entry carries the fonts: Frets[6] and Frets[5] give the body face and size,
    // Frets[3] the title face, and Kind the title size.
    title.Frets[6] = QStringLiteral("Courier New");
    // The leading space does not stop the size from reading as 12.
    title.Frets[5] = QStringLiteral(" 12");
    title.Frets[3] = QStringLiteral("No Such Face 123");
    title.Kind = 24;
    const QString file = writeScore(path("song.gui"), title);
    dialogs.answerOpen(file);
    w->mnuOpen_Click();
    const auto open = dialogs.callsOf(Kind::OpenFile);
    ASSERT_EQ(open.size(), 1u);
    // The filters follow the instrument: six strings give the guitar filter.
    EXPECT_EQ(open[0].filters, (QStringList{"Guitar Files (*.gui)", "All Files (*)"}));
    EXPECT_EQ(doc.ScoreFileName, file);
    EXPECT_EQ(doc.titleEntry().Chord, QStringLiteral("Song"));
    EXPECT_EQ(doc.BodyFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(doc.BodyFontSize, 12);
    // A face the platform refuses becomes Arial, and the measuring font keeps
    // the last face it took.
    EXPECT_EQ(doc.titleEntry().Frets[3], QStringLiteral("Arial"));
    EXPECT_EQ(doc.TitleFontName, QStringLiteral("Arial"));
    // Courier New is accepted and Arial is set only as a fallback, so the measuring font keeps
    // Courier New.
    EXPECT_EQ(w->measuringFont().name(), QStringLiteral("Courier New"));
    EXPECT_EQ(doc.TitleFontSize, 24);
    EXPECT_EQ(w->editState().Saved, 1);
    EXPECT_EQ(w->editState().AppendMode, AppendBrowsing);
    EXPECT_EQ(doc.CurMeasure, 1);
    EXPECT_EQ(doc.CurEntry, 2);
    // Measure 1 is shown, the cursor on its first entry's lowest string.
    EXPECT_EQ(w->editState().MeasBeats, 3);
    // Measure 1 of writeScore's file has three beats and ends at entry 2.
    EXPECT_EQ(w->editState().MeasLast, 2);
    EXPECT_EQ(doc.entry(2).XPos, 48);
    EXPECT_EQ(w->editState().CursorX, FirstColumnX);
    EXPECT_EQ(w->editState().CursorY, 44);
    EXPECT_EQ(w->measNumLabel()->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->menuAction(QStringLiteral("mnuSave"))->isEnabled());
    EXPECT_TRUE(messages().empty());
}

TEST_F(MainWinTest, OpenIgnoresFontSizesAtOrBelowZero)
{
    start();
    ScoreEntry title;
    // A size that is not a number and a negative title size leave the defaults, 10 for the body
    // and 20 for the title.
    title.Frets[5] = QStringLiteral("big");
    title.Kind = -5;
    dialogs.answerOpen(writeScore(path("sizes.gui"), title));
    w->mnuOpen_Click();
    EXPECT_EQ(doc.BodyFontSize, 10);
    EXPECT_EQ(doc.TitleFontSize, 20);
}

TEST_F(MainWinTest, OpenOfAMissingFileOrACancelledDialogKeepsAnUnsavedScoreUnsaved)
{
    start();
    doc.ScoreFileName = path("old.gui");
    doc.titleEntry().Chord = QStringLiteral("Work");

    modify();
    // No to the save prompt, then a file that cannot be read: the message shows and the unsaved
    // score is kept as it was.
    dialogs.answerNo();
    dialogs.answerOpen(path("missing.gui"));
    w->mnuOpen_Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("File Not Found"));
    EXPECT_EQ(w->editState().Saved, 0);
    EXPECT_EQ(doc.ScoreFileName, path("old.gui"));
    EXPECT_EQ(doc.titleEntry().Chord, QStringLiteral("Work"));

    dialogs.answerNo();
    // No open answer is scripted, so the dialog counts as cancelled and nothing changes.
    w->mnuOpen_Click(); // the dialog is cancelled
    EXPECT_EQ(w->editState().Saved, 0);
    EXPECT_EQ(doc.titleEntry().Chord, QStringLiteral("Work"));
}

TEST_F(MainWinTest, OpenOfAnIncompatibleFileShowsItsMessageThenAnEmptyScore)
{
    start();
    const QString bad = path("bad.gui");
    ASSERT_TRUE(
        writeTextFile(bad, QStringLiteral("\"title\"\r\nnot a record\r\n"), Durability::Synced)
            .ok());
    // Set to -1 so the reset to 0 after the failed open can be seen.
    w->editState().CursorOn = -1;
    dialogs.answerOpen(bad);
    w->mnuOpen_Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(
        messages()[0].text,
        QStringLiteral(
            "File is incompatible.  See the trouble shooting \r\nsection in your manual for "
            "possible solutions\r\n\r\nYou may need to eliminate the use of quote marks in your "
            "title or remarks."));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(messages()[0].title.isEmpty());
    EXPECT_TRUE(doc.ScoreFileName.isEmpty());
    EXPECT_EQ(w->editState().Saved, 1);
    EXPECT_EQ(w->editState().CursorOn, 0);
    EXPECT_EQ(doc.entry(1).Kind, KindHeader);
    // The failed open leaves an empty score: LastEntry 0 with a fresh header in entry 1.
    EXPECT_EQ(doc.LastEntry, 0);
    EXPECT_FALSE(w->menuAction(QStringLiteral("mnuSave"))->isEnabled());
}

TEST_F(MainWinTest, OpenOfAScoreWithoutMeasuresGivesItTheFirstHeader)
{
    start();
    const QString empty = path("empty.gui");
    dialogs.answerSave(empty);
    // Right after New, LastEntry is 0, so only the title record is written.
    w->mnuSaveAs_Click(); // right after New: the title entry only
    dialogs.answerOpen(empty);
    w->mnuOpen_Click();
    // Reopening a file with no measures gives back a default 4/4 header for measure 1.
    EXPECT_EQ(doc.LastEntry, 0);
    EXPECT_EQ(doc.entry(1).Kind, KindHeader);
    EXPECT_EQ(doc.entry(1).Measure, 1);
    EXPECT_EQ(doc.entry(1).Beats, 4);
    EXPECT_EQ(doc.entry(1).BeatUnit, 4);
    EXPECT_EQ(doc.CurEntry, 2);
}

TEST_F(MainWinTest, SaveAsThenSaveWriteTheScoreFile)
{
    start();
    doc.titleEntry().Chord = QStringLiteral("First");
    modify();
    // No suffix is typed; the dialog's default suffix turns "tune" into "tune.gui".
    dialogs.answerSave(path("tune"));
    w->mnuSaveAs_Click();
    const auto save = dialogs.callsOf(Kind::SaveFile);
    ASSERT_EQ(save.size(), 1u);
    EXPECT_EQ(save[0].filters, (QStringList{"Guitar Files (*.gui)", "All Files (*)"}));
    EXPECT_EQ(save[0].defaultSuffix, QStringLiteral("gui"));
    // An untitled score proposes no file name.
    EXPECT_TRUE(save[0].proposed.isEmpty());
    const QString file = path("tune.gui");
    EXPECT_EQ(doc.ScoreFileName, file);
    EXPECT_EQ(w->editState().Saved, 1);
    EXPECT_TRUE(w->menuAction(QStringLiteral("mnuSave"))->isEnabled());
    // The title entry's nine-line record; the empty first measure is not written.
    EXPECT_EQ(fileBytes(file), QByteArray("0,0,0\r\n0,0,0,0\r\n0,\"\",\" \",\" \",\"First\"\r\n"
                                          "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"));

    doc.titleEntry().Chord = QStringLiteral("Second");
    modify();
    // Save reuses the name Save As set and opens no dialog.
    w->mnuSave_Click();
    EXPECT_EQ(w->editState().Saved, 1);
    Document back;
    ASSERT_TRUE(ReadScoreFile(back, file).ok());
    EXPECT_EQ(back.titleEntry().Chord, QStringLiteral("Second"));
    EXPECT_EQ(back.LastEntry, 0);
}

TEST_F(MainWinTest, AFailedSaveIsReportedAndChangesNothing)
{
    start();
    // A read-only folder; where that does not stop a write (as root), a
    // folder that cannot exist because a file has its name.
    const QString folder = path("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Only read and execute for the owner, so files cannot be created inside.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QString bad = folder + QStringLiteral("/tune.gui");
    {
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            ASSERT_TRUE(writeTextFile(path("plain"), QStringLiteral("x"), Durability::Synced).ok());
            bad = path("plain") + QStringLiteral("/tune.gui");
        }
    }
    modify();
    dialogs.answerSave(bad);
    w->mnuSaveAs_Click();
    ASSERT_EQ(messages().size(), 1u);
    // The message is "Could not save", the path and a blank line, followed by at least one more
    // character for the reason.
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral("Could not save ") + bad +
                                              QStringLiteral("\n\n")));
    EXPECT_GT(messages()[0].text.size(),
              (QStringLiteral("Could not save ") + bad + QStringLiteral("\n\n")).size());
    EXPECT_EQ(messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(messages()[0].title.isEmpty());
    // A failed Save As keeps neither the unsaved flag's change nor the new name, and Save stays
    // disabled.
    EXPECT_EQ(w->editState().Saved, 0);
    EXPECT_TRUE(doc.ScoreFileName.isEmpty());
    EXPECT_FALSE(w->menuAction(QStringLiteral("mnuSave"))->isEnabled());

    doc.ScoreFileName = bad;
    // Save to the same bad name reports a second time and still leaves the score unsaved.
    w->mnuSave_Click();
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(w->editState().Saved, 0);
}

TEST_F(MainWinTest, NothingIsSavedWhileAnInsertedMeasureIsPending)
{
    start();
    doc.ScoreFileName = path("pending.gui");
    // While an inserted measure is pending, Save, Save As and New's Yes all write nothing and open
    // no dialog.
    w->editState().EntryMode = EntryInsertPending;
    modify();
    w->mnuSave_Click();
    w->mnuSaveAs_Click();
    EXPECT_FALSE(QFile::exists(doc.ScoreFileName));
    dialogs.answerYes();
    w->mnuNew_Click();
    EXPECT_EQ(w->editState().Saved, 0);
    EXPECT_EQ(doc.ScoreFileName, path("pending.gui"));
    EXPECT_TRUE(dialogs.callsOf(Kind::SaveFile).empty());
}

TEST_F(MainWinTest, SplashGivesTheFocusOnceWhateverTheOrderAndIgnoresEscape)
{
    // Both orders are run: the button first, or the timer first.
    for (bool clickFirst : {true, false}) {
        doc = Document{};
        start();
        // A QPointer becomes null when the splash is deleted, which the end of the loop checks.
        QPointer<Splash> splash = w->splash();
        ASSERT_TRUE(splash);
        // Escape neither hides the splash nor finishes it.
        QTest::keyClick(splash, Qt::Key_Escape);
        EXPECT_TRUE(splash->isVisible());
        EXPECT_FALSE(splash->isDone());

        ImageSurface& box = w->staffBox()->surface();
        // A line drawn by hand that a redraw of the staff box would wipe out.
        box.line(100, 100, 200, 100); // a mark that a redraw would clear
        const QImage marked = box.image().copy();
        if (clickFirst)
            splash->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        else
            splash->Timer1_Timer();
        EXPECT_NE(box.image(), marked); // redrawn once
        EXPECT_FALSE(splash->timer().isActive());
        // Focus moves to the staff box, unless the window is not active (as when running without a
        // display).
        EXPECT_TRUE(w->staffBox()->hasFocus() || !w->isActiveWindow());
        box.line(100, 100, 200, 100);
        const QImage again = box.image().copy();
        // A second trigger finds the splash already done and does not redraw.
        splash->Timer1_Timer();
        EXPECT_EQ(box.image(), again); // no second redraw
        QTest::qWait(0);
        // The splash is deleted later, so deferred deletes are flushed before the QPointer is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull());
        w.reset();
    }
}

TEST_F(MainWinTest, SplashCloseBoxClosesWithoutMovingTheFocus)
{
    start();
    Splash* splash = w->splash();
    ImageSurface& box = w->staffBox()->surface();
    box.line(100, 100, 200, 100);
    const QImage marked = box.image().copy();
    // Closing the splash finishes it and stops its timer but does not redraw the staff box, so the
    // mark stays.
    splash->close();
    EXPECT_TRUE(splash->isDone());
    EXPECT_FALSE(splash->timer().isActive());
    splash->Timer1_Timer();
    EXPECT_EQ(box.image(), marked);
}

TEST_F(MainWinTest, AboutBoxIsOneWindowBroughtUpAgain)
{
    start();
    w->mnuAbout_Click();
    frmAbout* first = w->aboutBox();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("About Brindlecove"));
    // The about box has no buttons, and its label shows an image.
    EXPECT_TRUE(first->findChildren<QAbstractButton*>().isEmpty());
    EXPECT_FALSE(first->findChild<QLabel*>()->pixmap().isNull());
    // A second About brings back the same window instead of making a new one.
    w->mnuAbout_Click();
    EXPECT_EQ(w->aboutBox(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(MainWinTest, MenuBarHasEveryItemWithItsShortcutAndOnlyPasteDisabledAtStart)
{
    start();
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence keys;
        bool enabled;
    };
    // Each action's caption, shortcut and starting state; Paste is the only one disabled.
    const Item items[] = {
        {"mnuNew", "&New", {}, true},
        {"mnuOpen", "&Open", {}, true},
        {"mnuAppend", "Appen&d", {}, true},
        {"mnuSaveAs", "Save &As", {}, true},
        {"mnuPageSetup", "Page Setup", {}, true},
        {"mnuPrint", "&Print", {}, true},
        {"mnuExit", "E&xit", {}, true},
        {"mnuCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), true},
        {"mnuPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_P), false},
        {"mnuChord", "&Chord", QKeySequence(Qt::Key_F1), true},
        {"mnuRightHand", "&Right Hand Editing", QKeySequence(Qt::Key_F2), true},
        {"mnuLeftHand", "&Left Hand Editing", QKeySequence(Qt::Key_F3), true},
        {"mnuHardBreak", "&Hard Line Break", QKeySequence(Qt::CTRL | Qt::Key_N), true},
        {"mnuRest", "Rest", QKeySequence(Qt::Key_F4), true},
        {"mnuHalfRest", "&Half Rest", QKeySequence(Qt::CTRL | Qt::Key_H), true},
        {"mnuWholeRest", "&Whole Rest", QKeySequence(Qt::CTRL | Qt::Key_W), true},
        {"mnuRepeatSign", "&Repeat Sign", QKeySequence(Qt::Key_F6), true},
        {"mnuRepeatStart", "Repeat &Start", QKeySequence(Qt::Key_F8), true},
        {"mnuDoubleBar", "&Double Bar", QKeySequence(Qt::Key_F9), true},
        {"mnuBeginDoubleBar", "&Begin Double Bar", QKeySequence(Qt::Key_F12), true},
        {"mnuSign", "Sign", QKeySequence(Qt::SHIFT | Qt::Key_F5), true},
        {"mnuCoda", "Coda", QKeySequence(Qt::SHIFT | Qt::Key_F4), true},
        {"mnuFine", "fine", QKeySequence(Qt::SHIFT | Qt::Key_F3), true},
        {"mnuDS", "D.S.", QKeySequence(Qt::SHIFT | Qt::Key_F8), true},
        {"mnuDC", "D.C.", QKeySequence(Qt::SHIFT | Qt::Key_F9), true},
        {"mnuDSalFine", "D.S. al Fine", QKeySequence(Qt::SHIFT | Qt::Key_F1), true},
        {"mnuDCalFine", "D.C. al Fine", QKeySequence(Qt::SHIFT | Qt::Key_F2), true},
        {"mnuDSalCoda", "D.S. al Coda", QKeySequence(Qt::SHIFT | Qt::Key_F6), true},
        {"mnuDCalCoda", "D.C. al Coda", QKeySequence(Qt::SHIFT | Qt::Key_F7), true},
        {"mnuRepeatBrackets", "Repeat Brackets", QKeySequence(Qt::Key_F7), true},
        {"mnuBass", "&Mandolin/Bass", {}, true},
        {"mnuMidiSetup", "&Set up", {}, true},
        {"mnuSmallView", "&Small View", {}, true},
        {"mnuAbout", "&About", {}, true},
    };
    for (const Item& item : items) {
        QAction* a = w->menuAction(QString::fromLatin1(item.name));
        ASSERT_NE(a, nullptr) << item.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(item.caption)) << item.name;
        EXPECT_EQ(a->shortcut(), item.keys) << item.name;
        EXPECT_EQ(a->isEnabled(), item.enabled) << item.name;
    }
    QStringList menus;
    // Top-level menus in order, compared by caption.
    for (QAction* m : w->menuBar()->actions())
        menus << m->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Symbols", "E&ndings", "&Instrument", "&MIDI",
                                  "&Page", "&Help"}));

    // The separators group the Edit and Symbols items.
    const auto layout = [&](int menu) {
        QStringList items;
        for (QAction* a : w->menuBar()->actions().at(menu)->menu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return items;
    };
    // Menu 1 is Edit, menu 2 is Symbols.
    EXPECT_EQ(
        layout(1),
        (QStringList{"mnuInsertBefore", "mnuInsertAfter", "mnuDeleteNote", "-", "mnuCopyClipboard",
                     "mnuCopy", "mnuPaste", "-", "mnuInsertMeasure", "mnuDeleteMeasure", "-",
                     "mnuChord", "mnuRemarks", "mnuRightHand", "mnuLeftHand", "mnuHardBreak"}));
    EXPECT_EQ(layout(2),
              (QStringList{"mnuRest", "mnuHalfRest", "mnuWholeRest", "-", "mnuRepeatSign",
                           "mnuRepeatStart", "mnuDoubleBar", "mnuBeginDoubleBar"}));
}

TEST_F(MainWinTest, MenuShortcutsWorkWhileTheStaffBoxHasTheFocus)
{
    start();
    QAction* chord = w->menuAction(QStringLiteral("mnuChord"));
    // Enabled explicitly so the test depends only on the shortcut being delivered.
    chord->setEnabled(true);
    int fired = 0;
    QObject::connect(chord, &QAction::triggered, [&] { ++fired; });
    // The window must be active for the staff box to take the focus that the wait checks.
    w->activateWindow();
    w->staffBox()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->staffBox()->hasFocus(); }));
    // F1 is sent to the staff box; the action fires once, so the box does not swallow it.
    QTest::keyClick(w->staffBox(), Qt::Key_F1);
    EXPECT_EQ(fired, 1);
}

TEST_F(MainWinTest, CursorBlinksInTheStaffBoxAndTwoTicksRestoreIt)
{
    start();
    const QImage before = w->staffBox()->surface().image().copy();
    const int16_t on = w->editState().CursorOn;
    // One tick toggles CursorOn and draws the cursor change; a second tick restores both the flag
    // and the exact image.
    w->Timer1_Timer();
    EXPECT_NE(w->staffBox()->surface().image(), before);
    EXPECT_NE(w->editState().CursorOn, on);
    w->Timer1_Timer();
    EXPECT_EQ(w->staffBox()->surface().image(), before);
    EXPECT_EQ(w->editState().CursorOn, on);
}

TEST_F(MainWinTest, ShowNoteValuePressesExactlyOneButton)
{
    start();
    // For values 1, 11 and 4, exactly the matching button among 1 to 11 is checked.
    for (int v : {1, 11, 4}) {
        w->ShowNoteValue(v);
        for (int b = 1; b <= 11; ++b)
            EXPECT_EQ(w->noteButton(b)->isChecked(), b == v) << v << ' ' << b;
    }
    // Showing only changes the buttons; NoteValue stays at 7 from start-up.
    EXPECT_EQ(w->editState().NoteValue, 7); // showing never changes the value
}
