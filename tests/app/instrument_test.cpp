// The Instrument menu and MIDI > Tunings through the main window: the switch
// with each answer to the save prompt, and the tuning editors it opens, with
// the settings in an INI file and the tuning files in the data folder.
#include "app/mainwin.h"
#include "editor/staffbox.h"
#include "platform/datafolder.h"
#include "platform/fontcatalogue.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "score/scorefile.h"
#include "support/pixelcount.h"
#include "support/scripteddialogs.h"
#include "tunings/defaulttunings.h"
#include "tunings/tuningeditor.h"
#include "tunings/tuningfiles.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
using Kind = ScriptedDialogs::Kind;

// A missing or unopenable file gives "<missing>" rather than empty bytes, so it can never equal
// the expected contents of a tuning file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The expected bytes of a tuning file after the defaults are written, built with the same
// tuningFileText the program uses and encoded as Latin-1.
QByteArray defaultBytes(int n)
{
    const std::vector<TuningEntry> d = defaultTuningsFor(n);
    return tuningFileText(n, d, static_cast<int>(d.size())).toLatin1();
}

class InstrumentTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerTabFont());
        // Every test starts without tuning files.
        for (int n : {4, 5, 6})
            QFile::remove(tuningPath(n));
        w = std::make_unique<MainWin>(doc, settings, dialogs, fonts, QString());
        // Any call the window makes to its exit function does nothing during the tests.
        w->setExitFunction([](int) {});
        // Start-up must return no value here; a value fails the test before any check runs.
        ASSERT_FALSE(startMainWindow(*w).has_value());
        // The checks on drawn staff lines read the staff box's image, so they wait until the first
        // paint is done.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->firstPaintDone(); }));
    }

    // A default-constructed TuningFiles uses dataFolder(), the same folder the program writes to.
    static QString tuningPath(int n) { return TuningFiles().TuningFilePath(n); }
    void menu(const char* name) { w->menuAction(QLatin1String(name))->trigger(); }
    // A modified score of one typed note, as typing leaves it.
    void modify()
    {
        doc.slot(2)->Kind = KindQuarter;
        doc.slot(2)->Measure = 1;
        doc.LastEntry = 2;
        w->editState().Saved = 0;
    }
    int shownLines() const
    {
        int n = 0;
        while (n < StaffLineCount && w->staffBox()->lineVisible(n))
            ++n;
        for (int i = n; i < StaffLineCount; ++i)
            EXPECT_FALSE(w->staffBox()->lineVisible(i));
        return n;
    }
    // The string lines New drew into the staff box, right of the cursor.
    int drawnLines() const
    {
        const ImageSurface& box = w->staffBox()->surface();
        const double k = box.pixelsPerUnit();
        int n = 0;
        for (int i = 0; i < StaffLineCount; ++i) {
            const int row = static_cast<int>(staffLineY(i) * k);
            n += darkPixels(box.image(), QRect(int(60 * k), row, int(280 * k), 1)) > 0;
        }
        return n;
    }
    // Flushes the settings to the INI file, then reads the text after "\nNumStrings=" (12
    // characters) up to the next newline, trimmed of any carriage return; a key on the file's
    // first line has no newline before it and is not found.
    QString storedStrings()
    {
        settings.sync();
        const QByteArray ini = fileBytes(iniPath);
        const qsizetype at = ini.indexOf("\nNumStrings=");
        return at < 0 ? QStringLiteral("<none>")
                      : QString::fromLatin1(ini.mid(at + 12, ini.indexOf('\n', at + 1) - at - 12))
                            .trimmed();
    }

    QTemporaryDir dir;
    // The INI file lives in the test's temporary folder, so each test starts with fresh settings.
    QString iniPath = dir.filePath(QStringLiteral("Brindlecove.ini"));
    Document doc;
    QtSettingsStore settings{iniPath};
    ScriptedDialogs dialogs;
    SystemFontCatalogue fonts;
    std::unique_ptr<MainWin> w;
};
} // namespace

