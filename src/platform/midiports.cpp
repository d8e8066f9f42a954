#include "platform/midiports.h"

#include <QLoggingCategory>
#include <RtMidi.h>
#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcMidiPorts, "strumvale.midiports")
}

std::vector<QString> RtMidiPortList::outputNames() const
{
    std::vector<QString> names;
    try {
        // ALSA by name: left open, RtMidi may try JACK first.
        RtMidiOut out(RtMidi::LINUX_ALSA, "Strumvale");
        const unsigned int count = out.getPortCount();
        for (unsigned int i = 0; i < count; ++i)
            names.push_back(QString::fromStdString(out.getPortName(i)));
    } catch (const std::exception& e) {
        // RtMidiError too: without a sequencer device the constructor throws.
        qCWarning(lcMidiPorts, "MIDI output ports are not available: %s", e.what());
        names.clear();
    }
    return names;
}
