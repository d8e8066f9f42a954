// The score file: a score that reads is written and read again, and comes
// back entry for entry, but for the holes a save leaves out and the texts
// as a file carries them; the second save writes the same bytes. Every MIDI
// file built from a score that reads passes the program's own check of a
// play file.
#include "fuzzsupport.h"
#include "midi/midibuild.h"
#include "platform/midiscan.h"
#include "platform/textfile.h"
#include "score/document.h"
#include "score/scorefile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {
ScoreEntry asWritten(const ScoreEntry& e)
{
    ScoreEntry w = e;
    w.BarCode = asWritten(e.BarCode);
    w.LeftHand = asWritten(e.LeftHand.text());
    w.RightHand = asWritten(e.RightHand.text());
    w.Chord = asWritten(e.Chord);
    for (QString& fret : w.Frets)
        fret = asWritten(fret);
    return w;
}

// Two documents for the whole run: a score is large, and a read clears it.
Document& firstDocument()
{
    static auto* doc = new Document;
    return *doc;
}
Document& secondDocument()
{
    static auto* doc = new Document;
    return *doc;
}

bool readScore(Document& doc, const QByteArray& bytes)
{
    return readScoreText(doc, decodeWindows1252(bytes));
}

QByteArray scoreBytes(const Document& doc)
{
    return encodeWindows1252(scoreFileText(doc));
}

void checkRoundTrip(const Document& first)
{
    const QByteArray written = scoreBytes(first);
    Document& second = secondDocument();
    fuzzCheck(readScore(second, written), "a written score does not read back");
    fuzzCheck(second.entry(0) == asWritten(first.entry(0)), "the title entry changed");
    int kept = 0;
    for (int i = 1; i <= first.LastEntry; ++i) {
        if (first.entry(i).Measure <= 0)
            continue; // a hole, left out
        ++kept;
        fuzzCheck(second.entry(kept) == asWritten(first.entry(i)),
                  "entry " + std::to_string(i) + " came back changed");
    }
    fuzzCheck(second.LastEntry == kept, "the entry count changed");
    fuzzCheck(scoreBytes(second) == written, "the second save wrote other bytes");
}

// The MIDI window's range of tempos, the three string counts and open
// strings from the common to the extreme: a tuning file may hold any 16-bit
// note number.
struct BuildCase {
    int strings;
    MidiBuildSettings settings;
};
const BuildCase BuildCases[] = {
    {6, {130, 25, {0, 64, 59, 55, 50, 45, 40}}},
    {5, {20, 105, {0, -32768, 0, 127, 32767, 67, 0}}},
    {4, {400, 0, {0, 76, 69, 62, 55, 0, 0}}},
};

void checkMidiBuild(Document& doc)
{
    for (const BuildCase& c : BuildCases) {
        doc.NumStrings = static_cast<int16_t>(c.strings);
        QString error;
        const QByteArray midi = buildMidiBytes(doc, c.settings, nullptr, &error);
        if (midi.isEmpty()) {
            fuzzCheck(!error.isEmpty(), "no MIDI file and no reason");
            continue;
        }
        const MidiScan scan = scanMidiFile(midi);
        fuzzCheck(scan.readable(), "a built MIDI file is refused: " + scan.problem.toStdString() +
                                       " (" + std::to_string(c.strings) + " strings)");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Document& doc = firstDocument();
    if (!readScore(doc,
                   QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    checkRoundTrip(doc);
    checkMidiBuild(doc);
    return 0;
}
