/*
 * Builds Standard MIDI Files with MidiFileWriter and compares the exact bytes. A writer is used in
 * the order begin(division), then beginTrack, events and endTrack for each track, then ok and
 * fileBytes or save. An event whose values are out of range is not written, and its delta carries
 * into the next written event. A value the format cannot hold makes the writer fail as a whole,
 * and after that it gives no bytes and save reports the stored error.
 */
#include "platform/midifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

// The bytes of the one track of a file that has exactly one.
QByteArray onlyTrack(const QByteArray& file)
{
    // The header must say format 1 and one track. The two division bytes at offset 12 are compared
    // with themselves, so any division passes.
    EXPECT_EQ(file.mid(0, 14), hex("4d546864 00000006 0001 0001") + file.mid(12, 2));
    EXPECT_EQ(file.mid(14, 4), QByteArray("MTrk"));
    // The track length is big-endian in bytes 18 to 21, and the track must end exactly at the
    // file's end.
    const int len = (uchar(file[18]) << 24) | (uchar(file[19]) << 16) | (uchar(file[20]) << 8) |
                    uchar(file[21]);
    EXPECT_EQ(file.size(), 22 + len);
    return file.mid(22);
}
} // namespace

TEST(MidiFileWriter, WritesHeaderTempoAndNoteTracksByteForByte)
{
    MidiFileWriter w;
    w.begin(130);
    w.beginTrack();
    w.tempo(0, 60000000 / 130);
    w.endTrack();
    w.beginTrack();
    w.programChange(0, 1, 25);
    w.noteOn(0, 1, 64, 100);
    w.noteOff(130, 1, 64);
    w.endTrack();
    ASSERT_TRUE(w.ok());
    // The division 130 is written as 0082. The tempo 60000000 / 130 = 461538 becomes 070ae2. The
    // delta of 130 is 1 * 128 + 2, which gives 81 02. The note off is written as status 91 with
    // velocity 0.
    EXPECT_EQ(w.fileBytes(), hex("4d546864 00000006 0001 0002 0082"
                                 "4d54726b 0000000b 00ff5103 070ae2 00ff2f00"
                                 "4d54726b 00000010 00c119 00914064 8102914000 00ff2f00"));
}

TEST(MidiFileWriter, WritesDeltaTimesAsVariableLengthQuantities)
{
    const struct {
        int64_t delta;
        const char* bytes;
    } cases[] = {
        {0, "00"},          {0x7F, "7f"},         {0x80, "8100"},         {0x3FFF, "ff7f"},
        {0x4000, "818000"}, {0x1FFFFF, "ffff7f"}, {0x200000, "81808000"}, {0x0FFFFFFF, "ffffff7f"}};
    // Each delta must be written in as few 7-bit groups as it needs. For example, 0x80 = 1 * 128 +
    // 0 gives 81 00, and 0x3FFF fits in two bytes as ff 7f.
    for (const auto& c : cases) {
        MidiFileWriter w;
        w.begin(96);
        w.beginTrack();
        w.noteOn(c.delta, 0, 60, 1);
        w.endTrack();
        ASSERT_TRUE(w.ok()) << c.delta;
        EXPECT_EQ(onlyTrack(w.fileBytes()), hex(c.bytes) + hex("903c01 00ff2f00")) << c.delta;
    }
}

TEST(MidiFileWriter, EventWithDataByteOutOfRangeCarriesItsTimeAndKeepsOrder)
{
    MidiFileWriter w;
    w.begin(96);
    w.beginTrack();
    EXPECT_FALSE(w.noteOn(10, 2, 128, 100)); // not written
    EXPECT_FALSE(w.noteOn(5, 2, -1, 100));
    w.carry(3);
    // The two refused note-ons and the carry add up, so 10 + 5 + 3 + 7 = 25 is written as the
    // single delta 19.
    EXPECT_TRUE(w.noteOff(7, 2, 60));    // delta 10 + 5 + 3 + 7
    EXPECT_TRUE(w.noteOn(0, 2, 60, 66)); // an Off and an On at one tick stay Off-first
    EXPECT_FALSE(w.programChange(4, 2, 200));
    w.endTrack(); // the carry of 4 is dropped
    ASSERT_TRUE(w.ok());
    // Both events repeat status 92 in full, so no running status is written. The note off again
    // appears as a note on with velocity 0.
    EXPECT_EQ(onlyTrack(w.fileBytes()), hex("19923c00 00923c42 00ff2f00"));
}

