#include "platform/fluidsynthengine.h"
#include "platform/soundmodule.h"

#include <QLibrary>
#include <gtest/gtest.h>

// The library the program opens: both entry points are there under the
// names and types the program looks up, and give the real engine and port
// list.
TEST(SoundModule, TheRealLibraryGivesTheEngineAndThePortList)
{
    QLibrary library(QStringLiteral(STRUMVALE_SOUND_LIBRARY));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    EXPECT_NE(library.resolve(NewPlaybackEngineEntry.name), nullptr);
    EXPECT_NE(library.resolve(NewPortListEntry.name), nullptr);

    SoundModule module(QStringLiteral(STRUMVALE_SOUND_LIBRARY));
    const std::unique_ptr<PlaybackEngine> engine = module.newPlaybackEngine();
    EXPECT_NE(dynamic_cast<FluidSynthEngine*>(engine.get()), nullptr);
    const std::shared_ptr<const MidiPortList> ports = module.newPortList();
    EXPECT_NE(dynamic_cast<const RtMidiPortList*>(ports.get()), nullptr);
}
