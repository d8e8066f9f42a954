// What the synthesizer's player will make of a standard MIDI file, found
// before it is given the file: whether it reads it, and how long it lasts.
// The player loops for ever without moving on when a looped file cannot be
// read or lasts no time at all, so such a file must never reach it.
#pragma once

#include <QByteArray>
#include <QString>

struct MidiScan {
    // Empty when the player reads the file; else why not.
    QString problem;
    // The ticks up to the last event the player keeps: the tick at which
    // its current tick shows the end.
    int lengthTicks = 0;

    bool readable() const { return problem.isEmpty(); }
};

// Accepts only what the player reads without fault: one header of six
// bytes, format 0 to 2, a positive division in ticks, then the tracks it
// names (at most 128), each within its chunk, holding channel messages,
// system exclusive and meta events of the lengths the player requires.
MidiScan scanMidiFile(const QByteArray& bytes);
