/*
 * Builds a format 1 Standard MIDI File in memory: begin() resets the writer and sets the division,
 * beginTrack() and endTrack() bracket each track, and the event calls append delta-timed events to
 * the open track. The first failure is kept in error_, and the calls after it do nothing. A
 * refused channel event's delta is carried into the next event, so later events keep their time.
 * fileBytes() puts the header and track chunks together, and save() writes them to disk.
 */
#include "platform/midifile.h"

#include "platform/regularfile.h"

#include <algorithm>

namespace {
// Ticks per quarter note: 32767 is the largest 16-bit value with the top bit clear, the form the
// header's division field needs for that meaning.
constexpr int MaxDivision = 32767;
// The end-of-track meta event: FF 2F with a data length of 0.
constexpr char EndOfTrack[] = {'\xFF', '\x2F', '\x00'};

void putBigEndian(QByteArray& out, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Writes a variable-length quantity (seven bits a byte, most significant
// first) at out; returns the number of bytes written, 1 to 4.
int putVarLen(char* out, uint32_t v)
{
    char reversed[4];
    int n = 0;
    // The lowest seven bits end the quantity, so they have no continuation bit; each higher group
    // gets 0x80. For 200, the groups are 0x48 and then 0x81, and they are written reversed as 81
    // 48.
    reversed[n++] = static_cast<char>(v & 0x7F);
    while ((v >>= 7) != 0)
        reversed[n++] = static_cast<char>((v & 0x7F) | 0x80);
    for (int i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}

bool isDataByte(int v)
{
    return v >= 0 && v <= 127;
}
} // namespace

void MidiFileWriter::begin(int division)
{
    tracks_.clear();
    trackOpen_ = false;
    carry_ = 0;
    error_.clear();
    division_ = division;
    // An out-of-range division is still stored; the failure goes into error_.
    if (division < 1 || division > MaxDivision)
        fail(QStringLiteral("The MIDI division %1 is outside 1 to %2.")
                 .arg(division)
                 .arg(MaxDivision));
}

void MidiFileWriter::beginTrack()
{
    // Opening a track closes the previous one, so that track gets its end-of-track event.
    if (trackOpen_)
        endTrack();
    tracks_.emplace_back();
    trackOpen_ = true;
    // Time carried from the previous track does not pass into this one.
    carry_ = 0;
}

void MidiFileWriter::endTrack()
{
    std::string* t = track();
    if (!t)
        return;
    t->push_back('\0'); // delta 0: the carry is dropped
    t->append(EndOfTrack, sizeof EndOfTrack);
    trackOpen_ = false;
    carry_ = 0;
}

std::string* MidiFileWriter::track()
{
    // This returns null after an earlier failure and also outside a track; the second case records
    // its own failure.
    if (!ok())
        return nullptr;
    if (!trackOpen_) {
        fail(QStringLiteral("A MIDI event was given outside a track."));
        return nullptr;
    }
    return &tracks_.back();
}

void MidiFileWriter::fail(const QString& why)
{
    // Only the first failure is kept, since the later ones follow from it.
    if (error_.isEmpty())
        error_ = why;
}

bool MidiFileWriter::putEvent(int64_t delta, const char* bytes, int size)
{
    std::string* t = track();
    if (!t)
        return false;
    // Deltas of refused events waiting in carry_ are added, so this event keeps its place in time.
    const int64_t total = delta + carry_;
    if (delta < 0 || total > MaxDelta) {
        fail(QStringLiteral("A delta time of %1 ticks does not fit a MIDI file.").arg(total));
        return false;
    }
    // One append per event: the delta, then the event's bytes.
    char event[4 + MaxEventBytes];
    const int n = putVarLen(event, static_cast<uint32_t>(total));
    std::copy(bytes, bytes + size, event + n);
    t->append(event, n + size);
    carry_ = 0;
    return true;
}

void MidiFileWriter::carry(int64_t delta)
{
    if (!track())
        return;
    if (delta < 0 || delta + carry_ > MaxDelta) {
        fail(QStringLiteral("A delta time of %1 ticks does not fit a MIDI file.")
                 .arg(delta + carry_));
        return;
    }
    carry_ += delta;
}

bool MidiFileWriter::channelEvent(int64_t delta, int status, int data1, int data2)
{
    // Statuses 0xC0 to 0xDF (program change and channel pressure) take one data byte, so data2 is
    // neither checked nor written.
    const bool oneByte = status >= 0xC0 && status <= 0xDF;
    if (status < 0x80 || status > 0xEF || !isDataByte(data1) || (!oneByte && !isDataByte(data2))) {
        // A refused event still moves time: its delta is carried to the next event.
        carry(delta);
        return false;
    }
    const char bytes[] = {static_cast<char>(status), static_cast<char>(data1),
                          static_cast<char>(data2)};
    return putEvent(delta, bytes, oneByte ? 2 : 3);
}

bool MidiFileWriter::programChange(int64_t delta, int channel, int program)
{
    return channelEvent(delta, 0xC0 | (channel & 0x0F), program);
}

bool MidiFileWriter::noteOn(int64_t delta, int channel, int key, int velocity)
{
    return channelEvent(delta, 0x90 | (channel & 0x0F), key, velocity);
}

bool MidiFileWriter::noteOff(int64_t delta, int channel, int key)
{
    // A note-on with velocity 0, which MIDI reads as a note-off.
    return channelEvent(delta, 0x90 | (channel & 0x0F), key, 0);
}

void MidiFileWriter::tempo(int64_t delta, int64_t microsPerQuarter)
{
    if (microsPerQuarter < 1 || microsPerQuarter > MaxTempo) {
        // Outside a track, track() records that failure instead; the delta of a refused tempo is
        // not carried.
        if (track())
            fail(QStringLiteral(
                     "A tempo of %1 microseconds per quarter note does not fit a MIDI file.")
                     .arg(microsPerQuarter));
        return;
    }
    const auto us = static_cast<uint32_t>(microsPerQuarter);
    // The Set Tempo meta event: FF 51, a length of 3, then three big-endian bytes; for example,
    // 500000 is 07 A1 20.
    const char bytes[] = {'\xFF',
                          '\x51',
                          '\x03',
                          static_cast<char>(us >> 16),
                          static_cast<char>((us >> 8) & 0xFF),
                          static_cast<char>(us & 0xFF)};
    putEvent(delta, bytes, sizeof bytes);
}

QByteArray MidiFileWriter::fileBytes() const
{
    // This gives no bytes after a failure, while a track is open, or while the division is below
    // 1.
    if (!ok() || trackOpen_ || division_ < 1)
        return {};
    // There are 14 header bytes, plus 8 bytes per track for "MTrk" and its length.
    qsizetype size = 14;
    for (const std::string& t : tracks_)
        size += 8 + static_cast<qsizetype>(t.size());
    QByteArray out;
    out.reserve(size);
    out.append("MThd");
    putBigEndian(out, 6, 4);
    putBigEndian(out, 1, 2); // format 1
    putBigEndian(out, static_cast<uint32_t>(tracks_.size()), 2);
    putBigEndian(out, static_cast<uint32_t>(division_), 2);
    for (const std::string& t : tracks_) {
        out.append("MTrk");
        putBigEndian(out, static_cast<uint32_t>(t.size()), 4);
        out.append(t.data(), static_cast<qsizetype>(t.size()));
    }
    return out;
}

bool MidiFileWriter::save(const QString& path, QString* reason) const
{
    const auto failWith = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!ok())
        return failWith(error_);
    if (trackOpen_ || division_ < 1)
        return failWith(QStringLiteral("The MIDI file was not finished."));
    const QByteArray bytes = fileBytes();
    // The write is synced, so a reported success means the bytes reached the disk.
    const FileResult r = writeRegularFile(path, bytes, Durability::Synced);
    if (!r.ok())
        return failWith(r.error);
    return true;
}
