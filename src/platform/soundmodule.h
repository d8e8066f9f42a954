// The system's playback engine and MIDI port list, from the sound library
// opened on first use. Without the library the engine fails to start and
// the port list is empty, as they do without a sound device or a sequencer;
// that the library is missing is said once.
#pragma once

#include "platform/midiports.h"
#include "platform/playbackengine.h"
#include "platform/soundlibraryapi.h"

#include <QLibrary>
#include <memory>

class SoundModule {
  public:
    // The library at path, opened at the first request.
    explicit SoundModule(const QString& path);

    std::unique_ptr<PlaybackEngine> newPlaybackEngine();
    std::shared_ptr<const MidiPortList> newPortList();

  private:
    // The entry point, or nullptr without the library.
    template <typename Function> Function entry(SoundEntry<Function> e);

    QLibrary library_;
    bool tried_ = false;
};

// The library beside the program.
std::unique_ptr<PlaybackEngine> makeSystemPlaybackEngine();
std::shared_ptr<const MidiPortList> makeSystemPortList();
