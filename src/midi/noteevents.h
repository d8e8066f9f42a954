// The note events of one string: each visited entry of the score walk turns
// into Note On and Note Off events or into time, with ties, legato and
// slides.
#pragma once

#include <vector>

struct Document;
class MidiFileWriter;

// The velocity of a note that follows no legato.
inline constexpr int FullVelocity = 100;

// Ticks of one entry: T x units / 12, rounded down entry by entry; 0 for a
// kind that is neither a note value nor a rest.
int entryTicks(int kind, int ticksPerQuarter);

struct StringTrackSpec {
    int string = 1;          // 1..NumStrings; also the MIDI channel
    int pitch = 0;           // note number of the open string, capo included
    int program = 0;         // General MIDI program
    int ticksPerQuarter = 0; // T
};

// Writes into the writer's open track the program change of the string,
// then the events of the visited entries in walk order. Time left over at
// the end (trailing rests, an unfinished tie) is dropped.
void writeStringTrack(MidiFileWriter& writer, const Document& doc, const std::vector<int>& visits,
                      const StringTrackSpec& setup);