TEST_F(InstrumentTest, MenuItemsAreEnabledPlainAndWithoutShortcuts)
{
    for (const char* item : {"mnuGuitar", "mnuBanjo", "mnuBass", "mnuTunings"}) {
        const QAction* a = w->menuAction(QLatin1String(item));
        EXPECT_TRUE(a->isEnabled()) << item;
        EXPECT_FALSE(a->isCheckable()) << item;
        EXPECT_TRUE(a->shortcut().isEmpty()) << item;
    }
}

namespace {
// The score's state before the switch and the answer given to the save prompt.
enum class ScoreState { Unchanged, Fresh, UnsavedNo, UnsavedYesSaved, UnsavedYesCancelled };

struct SwitchCase {
    const char* name;
    int from; // the instrument before the switch (6 after start-up)
    const char* item;
    ScoreState score;
    int strings; // the count afterwards
    const char* caption;
    const char* first; // Tunings(0) afterwards
};

// Lets googletest print a parameter by its case name instead of its raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << c.name;
}

class InstrumentSwitchTest : public InstrumentTest,
                             public ::testing::WithParamInterface<SwitchCase> {};

const SwitchCase switchCases[] = {
    {"UnchangedGuitarToBass", 6, "mnuBass", ScoreState::Unchanged, 4, "Mandolin/Bass", "Mandolin"},
    {"BassToBanjoAnsweredNo", 4, "mnuBanjo", ScoreState::UnsavedNo, 5, "Banjo", "G Tuning"},
    // The same instrument again still makes a new score.
    {"FreshBanjoToBanjo", 5, "mnuBanjo", ScoreState::Fresh, 5, "Banjo", "G Tuning"},
    {"BanjoToGuitarAnsweredYesAndSaved", 5, "mnuGuitar", ScoreState::UnsavedYesSaved, 6, "Guitar",
     "Standard"},
    {"GuitarToBassWhoseSaveAsIsCancelledStops", 6, "mnuBass", ScoreState::UnsavedYesCancelled, 6,
     "Guitar", "Standard"},
    {"GuitarToBassAnsweredNo", 6, "mnuBass", ScoreState::UnsavedNo, 4, "Mandolin/Bass", "Mandolin"},
    // Both lines come back.
    {"BassToGuitarAnsweredNo", 4, "mnuGuitar", ScoreState::UnsavedNo, 6, "Guitar", "Standard"},
};

// Any count other than 4 or 5 maps to the guitar item.
const char* instrumentItem(int strings)
{
    return strings == 4 ? "mnuBass" : strings == 5 ? "mnuBanjo" : "mnuGuitar";
}
} // namespace

