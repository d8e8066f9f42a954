// Plays a built MIDI file: one synthesizer with a player for each Play, loop
// by the player's loop count, tempo by its tempo factor, volume by the
// synthesizer's gain. The audio output runs only while a file plays. The
// MIDI window drives it through Playback; tests use a fake.
#pragma once

#include <QByteArray>
#include <QString>

class PlaybackEngine {
  public:
    enum class StartResult {
        Started,       // playing through the sound device
        StartedSilent, // no sound device: a silent output that runs in real time
        Failed,        // nothing can play
    };

    // Stops, silences and releases everything.
    virtual ~PlaybackEngine() = default;

    // Loads the SoundFont at the first call and keeps the result: later calls
    // return it at once. The first call may take seconds; it may run on
    // another thread, and until it returns the owner calls only the file's
    // members (load, unload, hasSegment).
    virtual StartResult start() = 0;

    // Keeps a MIDI file's bytes for the next Play; false with the reason in
    // *error when they are not a MIDI file the player reads (the previous
    // file is then dropped). The engine never opens a file itself.
    virtual bool load(const QByteArray& file, QString* error) = 0;
    virtual void unload() = 0;
    virtual bool hasSegment() const = 0;

    // The members below only after a successful start.

    // Plays the loaded file from its start with a new player, once or in an
    // endless loop; false when it cannot. A file that lasts no time reaches
    // its end at once, looped or not.
    virtual bool play(bool loop) = 0;
    // Stops at once, silences every sounding note and releases the player
    // and the audio output. Safe at any time, also twice.
    virtual void stop() = 0;

    // The tempo factor of the playing player and of every later one (1.0 is
    // the file's own tempo); false, and nothing changes, when it is refused.
    virtual bool setTempoFactor(double factor) = 0;
    // The volume in hundredths of a decibel, now and at every later start;
    // false, and nothing changes, when it is refused.
    virtual bool setVolumeMb(int mb) = 0;

    // True once a file played once has passed its last event.
    virtual bool reachedEnd() = 0;
    // After the end: releases the player and the audio output once the last
    // notes have died away (the player bounds the wait); true when nothing
    // plays any more.
    virtual bool releaseWhenSilent() = 0;
};
