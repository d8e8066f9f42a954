// The entry points of the sound library, which the program opens only when
// the MIDI window first needs sound or the device list: FluidSynth, RtMidi
// and the many libraries behind them stay out of the program's start.
#include "platform/soundlibraryapi.h"

#include "platform/fluidsynthengine.h"

PlaybackEngine* strumvale_new_playback_engine()
{
    return new FluidSynthEngine(defaultSoundFontPath(), FluidSynthEngine::Output::AudioDriver);
}

MidiPortList* strumvale_new_port_list()
{
    return new RtMidiPortList;
}
