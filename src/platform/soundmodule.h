// The system's playback engine and MIDI port list, from the sound library
// opened on first use. Without the library the engine fails to start and
// the port list is empty, as they do without a sound device or a sequencer.
#pragma once

#include "platform/midiports.h"
#include "platform/playbackengine.h"

#include <memory>

std::unique_ptr<PlaybackEngine> makeSystemPlaybackEngine();
std::shared_ptr<const MidiPortList> makeSystemPortList();
