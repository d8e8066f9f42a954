// The entry points of the sound library, which the program opens only when
// the MIDI window first needs sound or the device list: FluidSynth, RtMidi
// and the many libraries behind them stay out of the program's start.
#include "platform/fluidsynthengine.h"
#include "platform/midiports.h"

extern "C" {
PlaybackEngine* strumvale_new_playback_engine()
{
    return new FluidSynthEngine(defaultSoundFontPath(), FluidSynthEngine::Output::AudioDriver);
}

MidiPortList* strumvale_new_port_list()
{
    return new RtMidiPortList;
}
}