TEST_P(InstrumentSwitchTest, SwitchesWithTheAnswerToThePrompt)
{
    const SwitchCase& c = GetParam();
    // Start-up leaves 6 strings; any other starting instrument is reached by a switch on the
    // unchanged score.
    if (c.from != 6) {
        menu(instrumentItem(c.from)); // an unchanged score: no prompt
        ASSERT_EQ(doc.NumStrings, c.from);
    }
    // Clears the calls and answers from set-up, so only prompts from the switch itself are
    // counted.
    dialogs.reset();
    // Each of the three unsaved states expects exactly one Yes/No prompt.
    int prompts = 1;
    switch (c.score) {
    case ScoreState::Unchanged:
        prompts = 0;
        break;
    case ScoreState::Fresh:
        // A Saved value of -1 marks a fresh score, which the switch replaces without asking.
        w->editState().Saved = -1;
        prompts = 0;
        break;
    case ScoreState::UnsavedNo:
        modify();
        dialogs.answerNo();
        break;
    case ScoreState::UnsavedYesSaved:
        modify();
        // With a file name set, Yes saves straight to kept.bjo, checked after the switch.
        doc.ScoreFileName = dir.filePath(QStringLiteral("kept.bjo"));
        dialogs.answerYes();
        break;
    case ScoreState::UnsavedYesCancelled:
        modify();
        doc.ScoreFileName.clear();
        dialogs.answerYes(); // Save As is cancelled
        break;
    }
    // Taken before the switch, so a stopped switch can be shown to leave the stored setting alone.
    const QString storedBefore = storedStrings();
    // The switch starts from the Large View so the test can see it bring the small view back.
    w->mnuLargeview_Click();
    menu(c.item);

    EXPECT_EQ(dialogs.callsOf(Kind::YesNo).size(), std::size_t(prompts));
    EXPECT_TRUE(w->staffBox()->isVisible()); // the small view, in every case
    EXPECT_EQ(doc.NumStrings, c.strings);
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("STRUMVALE Tablature Editor for ") + QLatin1String(c.caption));
    EXPECT_EQ(shownLines(), c.strings);
    EXPECT_EQ(drawnLines(), c.strings);
    EXPECT_EQ(doc.Tunings[0].Name, QLatin1String(c.first));
    EXPECT_EQ(doc.Tunings[0].Notes[1], defaultTuningsFor(c.strings)[0].Notes[1]);
    // A cancelled Save As stops the switch: still 6 strings, the score still unsaved, and the
    // setting unchanged.
    if (c.score == ScoreState::UnsavedYesCancelled) {
        EXPECT_EQ(w->editState().Saved, 0);
        EXPECT_EQ(doc.LastEntry, 2); // the score is kept
        EXPECT_EQ(storedStrings(), storedBefore);
        return;
    }
    // The tuning file holds exactly the defaults, because SetUp removed it and loading wrote them
    // once.
    EXPECT_EQ(storedStrings(), QString::number(c.strings));
    EXPECT_EQ(fileBytes(tuningPath(c.strings)), defaultBytes(c.strings));
    // New has run: an empty measure 1, the cursor on the bottom string.
    EXPECT_EQ(w->editState().Saved, 1);
    EXPECT_TRUE(doc.ScoreFileName.isEmpty());
    EXPECT_EQ(doc.LastEntry, 0);
    EXPECT_EQ(doc.entry(1).Kind, KindHeader);
    EXPECT_EQ(doc.entry(2).Kind, KindEmpty);
    EXPECT_EQ(doc.CurEntry, 2);
    EXPECT_EQ(w->editState().CursorY, stringLineY(c.strings));
    EXPECT_EQ(w->pageView().CurPage, 0);
    EXPECT_EQ(w->pageViewport()->pageCount(), 1);
    if (c.score == ScoreState::UnsavedYesSaved) {
        Document back;
        ASSERT_TRUE(ReadScoreFile(back, dir.filePath(QStringLiteral("kept.bjo"))).ok());
        EXPECT_EQ(back.entry(2).Kind, KindQuarter);
    }
    // Tunings(0) keeps the notes the shorter instruments do not read.
    if (c.strings == 6) {
        // Notes 1 to 6 of the guitar's first default tuning; the entry at index 0 is not a string.
        EXPECT_EQ(doc.Tunings[0].Notes, (std::array<int16_t, 7>{0, 64, 59, 55, 50, 45, 40}));
    }
}

INSTANTIATE_TEST_SUITE_P(EachInstrumentAndAnswer, InstrumentSwitchTest,
                         ::testing::ValuesIn(switchCases),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                             return std::string(info.param.name);
                         });

// Runs twice on one window: Yes leaves 6 strings and pending mode with nothing written, and No
// then switches to 5 strings, where New resets Saved to 1 and the mode to EntryNotes.
TEST_F(InstrumentTest, APendingInsertionStopsTheSwitchOnYesAndIsDroppedOnNo)
{
    for (bool yes : {true, false}) {
        modify();
        doc.ScoreFileName = dir.filePath(QStringLiteral("song.gui"));
        w->editState().EntryMode = EntryInsertPending;
        yes ? dialogs.answerYes() : dialogs.answerNo();
        w->mnuBanjo_Click();
        EXPECT_EQ(doc.NumStrings, yes ? 6 : 5);
        EXPECT_EQ(w->editState().Saved, yes ? 0 : 1);
        EXPECT_EQ(w->editState().EntryMode, yes ? EntryInsertPending : EntryNotes);
        // In neither case does song.gui appear, so even Yes writes no file while an insertion is
        // pending.
        EXPECT_FALSE(QFile::exists(doc.ScoreFileName));
    }
}

