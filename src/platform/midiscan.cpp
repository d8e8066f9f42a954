/*
 * Walks a standard MIDI file the way the synthesizer's player reads it: the header first, then
 * each named track chunk in turn. It reports either the first problem found or the longest track's
 * length in ticks. Reader keeps every read inside one chunk and returns nullopt rather than
 * running past the chunk, so each cut-off shows up as a missing value. trackLength decodes the
 * events with running status, rejects what the player cannot take, and counts ticks only up to the
 * last event the player keeps; scanMidiFile takes the maximum over all tracks.
 */
#include "platform/midiscan.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {
// The header chunk is a four-byte id and a four-byte length, then format, track count and division
// at two bytes each: 4 + 4 + 6 = 14.
constexpr int HeaderBytes = 14;
// Each track chunk starts with a four-byte id and a four-byte length.
constexpr int ChunkHeadBytes = 8;
// The player keeps no more tracks than this.
constexpr int MaxTracks = 128;
// A variable-length number has at most four bytes.
constexpr int MaxVarLenBytes = 4;

// SysEx and Meta are the only statuses from 0xf0 up that trackLength accepts; the others fail as
// unknown system messages.
constexpr int SysEx = 0xf0;
constexpr int Meta = 0xff;
constexpr int MetaText = 0x01;
constexpr int MetaLyric = 0x05;
constexpr int MetaEndOfTrack = 0x2f;
constexpr int MetaTempo = 0x51;
constexpr int MetaSmpteOffset = 0x54;
constexpr int MetaTimeSignature = 0x58;
constexpr int MetaKeySignature = 0x59;

// Reads one chunk's bytes; every read stays inside the chunk.
class Reader {
  public:
    // The reader holds only a reference, so bytes must outlive it; end is one past the chunk's
    // last byte.
    Reader(const QByteArray& bytes, qsizetype begin, qsizetype end)
        : bytes_(bytes), pos_(begin), end_(end)
    {
    }
    bool atEnd() const { return pos_ >= end_; }
    std::optional<int> byte()
    {
        if (atEnd())
            return std::nullopt;
        return static_cast<unsigned char>(bytes_[pos_++]);
    }
    std::optional<int> peek() const
    {
        if (atEnd())
            return std::nullopt;
        return static_cast<unsigned char>(bytes_[pos_]);
    }
    // Seven bits come from each byte, and every byte but the last has its high bit set: 0x81 0x00
    // gives (1 << 7) | 0 = 128. Four bytes that all have the high bit set give nullopt, as does a
    // cut-off.
    std::optional<std::int64_t> varLen()
    {
        std::int64_t value = 0;
        for (int i = 0; i < MaxVarLenBytes; ++i) {
            const std::optional<int> c = byte();
            if (!c)
                return std::nullopt;
            value = (value << 7) | (*c & 0x7f);
            if (!(*c & 0x80))
                return value;
        }
        return std::nullopt;
    }
    // The next n bytes as a number, most significant first.
    std::optional<std::int64_t> number(std::int64_t n)
    {
        // The check comes before any byte is read, so a cut-off number leaves pos_ unchanged.
        if (n > end_ - pos_)
            return std::nullopt;
        std::int64_t value = 0;
        for (std::int64_t i = 0; i < n; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[pos_++]);
        return value;
    }
    bool skip(std::int64_t n)
    {
        // A length that runs past the chunk's end fails and leaves the position where it was.
        if (n > end_ - pos_)
            return false;
        pos_ += static_cast<qsizetype>(n);
        return true;
    }

  private:
    const QByteArray& bytes_;
    qsizetype pos_;
    qsizetype end_;
};

// The data length the player requires of a meta event, or -1 for any.
int requiredMetaLength(int type)
{
    // These are the fixed lengths of the meta types whose data the player reads; any other type
    // may have any length.
    switch (type) {
    case MetaEndOfTrack:
        return 0;
    case MetaTempo:
        return 3;
    case MetaSmpteOffset:
        return 5;
    case MetaTimeSignature:
        return 4;
    case MetaKeySignature:
        return 2;
    default:
        return -1;
    }
}

// Meta events the player keeps as events of the track; it drops the others
// together with their delta times' share of the track's length.
bool metaIsKept(int type)
{
    return type == MetaText || type == MetaLyric || type == MetaEndOfTrack || type == MetaTempo;
}

