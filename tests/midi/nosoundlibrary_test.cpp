// The program without its sound library: the MIDI window still builds
// files and says once that playback is not available; the device dialog
// lists the mapper alone; the missing library is reported once.
#include "midi/frmmidisetup.h"
#include "midiwindowfixture.h"
#include "platform/soundmodule.h"
#include "support/capturedlog.h"

#include <QFile>

namespace {
class NoSoundLibraryTest : public MidiWindowTest {
  protected:
    SoundModule module{dir.filePath(QStringLiteral("libstrumvale_sound.so"))};
    CapturedLog warnings{CapturedLog::warningsOf()};

    std::unique_ptr<PlaybackEngine> makeEngine() override { return module.newPlaybackEngine(); }
};
} // namespace

TEST_F(NoSoundLibraryTest, PlaybackIsUnavailableTheFileIsBuiltAndEachIsSaidOnce)
{
    oneMeasure();
    open();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("Could not start the MIDI player. Playback is not available."));
    EXPECT_EQ(buttons(), "00110");
    for (int round = 0; round < 2; ++round) {
        button("cmdCreate")->click();
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Playfile.mid"))));
        EXPECT_EQ(buttons(), "00101");
        button("cmdClear")->click();
    }
    delete w.data();
    open();
    EXPECT_EQ(dialogs.calls().size(), 1u);

    // The device dialog: the mapper alone.
    const std::shared_ptr<const MidiPortList> ports = module.newPortList();
    frmMidiSetup setup(nullptr, doc, settings, *ports);
    auto* list = setup.findChild<QComboBox*>(QStringLiteral("ComboMidiOut"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), QStringLiteral("MIDI Mapper"));

    EXPECT_EQ(warnings.lines().filter(QStringLiteral("sound library")).size(), 1)
        << warnings.text().toStdString();
}