// The banjo file starts with 3 defaults; Add makes the editor's list 4, and reopening must show
// that same unsaved list.
TEST_F(InstrumentTest, TuningsShowsTheEditorOfTheCurrentInstrumentAndLoadsItOnlyOnce)
{
    menu("mnuBanjo");
    menu("mnuTunings");
    QPointer<TuningEditor> banjo = w->tuningEditor(5);
    ASSERT_TRUE(banjo);
    EXPECT_EQ(banjo->objectName(), QStringLiteral("banjo"));
    EXPECT_EQ(banjo->windowTitle(), QStringLiteral("Tuning for 5 String Instrument"));
    EXPECT_TRUE(banjo->isVisible());
    EXPECT_EQ(banjo->parentWidget(), w.get());
    EXPECT_EQ(w->tuningEditor(4), nullptr);
    EXPECT_EQ(w->tuningEditor(6), nullptr);
    EXPECT_TRUE(w->menuAction(QStringLiteral("mnuTunings"))->isEnabled());

    // Shown again while open: the same window with its unsaved list.
    static_cast<QPushButton*>(banjo->control(TuningControl::Add))->click(); // "Text2"
    menu("mnuTunings");
    EXPECT_EQ(w->tuningEditor(5), banjo.data());
    EXPECT_EQ(banjo->tunings().count(), 4);

    // Another instrument opens its own editor beside the first.
    menu("mnuBass");
    menu("mnuTunings");
    ASSERT_NE(w->tuningEditor(4), nullptr);
    EXPECT_EQ(w->tuningEditor(4)->windowTitle(), QStringLiteral("Tuning for 4 String Instrument"));
    EXPECT_TRUE(banjo->isVisible());

    // Closed, it is gone; the next one loads the file again.
    banjo->close();
    // The closed editor is deleted through a posted DeferredDelete event; sending it now lets the
    // QPointer be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(banjo.isNull());
    EXPECT_EQ(w->tuningEditor(5), nullptr);
    menu("mnuBanjo");
    menu("mnuTunings");
    ASSERT_NE(w->tuningEditor(5), nullptr);
    // The new editor reads the file again, finding the 3 defaults because the added entry was
    // never saved.
    EXPECT_EQ(w->tuningEditor(5)->tunings().count(), 3);
    // Opening, switching and closing editors asks the user nothing.
    EXPECT_TRUE(dialogs.calls().empty());
}

// The guitar editor opened before a switch to banjo still saves to the 6-string file only.
TEST_F(InstrumentTest, AnEditorSavedAfterASwitchWritesOnlyItsOwnInstrumentsTunings)
{
    menu("mnuTunings");
    TuningEditor* guitar = w->tuningEditor(6);
    ASSERT_NE(guitar, nullptr);
    auto* name = static_cast<QLineEdit*>(guitar->control(TuningControl::Name));
    // Add appends the name "Mine" with the notes in the editor's boxes, which still hold the first
    // tuning's notes, 64 down to 40.
    name->setText(QStringLiteral("Mine"));
    static_cast<QPushButton*>(guitar->control(TuningControl::Add))->click();
    // The editor's edits never reach the program's table.
    EXPECT_EQ(doc.Tunings.size(), 1u);
    EXPECT_EQ(doc.Tunings[0].Name, QStringLiteral("Standard"));

    // Switching reloads the program's table from the banjo file, while the guitar editor keeps its
    // own list.
    menu("mnuBanjo");
    EXPECT_EQ(doc.Tunings[0].Name, QStringLiteral("G Tuning"));
    static_cast<QPushButton*>(guitar->control(TuningControl::Save))->click();
    // The saved file is the six defaults followed by one new line, in the same format: the quoted
    // name, then the notes separated by commas, ending in CR LF.
    EXPECT_EQ(fileBytes(tuningPath(6)), defaultBytes(6) + "\"Mine\",64,59,55,50,45,40\r\n");
    EXPECT_EQ(fileBytes(tuningPath(5)), defaultBytes(5));
    EXPECT_EQ(doc.Tunings[0].Name, QStringLiteral("G Tuning"));
    // The editor still lists its own instrument.
    EXPECT_EQ(static_cast<QComboBox*>(guitar->control(TuningControl::List))->itemText(0),
              QStringLiteral("Standard"));
}