TEST(MidiFileWriter, EachChannelStatusTakesItsDataBytesAndOthersAreCarried)
{
    const struct {
        int status;
        const char* bytes; // the event after its delta; "" when not written
    } cases[] = {
        {0x7F, ""},     {0x80, "80057f"}, {0xBF, "bf057f"}, {0xC0, "c005"},
        {0xDF, "df05"}, {0xE0, "e0057f"}, {0xEF, "ef057f"}, {0xF0, ""},
    };
    for (const auto& c : cases) {
        MidiFileWriter w;
        w.begin(96);
        w.beginTrack();
        // Only statuses 0x80 to 0xEF are written. 0xC0 to 0xDF take only the first data byte and
        // the rest take both. A refused status leaves its delta of 3 to carry into the note-on.
        EXPECT_EQ(w.channelEvent(3, c.status, 5, 127), *c.bytes != 0) << c.status;
        w.noteOn(0, 0, 60, 1);
        w.endTrack();
        ASSERT_TRUE(w.ok()) << c.status;
        // When the event is written it holds the 03 and the note-on follows at delta 00. Otherwise
        // the note-on itself starts with 03.
        const QByteArray event = *c.bytes ? hex("03") + hex(c.bytes) + hex("00") : hex("03");
        EXPECT_EQ(onlyTrack(w.fileBytes()), event + hex("903c01 00ff2f00")) << c.status;
    }
}

TEST(MidiFileWriter, RefusesValuesOutsideTheFormatAndWritesThoseAtItsEdges)
{
    // A failed writer must give an empty byte array. Its save must fail even on a bad path and
    // report the stored error, not a file system reason.
    const auto failsWith = [](auto build) {
        MidiFileWriter w;
        build(w);
        EXPECT_FALSE(w.ok());
        EXPECT_FALSE(w.error().isEmpty());
        EXPECT_TRUE(w.fileBytes().isEmpty());
        QString reason;
        EXPECT_FALSE(w.save(QStringLiteral("/nonexistent/never.mid"), &reason));
        EXPECT_EQ(reason, w.error());
    };
    failsWith([](MidiFileWriter& w) { w.begin(0); });
    failsWith([](MidiFileWriter& w) { w.begin(32768); });
    failsWith([](MidiFileWriter& w) {
        w.begin(96);
        w.beginTrack();
        w.noteOn(MidiFileWriter::MaxDelta + 1, 0, 60, 1);
    });
    // The carry already sits at MaxDelta, so one more tick overflows the largest delta.
    failsWith([](MidiFileWriter& w) {
        w.begin(96);
        w.beginTrack();
        w.carry(MidiFileWriter::MaxDelta);
        w.noteOn(1, 0, 60, 1);
    });
    // A division of 3 gives a tempo of 20000000 microseconds, which is more than three bytes hold.
    failsWith([](MidiFileWriter& w) {
        w.begin(3);
        w.beginTrack();
        w.tempo(0, 60000000 / 3);
    });
    failsWith([](MidiFileWriter& w) {
        w.begin(96);
        w.noteOn(0, 0, 60, 1); // no track
    });

    // The values at the format's edges are written.
    for (int division : {1, 32767}) {
        MidiFileWriter w;
        w.begin(division);
        w.beginTrack();
        w.tempo(0, 1);
        w.tempo(0, MidiFileWriter::MaxTempo);
        w.carry(MidiFileWriter::MaxDelta);
        EXPECT_TRUE(w.noteOn(0, 0, 127, 127));
        w.endTrack();
        ASSERT_TRUE(w.ok()) << w.error().toStdString();
        EXPECT_EQ(w.fileBytes().mid(12, 2), hex(division == 1 ? "0001" : "7fff"));
        EXPECT_EQ(onlyTrack(w.fileBytes()),
                  hex("00ff5103000001 00ff5103ffffff ffffff7f907f7f 00ff2f00"));
    }
}

TEST(MidiFileWriter, SaveWritesTheBytesAndReportsAFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.mid"));
    MidiFileWriter w;
    w.begin(100);
    w.beginTrack();
    w.tempo(0, 500000);
    w.endTrack();
    QString reason;
    ASSERT_TRUE(w.save(path, &reason)) << reason.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), w.fileBytes());
    f.close();

    // The folder "missing" does not exist, so the open fails and the reason is filled in.
    EXPECT_FALSE(w.save(dir.filePath(QStringLiteral("missing/a.mid")), &reason));
    EXPECT_FALSE(reason.isEmpty());
}
