// Plays a built MIDI file: one synthesizer with a player for each Play, loop
// by the player's loop count, tempo by its tempo factor, volume by the
// synthesizer's gain. The MIDI window drives it; tests use a fake.
#pragma once

#include <QString>

class PlaybackEngine {
  public:
    enum class StartResult {
        Started,       // playing through the sound device
        StartedSilent, // no sound device: a silent output that runs in real time
        Failed,        // nothing can play; the engine is shut down
    };

    virtual ~PlaybackEngine() = default;

    virtual StartResult start() = 0;
    // Stops, silences and releases everything; drops the loaded file. Safe to
    // call at any time, also twice.
    virtual void shutDown() = 0;

    // Keeps the file's bytes for the next Play; false with the reason in
    // *error when the file cannot be read or is not a MIDI file (the previous
    // file is then dropped).
    virtual bool load(const QString& path, QString* error) = 0;
    virtual bool hasSegment() const = 0;

    // Plays the loaded file from its start with a new player, once or in an
    // endless loop; false when it cannot.
    virtual bool play(bool loop) = 0;
    // Stops at once and silences every sounding note.
    virtual void stop() = 0;

    // The tempo factor of the playing player and of every later one (1.0 is
    // the file's own tempo); false, and nothing changes, when it is refused.
    virtual bool setTempoFactor(double factor) = 0;
    // The volume in hundredths of a decibel, now and at every later start;
    // false, and nothing changes, when it is refused.
    virtual bool setVolumeMb(int mb) = 0;

    // True once a played file has reached its end.
    virtual bool reachedEnd() = 0;
};
