#!/usr/bin/env python3
"""Reads standard MIDI files with mido and prints, as one JSON list, each
file's header and events, one short text per event, for the MIDI build
tests. One process reads all the files a test gives it."""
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


def read(path):
    mid = mido.MidiFile(path)
    return {
        "header": f"format {mid.type} division {mid.ticks_per_beat} tracks {len(mid.tracks)}",
        "tracks": [[describe(m) for m in track] for track in mid.tracks],
    }


def main():
    json.dump([read(path) for path in sys.argv[1:]], sys.stdout)


if __name__ == "__main__":
    main()
