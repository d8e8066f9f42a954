// A standard MIDI file writer: format 1, one buffer per track, full status
// bytes (no running status). Events are written in the order they are given,
// never sorted. Data bytes are always 0..127: an event that cannot be written
// is dropped and its delta time carried into the next written event of the
// track; a carry left at the end of a track is dropped.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class MidiFileWriter {
  public:
    // The largest delta time a variable-length quantity can carry.
    static constexpr int64_t MaxDelta = 0x0FFFFFFF;
    // The largest tempo the three bytes of a tempo event can carry.
    static constexpr int64_t MaxTempo = 0xFFFFFF;

    // Starts a new file with division ticks per quarter note (1..32767).
    void begin(int division);
    // Opens the next track; later events go into it.
    void beginTrack();
    // Closes the current track with the end-of-track event at delta 0.
    void endTrack();

    // A channel event (status 0x80..0xEF) with one data byte for program
    // change and channel pressure, two for the others. Returns false when it
    // is not written (a data byte outside 0..127); its delta is then carried.
    bool channelEvent(int64_t delta, int status, int data1, int data2 = 0);
    bool programChange(int64_t delta, int channel, int program);
    bool noteOn(int64_t delta, int channel, int key, int velocity);
    // A note off is written as a note on with velocity 0.
    bool noteOff(int64_t delta, int channel, int key);
    // An event that is not written: its delta goes into the next one.
    void carry(int64_t delta);
    // The set-tempo meta event, microseconds per quarter note (1..0xFFFFFF).
    void tempo(int64_t delta, int64_t microsPerQuarter);

    // False once a value could not be written; error() says why, and the
    // file is not produced.
    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }

    // The whole file; empty when !ok().
    QByteArray fileBytes() const;
    // Writes the file through a save file, so that a failed write keeps any
    // previous file. False with the reason in *reason on failure.
    bool save(const QString& path, QString* reason) const;

  private:
    void fail(const QString& why);
    // The longest event this writer gives: the tempo meta event.
    static constexpr int MaxEventBytes = 6;
    // Appends the delta (with the carry), then the event's bytes, to the open
    // track; false on failure.
    bool putEvent(int64_t delta, const char* bytes, int size);
    std::string* track();

    int division_ = 0;
    std::vector<std::string> tracks_; // the bytes of each track after its header
    bool trackOpen_ = false;
    int64_t carry_ = 0;
    QString error_;
};