// One track: its length in ticks up to the last event the player keeps, or
// the problem.
std::optional<std::int64_t> trackLength(Reader r, QString* problem)
{
    // ticks is the sum of all delta times so far, and kept is its value at the last kept event.
    // Example: a note on at delta 96, then a time signature at delta 48, leaves ticks at 144 but
    // kept at 96.
    std::int64_t ticks = 0;
    std::int64_t kept = 0;
    int runningStatus = 0; // a channel status, or 0 after anything else
    const auto fail = [problem](const char* why) {
        *problem = QLatin1String(why);
        return std::nullopt;
    };
    while (!r.atEnd()) {
        const std::optional<std::int64_t> delta = r.varLen();
        if (!delta)
            return fail("a delta time is cut off or too long");
        ticks += *delta;
        const std::optional<int> first = r.peek();
        if (!first)
            return fail("an event is cut off");
        int status = *first;
        // Under running status a data byte repeats the last channel status, so it is not consumed
        // here; the data loop below reads it as the first data byte.
        if (status < 0x80) {
            if (runningStatus == 0)
                return fail("a data byte stands where an event must start");
            status = runningStatus;
        } else {
            // Consumes the status byte that peek only looked at.
            r.byte();
        }
        bool keep = false;
        bool endOfTrack = false;
        if (status == SysEx) {
            const std::optional<std::int64_t> length = r.varLen();
            if (!length || !r.skip(*length))
                return fail("a system exclusive message is cut off");
            // An empty system exclusive message does not add to the track's length.
            keep = *length > 0;
            runningStatus = 0;
        } else if (status == Meta) {
            const std::optional<int> type = r.byte();
            // A missing type leaves length empty, so the one check below covers both cut-offs.
            const std::optional<std::int64_t> length = type ? r.varLen() : std::nullopt;
            if (!length)
                return fail("a meta event is cut off");
            const int required = requiredMetaLength(*type);
            if (required >= 0 && *length != required)
                return fail("a meta event has the wrong length");
            // The length check above has already required 3 here, so the tempo is read as a number
            // instead of being skipped.
            if (*type == MetaTempo) {
                const std::optional<std::int64_t> tempo = r.number(3);
                if (!tempo)
                    return fail("a meta event is cut off");
                // The player divides by it.
                if (*tempo == 0)
                    return fail("a tempo is zero");
            } else if (!r.skip(*length)) {
                return fail("a meta event is cut off");
            }
            keep = metaIsKept(*type);
            endOfTrack = *type == MetaEndOfTrack;
            // Meta and system exclusive events end running status, so a data byte right after them
            // fails.
            runningStatus = 0;
        } else if (status < SysEx) {
            const int type = status & 0xf0;
            // Program change (0xc0) and channel pressure (0xd0) take one data byte and the others
            // take two; any data byte of 0x80 or more fails.
            const int dataBytes = type == 0xc0 || type == 0xd0 ? 1 : 2;
            for (int i = 0; i < dataBytes; ++i) {
                const std::optional<int> data = r.byte();
                if (!data || *data >= 0x80)
                    return fail("a channel message is cut off");
            }
            keep = true;
            runningStatus = status;
        } else {
            return fail("a system message the player does not know");
        }
        // The check runs after every event, so the result fits in an int for MidiScan; each delta
        // is below 2^28, so ticks cannot overflow before this stops it.
        if (ticks > std::numeric_limits<int>::max())
            return fail("the track is too long");
        if (keep)
            kept = ticks;
        // Bytes after the end-of-track event are never checked.
        if (endOfTrack)
            break; // the player skips what follows
    }
    return kept;
}
} // namespace

MidiScan scanMidiFile(const QByteArray& bytes)
{
    MidiScan scan;
    Reader header(bytes, 0, bytes.size());
    // A file too short for these fields gives nullopt, which compares unequal and fails here too.
    if (header.number(4) != 0x4d546864 || header.number(4) != 6)
        return {QStringLiteral("it is not a standard MIDI file"), 0};
    // Missing fields take values that fail the range checks below.
    const std::int64_t format = header.number(2).value_or(-1);
    const std::int64_t tracks = header.number(2).value_or(-1);
    const std::int64_t division = header.number(2).value_or(0);
    if (format < 0 || format > 2)
        return {QStringLiteral("its format is not 0, 1 or 2"), 0};
    if (tracks < 0 || tracks > MaxTracks)
        return {QStringLiteral("it has more than 128 tracks"), 0};
    // Zero fails, and so does any value with the top bit set.
    if (division <= 0 || division >= 0x8000)
        return {QStringLiteral("its division is not a number of ticks"), 0};
    // Tracks follow the header directly; chunks after the named count are never read.
    qsizetype pos = HeaderBytes;
    for (std::int64_t t = 0; t < tracks; ++t) {
        Reader chunk(bytes, pos, bytes.size());
        const std::optional<std::int64_t> id = chunk.number(4);
        const std::optional<std::int64_t> length = chunk.number(4);
        // The length is compared with what remains after the chunk head, so end never passes the
        // buffer.
        if (id != 0x4d54726b || !length || *length > bytes.size() - pos - ChunkHeadBytes)
            return {QStringLiteral("a track is missing or cut off"), 0};
        pos += ChunkHeadBytes;
        const qsizetype end = pos + static_cast<qsizetype>(*length);
        QString problem;
        // The first failing track ends the scan with its problem and a length of 0.
        const std::optional<std::int64_t> ticks = trackLength(Reader(bytes, pos, end), &problem);
        if (!ticks)
            return {problem, 0};
        // The file lasts as long as its longest track.
        scan.lengthTicks = std::max(scan.lengthTicks, static_cast<int>(*ticks));
        pos = end;
    }
    return scan;
}
