// The names of the system's MIDI output ports, for the device dialog. No
// port is opened.
#pragma once

#include <QString>
#include <vector>

class MidiPortList {
  public:
    virtual ~MidiPortList() = default;
    // The output ports' names in the system's order; empty when there is no
    // MIDI service or it reports an error.
    virtual std::vector<QString> outputNames() const = 0;
};

// The ALSA sequencer's output ports through RtMidi.
class RtMidiPortList : public MidiPortList {
  public:
    std::vector<QString> outputNames() const override;
};
