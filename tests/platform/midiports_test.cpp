#include "platform/midiports.h"

#include <gtest/gtest.h>

// Without a sequencer device (containers, CI) RtMidi throws while it is
// created; the list is then empty. With one, every port has a name.
TEST(RtMidiPortList, ListsTheOutputPortsOrNothingWithoutThrowing)
{
    std::vector<QString> names;
    EXPECT_NO_THROW(names = RtMidiPortList().outputNames());
    for (const QString& name : names)
        EXPECT_FALSE(name.isEmpty());
}
