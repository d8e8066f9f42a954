/*
 * Runs scanMidiFile over Standard MIDI Files built byte by byte and checks which ones it accepts
 * and the length in ticks it reports. bytes, be and smf put the chunks together, and single bytes
 * are then patched in to break the header or a track. A readable scan gives the tick of the latest
 * event it counts in any track. An unreadable one always reports a length of 0.
 */
#include "platform/midiscan.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>

namespace {
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// Appends the low n bytes of value, most significant first. For example, be(480, 2) gives 01 e0.
QByteArray be(quint32 value, int n)
{
    QByteArray b;
    for (int i = n - 1; i >= 0; --i)
        b.append(static_cast<char>((value >> (8 * i)) & 0xff));
    return b;
}

// A file of format 1 with division 480 and these track bodies.
QByteArray smf(std::initializer_list<QByteArray> tracks, int division = 480, int format = 1)
{
    QByteArray f = "MThd" + be(6, 4) + be(format, 2) + be(static_cast<quint32>(tracks.size()), 2) +
                   be(static_cast<quint32>(division), 2);
    for (const QByteArray& t : tracks)
        f += "MTrk" + be(static_cast<quint32>(t.size()), 4) + t;
    return f;
}

// An end-of-track meta event at delta 0.
const QByteArray Eot = bytes({0, 0xff, 0x2f, 0});
} // namespace

TEST(MidiScan, TheLengthIsTheTickOfTheLastEventThePlayerKeeps)
{
    // As the MIDI build writes them: a tempo track, then a program change
    // and notes.
    const QByteArray built =
        smf({bytes({0, 0xff, 0x51, 3, 0x07, 0xa1, 0x20}) + Eot,
             bytes({0, 0xc0, 25, 0, 0x90, 60, 100, 0x87, 0x40, 0x80, 60, 0}) + Eot});
    // The first ten bytes hold the tag, header length and format. A count of 128 tracks and
    // division 480 follow, so 128 empty tracks are accepted while 129 are refused.
    QByteArray mostTracks = smf({}).left(10) + be(128, 2) + be(480, 2);
    for (int i = 0; i < 128; ++i)
        mostTracks += "MTrk" + be(4, 4) + Eot;
    // Eight of the largest deltas and 7: the longest track an int holds.
    QByteArray longest;
    for (int i = 0; i < 8; ++i)
        longest += bytes({0xff, 0xff, 0xff, 0x7f, 0xc0, 1});
    // 8 * 268435455 = 2147483640, and adding 7 reaches exactly 2147483647.
    longest += bytes({7, 0xc0, 1});
    const struct {
        const char* what;
        QByteArray file;
        int ticks;
    } cases[] = {
        {"a built file", built, 960},
        {"format 0", smf({bytes({9, 0xc0, 1})}, 480, 0), 9},
        {"format 2", smf({bytes({9, 0xc0, 1})}, 480, 2), 9},
        {"128 tracks", mostTracks, 0},
        {"division 32767", smf({bytes({9, 0xc0, 1})}, 0x7fff), 9},
        {"a track as long as an int", smf({longest}), std::numeric_limits<int>::max()},
        {"a program change alone", smf({bytes({0, 0xc0, 25}) + Eot}), 0},
        {"notes of no length", smf({bytes({0, 0x90, 60, 100, 0, 0x80, 60, 0}) + Eot}), 0},
        {"no tracks", smf({}), 0},
        {"the end of track carries the silence",
         smf({bytes({0, 0xc0, 25, 0x83, 0x60, 0xff, 0x2f, 0})}), 480},
        {"a marker after the last kept event does not count",
         smf({bytes({0, 0x90, 60, 100, 10, 0x80, 60, 0, 50, 0xff, 0x06, 1, 'x'})}), 10},
        {"an empty system exclusive does not count", smf({bytes({0, 0xc0, 1, 20, 0xf0, 0})}), 0},
        {"a text counts", smf({bytes({30, 0xff, 0x01, 2, 'h', 'i'})}), 30},
        {"running status", smf({bytes({0, 0x90, 60, 100, 40, 60, 0}) + Eot}), 40},
        {"bytes after the end of track are skipped", smf({Eot + bytes({0xf4, 0xf4})}), 0},
        {"the longest track", smf({bytes({5, 0xc0, 1}), bytes({7, 0xc0, 1}) + Eot}), 7},
    };
    for (const auto& c : cases) {
        // Among the cases, the built file's note off at delta 0x87 0x40 = 7 * 128 + 64 = 960 sets
        // its length. The end of track counts, with 0x83 0x60 = 480. A marker and an empty system
        // exclusive do not count. Across tracks the largest length wins, not the sum.
        const MidiScan scan = scanMidiFile(c.file);
        EXPECT_TRUE(scan.readable()) << c.what << ": " << scan.problem.toStdString();
        EXPECT_EQ(scan.lengthTicks, c.ticks) << c.what;
    }
}

