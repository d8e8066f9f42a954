#!/usr/bin/env python3
"""Reads a standard MIDI file with mido and prints its header and events as
JSON, one short text per event, for the MIDI build tests."""
import json
import sys

import mido


def describe(msg):
    t = msg.time
    if msg.type == "note_on" and msg.velocity > 0:
        return f"on {msg.channel} {msg.note} {msg.velocity} +{t}"
    if msg.type == "note_on":
        return f"off {msg.channel} {msg.note} +{t}"
    if msg.type == "program_change":
        return f"prog {msg.channel} {msg.program} +{t}"
    if msg.type == "set_tempo":
        return f"tempo {msg.tempo} +{t}"
    if msg.type == "end_of_track":
        return f"end +{t}"
    return f"other {msg!r}"


def main():
    mid = mido.MidiFile(sys.argv[1])
    out = {
        "header": f"format {mid.type} division {mid.ticks_per_beat} tracks {len(mid.tracks)}",
        "tracks": [[describe(m) for m in track] for track in mid.tracks],
    }
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
