/*
 * Tests that the main window's MIDI menu commands open one MIDI window and one device-setup
 * dialog, make the synthesizer engine only when the MIDI window first needs it, and store
 * instrument, tempo and device in the settings. The fixture builds the main window over in-memory
 * settings and scripted dialogs and replaces the exit function with a recorder. It also hands the
 * window an engine factory that counts the engines it makes and a fake port list that counts its
 * queries. Each test drives the window through menu actions and the child windows' buttons.
 */
#include "app/mainwin.h"
#include "midi/frmbldmidi.h"
#include "midi/frmmidisetup.h"
#include "platform/datafolder.h"
#include "platform/fluidsynthengine.h"
#include "platform/fontcatalogue.h"
#include "platform/midiports.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
class TwoPorts : public MidiPortList {
  public:
    // Mutable because outputNames is const, so the test can count how often the window asks for
    // ports.
    mutable int calls = 0;
    std::vector<QString> outputNames() const override
    {
        ++calls;
        // The setup dialog's list is expected to show three entries for these two ports.
        return {QStringLiteral("Port A"), QStringLiteral("Port B")};
    }
};

class MidiCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerTabFont());
        // Removed so each test starts without a Strings6.tun left over from an earlier run.
        QFile::remove(QDir(dataFolder()).filePath(QStringLiteral("Strings6.tun")));
        w = std::make_unique<MainWin>(doc, settings, dialogs, fonts, QString());
        // Records exit statuses instead of ending the test process.
        w->setExitFunction([this](int status) { exits.push_back(status); });
        // The real synthesizer without a driver; the file's tunings are real too.
        w->setMidiPlatform(
            [this] {
                // Counts factory calls, so tests can check the engine is made once and only when
                // the MIDI window opens.
                ++engines;
                return std::make_unique<FluidSynthEngine>(
                    QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
                    FluidSynthEngine::Output::None);
            },
            ports);
        ASSERT_FALSE(startMainWindow(*w).has_value());
        // Waits until the window has painted once, so tests begin from a fully shown window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->firstPaintDone(); }));
    }
    void menu(const char* name) { w->menuAction(QLatin1String(name))->trigger(); }
    QString setting(const char* section, const char* key) const
    {
        // "none" marks a key that was never written, apart from any stored value.
        return settings.get(QLatin1String(section), QLatin1String(key), QStringLiteral("none"));
    }

    Document doc;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    SystemFontCatalogue fonts;
    // A shared pointer so the test can still read calls after handing the list to the window.
    std::shared_ptr<TwoPorts> ports = std::make_shared<TwoPorts>();
    int engines = 0;
    std::unique_ptr<MainWin> w;
    std::vector<int> exits;
};
} // namespace

TEST_F(MidiCommandsTest, OpenMidiShowsTheSmallViewAndOneWindowWithTheFilesTunings)
{
    // Start-up makes no engine: the SoundFont waits for the MIDI window.
    EXPECT_EQ(engines, 0);
    w->mnuLargeview_Click();
    ASSERT_TRUE(w->menuAction(QStringLiteral("mnuOpenMidi"))->isEnabled());
    menu("mnuOpenMidi");
    EXPECT_TRUE(w->toolStrip()->isVisible());
    frmBldMidi* midi = w->midiWindow();
    ASSERT_NE(midi, nullptr);
    EXPECT_TRUE(midi->isVisible());
    EXPECT_EQ(midi->parentWidget(), w.get());
    EXPECT_EQ(engines, 1);
    auto* tunings = midi->findChild<QComboBox*>(QStringLiteral("Combo1"));
    EXPECT_EQ(tunings->count(), 4);
    EXPECT_EQ(tunings->currentText(), QStringLiteral("Standard"));
    EXPECT_EQ(midi->stringPitch()[1], 64);
    EXPECT_EQ(midi->stringPitch()[6], 40);
    EXPECT_TRUE(dialogs.calls().empty());
    // A second Open MIDI brings the same window forward.
    menu("mnuOpenMidi");
    EXPECT_EQ(w->midiWindow(), midi);
    EXPECT_EQ(engines, 1);

    // Exit closes and stores; the next Open MIDI loads a new window.
    midi->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    // Processes pending deferred deletions so the closed window is gone before midiWindow() is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->midiWindow(), nullptr);
    EXPECT_EQ(setting("Guitar", "Instrument"), "25");
    EXPECT_EQ(setting("Guitar", "Tempo"), "130");
    // The engine, and with it the SoundFont, is kept for the run.
    menu("mnuOpenMidi");
    EXPECT_NE(w->midiWindow(), nullptr);
    EXPECT_EQ(engines, 1);
}

TEST_F(MidiCommandsTest, EndingTheProgramWithTheWindowOpenSavesNothing)
{
    menu("mnuOpenMidi");
    // QPointer turns null when the window is destroyed, which is checked after the main window is
    // reset.
    QPointer<frmBldMidi> midi = w->midiWindow();
    menu("mnuExit");
    EXPECT_EQ(exits, std::vector<int>{0});
    w.reset();
    EXPECT_TRUE(midi.isNull());
    EXPECT_EQ(setting("Guitar", "Instrument"), "none");
    EXPECT_EQ(setting("Guitar", "Tempo"), "none");
    EXPECT_EQ(setting("Guitar", "Tuning"), "0"); // written when it loaded
}

TEST_F(MidiCommandsTest, SetUpShowsOneDeviceDialogForTheWholeRun)
{
    ASSERT_TRUE(w->menuAction(QStringLiteral("mnuMidiSetup"))->isEnabled());
    menu("mnuMidiSetup");
    frmMidiSetup* setup = w->midiSetupWindow();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    auto* list = setup->findChild<QComboBox*>(QStringLiteral("ComboMidiOut"));
    EXPECT_EQ(list->count(), 3);
    // Selecting the third entry is expected to store device "1" in the document and under Prefs.
    list->setCurrentIndex(2);
    setup->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    EXPECT_FALSE(setup->isVisible());
    EXPECT_EQ(doc.MidiDevice, QStringLiteral("1"));
    EXPECT_EQ(setting("Prefs", "MIDIDEVICE"), "1");
    menu("mnuMidiSetup");
    EXPECT_EQ(w->midiSetupWindow(), setup);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(list->currentIndex(), 2);
    // Opening the dialog twice queries the ports only once, because the same dialog is shown
    // again.
    EXPECT_EQ(ports->calls, 1);
    // The device is only stored: no engine was made for it.
    EXPECT_EQ(engines, 0);
}
