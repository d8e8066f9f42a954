// The entry points of the sound library, libstrumvale_sound.so, which the
// program opens at run time. Declared once, here, for the library that
// defines them and for the program that looks them up by name: a name or a
// type changed on one side no longer compiles on the other.
#pragma once

#include "platform/midiports.h"
#include "platform/playbackengine.h"

// The library is built with hidden visibility: these two are the only names
// it exports.
extern "C" {
// A new playback engine over the system's sound device; the caller owns it.
[[gnu::visibility("default")]] PlaybackEngine* strumvale_new_playback_engine();
// A new list of the system's MIDI output ports; the caller owns it.
[[gnu::visibility("default")]] MidiPortList* strumvale_new_port_list();
}

// An entry point as the program looks it up: its name and its type.
template <typename Function> struct SoundEntry {
    constexpr explicit SoundEntry(const char* n) : name(n) {}
    const char* name;
};
#define STRUMVALE_SOUND_ENTRY(function) SoundEntry<decltype(&function)>(#function)

inline constexpr auto NewPlaybackEngineEntry = STRUMVALE_SOUND_ENTRY(strumvale_new_playback_engine);
inline constexpr auto NewPortListEntry = STRUMVALE_SOUND_ENTRY(strumvale_new_port_list);

// The library's file name, beside the program.
inline constexpr char SoundLibraryFileName[] = "libstrumvale_sound.so";