TEST(MidiScan, RefusesWhatThePlayerCannotRead)
{
    // The count 129 goes into the header's track count field, one over the 128 that are accepted.
    QByteArray tooManyTracks = smf({}).left(10) + be(129, 2) + be(480, 2);
    for (int i = 0; i < 129; ++i)
        tooManyTracks += "MTrk" + be(4, 4) + Eot;
    QByteArray longHeader = smf({Eot});
    // Byte 7 is the low byte of the header length, which becomes 7 instead of 6.
    longHeader[7] = 7;
    QByteArray cutChunk = smf({Eot});
    // Byte 21 is the low byte of the track length, which claims 9 bytes where only the 4 bytes of
    // Eot follow.
    cutChunk[21] = 9; // the chunk claims more than the file holds
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"text", "not a MIDI file"},
        {"a cut header", smf({Eot}).left(12)},
        {"a longer header", longHeader},
        {"format 3", smf({Eot}, 480, 3)},
        {"time code division", smf({Eot}, 0xe728)},
        {"division 0x8000", smf({Eot}, 0x8000)},
        {"division 0", smf({Eot}, 0)},
        {"129 tracks", tooManyTracks},
        {"a track missing", smf({Eot}).replace(11, 1, "\x02")},
        {"a chunk past the end", cutChunk},
        {"another chunk in place of a track", smf({Eot}).replace(14, 4, "XFIH")},
        {"a cut note", smf({bytes({0, 0x90, 60})})},
        {"running status at the start", smf({bytes({0, 60, 100}) + Eot})},
        {"running status after a meta event",
         smf({bytes({0, 0xff, 0x01, 1, 'x', 0, 60, 100}) + Eot})},
        {"a status byte as data", smf({bytes({0, 0x90, 60, 0x80}) + Eot})},
        {"a system message", smf({bytes({0, 0xf1, 0}) + Eot})},
        {"an end of track with data", smf({bytes({0, 0xff, 0x2f, 1, 0})})},
        {"a tempo of two bytes", smf({bytes({0, 0xff, 0x51, 2, 1, 2}) + Eot})},
        {"a tempo of zero", smf({bytes({0, 0xff, 0x51, 3, 0, 0, 0}) + Eot})},
        {"a five-byte delta", smf({bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0xc0, 1}) + Eot})},
        {"a cut system exclusive", smf({bytes({0, 0xf0, 5, 1, 2})})},
        {"a track longer than an int",
         smf({bytes({0xff, 0xff, 0xff, 0x7f, 0xc0, 1,    0xff, 0xff, 0xff, 0x7f, 0xc0,
                     1,    0xff, 0xff, 0xff, 0x7f, 0xc0, 1,    0xff, 0xff, 0xff, 0x7f,
                     0xc0, 1,    0xff, 0xff, 0xff, 0x7f, 0xc0, 1,    0xff, 0xff, 0xff,
                     0x7f, 0xc0, 1,    0xff, 0xff, 0xff, 0x7f, 0xc0, 1,    0xff, 0xff,
                     0xff, 0x7f, 0xc0, 1,    0xff, 0xff, 0xff, 0x7f, 0xc0, 1})})},
    };
    // Each case ranges from bad chunks and header fields to events the scanner cannot take. The
    // last case has nine of the largest deltas, 2415919095 ticks in all, which is past what an int
    // holds.
    for (const auto& c : cases) {
        const MidiScan scan = scanMidiFile(c.file);
        EXPECT_FALSE(scan.readable()) << c.what;
        EXPECT_EQ(scan.lengthTicks, 0) << c.what;
    }
}
