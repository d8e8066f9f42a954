/*
 * Tests the MIDI file builder by writing scores to bytes or files and reading them back through an
 * external Python reader, which prints a header line and a list of event strings for each track.
 * Scores are built from small outlines of measures and entries, and the standard settings use six
 * strings, program 25 and a chosen tempo and capo. Each event string gives kind, channel, note,
 * velocity and delta ticks. Time gathered by silent strings or dropped notes therefore shows up as
 * a larger delta on the next event. Further tests cover the repeat walk, write failures, paths
 * that are not regular files and where output files go.
 */
#include "midi/midibuild.h"

#include "fakeengine.h"
#include "midi/noteevents.h"
#include "midi/playback.h"
#include "midiwindowfixture.h"
#include "platform/regularfile.h"
#include "support/scorebuilder.h"
#include "support/testfiles.h"
#include "tunings/defaulttunings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {
using Events = std::vector<std::string>;

// One file as the reader reports it: its header line and, for each track, its event strings in
// order.
struct ReadBack {
    std::string header;
    std::vector<Events> tracks;
};

// The files as mido reads them, all in one process: a reader of our own
// would share our mistakes.
std::vector<ReadBack> readBack(const std::vector<QByteArray>& files)
{
    // The folder and the files written into it are removed when it goes out of scope, which is
    // after the reader has finished.
    QTemporaryDir dir;
    QStringList args{QStringLiteral(STRUMVALE_MIDI_READER)};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("t%1.mid").arg(i));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(files[i]);
        args << path;
    }
    QProcess p;
    // Every file goes to one reader process, so tests gather their cases first and read them all
    // at once.
    p.start(QStringLiteral(STRUMVALE_PYTHON), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<ReadBack> out;
    for (const QJsonValue& file : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        ReadBack r;
        r.header = file[QStringLiteral("header")].toString().toStdString();
        for (const QJsonValue& track : file[QStringLiteral("tracks")].toArray()) {
            Events events;
            for (const QJsonValue& e : track.toArray())
                events.push_back(e.toString().toStdString());
            r.tracks.push_back(events);
        }
        out.push_back(r);
    }
    // If the reader printed too few files the test fails here, and the resize pads with empty
    // entries so callers can still index every file.
    EXPECT_EQ(out.size(), files.size());
    out.resize(files.size());
    return out;
}

Document scoreWith(const std::vector<std::vector<EntryOutline>>& measures, int strings = 6)
{
    std::vector<MeasureOutline> outlines;
    for (const auto& entries : measures)
        outlines.push_back(MeasureOutline().entries(entries));
    return scoreOf(outlines, strings);
}

// A quarter note with text on string 1.
EntryOutline q(const char* text)
{
    return {KindQuarter, {{1, QString::fromLatin1(text)}}};
}

MidiBuildSettings standard(int tempo = 130, int capo = 0)
{
    MidiBuildSettings s;
    s.tempo = tempo;
    // notesOf expects program 25 in each string track's program change.
    s.program = 25;
    // Open pitches come from the first six-string default tuning with the capo added; the expected
    // events show string 1 sounding 64 at fret 0.
    s.stringPitch = stringPitches(defaultTuningsFor(6).front(), capo);
    return s;
}

QByteArray bytesOf(const Document& doc, const MidiBuildSettings& s, bool* cut = nullptr)
{
    QString error;
    // A null cut pointer is allowed. A non-empty error fails the test, but the bytes are still
    // returned.
    const QByteArray bytes = buildMidiBytes(doc, s, cut, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return bytes;
}

ReadBack build(const Document& doc, const MidiBuildSettings& s, bool* cut = nullptr)
{
    return readBack({bytesOf(doc, s, cut)}).front();
}

// The events of string n's track between its program change and its end.
Events notesOf(const ReadBack& file, int n)
{
    // Track n belongs to string n because track 0 holds the tempo.
    const Events& t = file.tracks.at(static_cast<std::size_t>(n));
    EXPECT_GE(t.size(), 2u);
    // Each string's track opens with a program change on channel n, so the channel equals the
    // string number.
    EXPECT_EQ(t.front(), "prog " + std::to_string(n) + " 25 +0");
    EXPECT_EQ(t.back(), "end +0");
    return Events(t.begin() + 1, t.end() - 1);
}
} // namespace

TEST(MidiBuild, WritesATempoTrackAndOneTrackPerString)
{
    const Document doc = scoreWith({{q("0"), q("0"), q("0"), q("0")}});
    const ReadBack file = build(doc, standard());
    // The division equals the tempo of 130, and the seven tracks are the tempo track plus six
    // strings.
    EXPECT_EQ(file.header, "format 1 division 130 tracks 7");
    // 60,000,000 microseconds per minute / 130 = 461538.46, written as 461538 microseconds per
    // quarter.
    EXPECT_EQ(file.tracks[0], (Events{"tempo 461538 +0", "end +0"}));
    EXPECT_EQ(notesOf(file, 1),
              (Events{"on 1 64 100 +0", "off 1 64 +130", "on 1 64 100 +0", "off 1 64 +130",
                      "on 1 64 100 +0", "off 1 64 +130", "on 1 64 100 +0", "off 1 64 +130"}));
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(notesOf(file, n), Events{}) << n;
}

TEST(MidiBuild, EachNoteValueAndRestTakesItsTicks)
{
    const struct {
        int16_t kind;
        int ticks; // at T = 130
    } values[] = {{1, 21},  {2, 32},  {3, 43},   {4, 65},   {5, 97},   {6, 86},  {7, 130},
                  {8, 195}, {9, 260}, {10, 390}, {11, 520}, {94, 21},  {95, 32}, {96, 43},
                  {97, 65}, {98, 86}, {99, 130}, {92, 260}, {93, 520}, {90, 0}};
    std::vector<EntryOutline> notes;
    Events expected;
    for (const auto& v : values) {
        EXPECT_EQ(entryTicks(v.kind, 130), v.ticks) << v.kind;
        // A rest's ticks appear as the delta of the following note's On, while a note's ticks
        // appear as the delta of its own Off.
        if (isRestKind(v.kind)) { // a rest, then a quarter note
            notes.push_back({v.kind, {}});
            notes.push_back(q("2"));
            expected.push_back("on 1 66 100 +" + std::to_string(v.ticks));
            expected.push_back("off 1 66 +130");
        } else {
            notes.push_back({v.kind, {{1, QStringLiteral("2")}}});
            expected.push_back("on 1 66 100 +0");
            expected.push_back("off 1 66 +" + std::to_string(v.ticks));
        }
    }
    // Headers, empty entries and kind 91 take no time.
    EXPECT_EQ(entryTicks(KindHeader, 130), 0);
    EXPECT_EQ(entryTicks(KindEmpty, 130), 0);
    EXPECT_EQ(entryTicks(91, 130), 0);
    EXPECT_EQ(notesOf(build(scoreWith({notes}), standard()), 1), expected);
}

TEST(MidiBuild, StringsWithoutANoteGatherTheEntrysTime)
{
    const Document doc =
        scoreWith({{{KindQuarter, {{1, "0"}, {3, "2"}}}, {KindQuarter, {{2, "1"}}}}});
    const ReadBack file = build(doc, standard());
    EXPECT_EQ(notesOf(file, 1), (Events{"on 1 64 100 +0", "off 1 64 +130"}));
    // String 2 is silent during the first entry, so that entry's 130 ticks are carried into the
    // delta of its first On.
    EXPECT_EQ(notesOf(file, 2), (Events{"on 2 60 100 +130", "off 2 60 +130"}));
    EXPECT_EQ(notesOf(file, 3), (Events{"on 3 57 100 +0", "off 3 57 +130"}));
    // A string with no notes keeps only its program change and end.
    EXPECT_EQ(notesOf(file, 4), Events{});
}

TEST(MidiBuild, TiesLegatoAndSlides)
{
    // A tie adds the next entry's ticks to one note, so a chain over three quarters lasts 390. A
    // tie mark before another fret, or across a measure end on a fret other than 0, replays at
    // half velocity. A slide splits the entry's ticks in two and sounds the target at velocity 66;
    // a dotted eighth's 97 ticks become 96, giving halves of 48. Legato velocities go 100, 50, 25,
    // 12, 6, 3, 1, and the eighth reaches 0, which the reader lists as an off.
    const struct {
        const char* name;
        std::vector<std::vector<EntryOutline>> measures;
        Events events;
    } cases[] = {
        {"tie", {{q("5^"), q("5")}}, {"on 1 69 100 +0", "off 1 69 +260"}},
        {"tie chain", {{q("5^"), q("5^"), q("5")}}, {"on 1 69 100 +0", "off 1 69 +390"}},
        {"legato",
         {{q("5^"), q("7"), q("0")}},
         {"on 1 69 100 +0", "off 1 69 +130", "on 1 71 50 +0", "off 1 71 +130", "on 1 64 100 +0",
          "off 1 64 +130"}},
        {"tie mark at a measure end is legato",
         {{q("5^")}, {q("5")}},
         {"on 1 69 100 +0", "off 1 69 +130", "on 1 69 50 +0", "off 1 69 +130"}},
        {"fret 0 at a measure end ties",
         {{q("0^")}, {q("0")}},
         {"on 1 64 100 +0", "off 1 64 +260"}},
        {"an unfinished tie is dropped", {{q("2"), q("0^")}}, {"on 1 66 100 +0", "off 1 66 +130"}},
        {"slide",
         {{{KindHalf, {{1, "5-7"}}}}},
         {"on 1 69 100 +0", "off 1 69 +130", "on 1 71 66 +0", "off 1 71 +130"}},
        {"slide with =",
         {{{KindHalf, {{1, "5=7"}}}}},
         {"on 1 69 100 +0", "off 1 69 +130", "on 1 71 66 +0", "off 1 71 +130"}},
        {"odd slide halves to even",
         {{{KindDotted8th, {{1, "5-7"}}}}},
         {"on 1 69 100 +0", "off 1 69 +48", "on 1 71 66 +0", "off 1 71 +48"}},
        {"slide mark without a target", {{q("5-")}}, {"on 1 69 100 +0", "off 1 69 +130"}},
        {"legato velocities halve down to 0",
         {{q("1^"), q("2^"), q("3^"), q("4^"), q("5^"), q("6^"), q("7^"), q("8"), q("0")}},
         {"on 1 65 100 +0", "off 1 65 +130", "on 1 66 50 +0", "off 1 66 +130", "on 1 67 25 +0",
          "off 1 67 +130", "on 1 68 12 +0", "off 1 68 +130", "on 1 69 6 +0", "off 1 69 +130",
          "on 1 70 3 +0", "off 1 70 +130", "on 1 71 1 +0", "off 1 71 +130", "off 1 72 +0",
          "off 1 72 +130", "on 1 64 100 +0", "off 1 64 +130"}},
        {"texts without a number sound the open string",
         {{q("x"), q("/"), q("(5)"), q("5-7x")}},
         {"on 1 64 100 +0", "off 1 64 +130", "on 1 64 100 +0", "off 1 64 +130", "on 1 64 100 +0",
          "off 1 64 +130", "on 1 69 100 +0", "off 1 69 +65", "on 1 71 66 +0", "off 1 71 +65"}},
        {"trailing rests are dropped",
         {{q("0"), {KindWholeRest, {}}}},
         {"on 1 64 100 +0", "off 1 64 +130"}},
    };
    std::vector<QByteArray> files;
    for (const auto& c : cases)
        files.push_back(bytesOf(scoreWith(c.measures), standard()));
    // The score's last slot, 1500, sounds its fret, and a tie mark there is
    // legato: nothing follows it.
    std::vector<MeasureOutline> full(299, MeasureOutline().notes(4));
    full.push_back(MeasureOutline().entries({q("0"), q("0"), q("2"), q("5^")}));
    const Document fullScore = scoreOf(full);
    ASSERT_EQ(fullScore.LastEntry, LastScoreIndex);
    files.push_back(bytesOf(fullScore, standard()));
    const std::vector<ReadBack> read = readBack(files);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(notesOf(read[i], 1), cases[i].events) << cases[i].name;
    // Only the last four events are checked: fret 2, then fret 5 with its tie mark, which has
    // nothing after it and sounds at full velocity.
    const Events last = notesOf(read.back(), 1);
    ASSERT_GE(last.size(), 4u);
    EXPECT_EQ(Events(last.end() - 4, last.end()),
              (Events{"on 1 66 100 +0", "off 1 66 +130", "on 1 69 100 +0", "off 1 69 +130"}));
}

TEST(MidiBuild, NotesOutsideTheMidiRangeGiveTheirTimeToTheNextEvent)
{
    // String 1 is 64 when open, so fret 63 gives 127 and fret 64 gives 128, which is dropped. With
    // capo -64 the open string is 0: fret 0 gives note 0, which does not sound, while fret 1 does.
    // A dropped note's 130 ticks show up in the next On's delta.
    const struct {
        const char* name;
        std::vector<EntryOutline> notes;
        Events events;
        int capo = 0; // added to each open string
    } cases[] = {
        {"fret 99 on string 1", {q("99"), q("0")}, {"on 1 64 100 +130", "off 1 64 +130"}},
        {"note 126",
         {q("62"), q("0")},
         {"on 1 126 100 +0", "off 1 126 +130", "on 1 64 100 +0", "off 1 64 +130"}},
        {"note 127, the highest",
         {q("63"), q("0")},
         {"on 1 127 100 +0", "off 1 127 +130", "on 1 64 100 +0", "off 1 64 +130"}},
        {"note 128", {q("64"), q("0")}, {"on 1 64 100 +130", "off 1 64 +130"}},
        {"note 1, the lowest that sounds",
         {q("1"), q("5")},
         {"on 1 1 100 +0", "off 1 1 +130", "on 1 5 100 +0", "off 1 5 +130"},
         -64},
        {"note 0", {q("0"), q("5")}, {"on 1 5 100 +130", "off 1 5 +130"}, -64},
        {"note -1", {q("0"), q("5")}, {"on 1 4 100 +130", "off 1 4 +130"}, -65},
        {"a huge number", {q("9e99"), q("0")}, {"on 1 64 100 +130", "off 1 64 +130"}},
        {"\"-70\" slides from note -6 to 134: neither sounds",
         {q("-70"), q("0")},
         {"on 1 64 100 +130", "off 1 64 +130"}},
        {"slide to a note that does not sound",
         {{KindHalf, {{1, "2--70"}}}, q("0")},
         {"on 1 66 100 +0", "off 1 66 +130", "on 1 64 100 +130", "off 1 64 +130"}},
        {"slide to note 0",
         {{KindHalf, {{1, "2-0"}}}, q("5")},
         {"on 1 2 100 +0", "off 1 2 +130", "on 1 5 100 +130", "off 1 5 +130"},
         -64},
        {"slide target out of range",
         {{KindHalf, {{1, "5-99"}}}, q("0")},
         {"on 1 69 100 +0", "off 1 69 +130", "on 1 64 100 +130", "off 1 64 +130"}},
    };
    std::vector<QByteArray> files;
    for (const auto& c : cases)
        files.push_back(bytesOf(scoreWith({c.notes}), standard(130, c.capo)));
    // String 1 at note 0: fret 0 does not sound, so its half of the slide
    // goes to the target's On, and a silent quarter to the next note.
    files.push_back(
        bytesOf(scoreWith({{{KindHalf, {{1, "0-2"}}}, q("0"), q("5")}}), standard(130, -64)));
    // A rest before it keeps its time too.
    files.push_back(bytesOf(scoreWith({{{KindQuarterRest, {}}, {KindHalf, {{1, "0-2"}}}, q("5")}}),
                            standard(130, -64)));
    const std::vector<ReadBack> read = readBack(files);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(notesOf(read[i], 1), cases[i].events) << cases[i].name;
    EXPECT_EQ(notesOf(read[std::size(cases)], 1),
              (Events{"on 1 2 66 +130", "off 1 2 +130", "on 1 5 100 +130", "off 1 5 +130"}));
    // The rest's 130 ticks and the silent first half's 130 add up to the target's delta of 260.
    EXPECT_EQ(notesOf(read[std::size(cases) + 1], 1),
              (Events{"on 1 2 66 +260", "off 1 2 +130", "on 1 5 100 +0", "off 1 5 +130"}));
}

TEST(MidiBuild, TuningCapoAndTheShortFifthStringOfTheBanjo)
{
    const std::vector<std::vector<EntryOutline>> measures{{{KindQuarter, {{5, "7"}}},
                                                           {KindQuarter, {{5, "5"}}},
                                                           {KindHalf, {{5, "7-9"}}},
                                                           {KindQuarter, {{6, "3"}}}}};

    MidiBuildSettings banjo;
    banjo.program = 25;
    banjo.stringPitch = stringPitches(defaultTuningsFor(5).front(), 0); // string 5 = 67
    // And six strings, capo 2: no fifth-string rule, every string raised by 2.
    const std::vector<ReadBack> read =
        readBack({bytesOf(scoreWith(measures, 5), banjo),
                  bytesOf(scoreWith(measures, 6), standard(130, 2))});
    const ReadBack& b = read[0];
    EXPECT_EQ(b.header, "format 1 division 130 tracks 6");
    // On the five-string tuning the fifth string's expected pitches, 69, 72, 69 and 71 for frets
    // 7, 5, 7 and 9, are not its open pitch plus the fret.
    EXPECT_EQ(notesOf(b, 5),
              (Events{"on 5 69 100 +0", "off 5 69 +130", "on 5 72 100 +0", "off 5 72 +130",
                      "on 5 69 100 +0", "off 5 69 +130", "on 5 71 66 +0", "off 5 71 +130"}));

    const ReadBack& g = read[1];
    // With six strings and capo 2, each expected pitch minus its fret is 47 (54 − 7, 52 − 5), so
    // the fifth string here is its open pitch plus 2 plus the fret.
    EXPECT_EQ(notesOf(g, 5),
              (Events{"on 5 54 100 +0", "off 5 54 +130", "on 5 52 100 +0", "off 5 52 +130",
                      "on 5 54 100 +0", "off 5 54 +130", "on 5 56 66 +0", "off 5 56 +130"}));
    // String 6 waits through 130 + 130 + 260 = 520 ticks of entries on string 5 before its only
    // note.
    EXPECT_EQ(notesOf(g, 6), (Events{"on 6 45 100 +520", "off 6 45 +130"}));
}

TEST(MidiBuild, FollowsTheWalkAndReportsACut)
{
    // Two repeat ends without a start: the walk is cut, the file still whole.
    Document doc = scoreOf({MeasureOutline(), MeasureOutline().bar("99"), MeasureOutline(),
                            MeasureOutline().bar("99")});
    // buildMidiBytes sets this flag through the pointer when the walk is cut.
    bool cut = false;
    const ReadBack file = build(doc, standard(), &cut);
    EXPECT_TRUE(cut);
    EXPECT_EQ(notesOf(file, 1).size(), 14u); // 7 notes: measures 1 2 1 2 3 4 1
}

TEST(MidiBuild, WritesTheFileAndLeavesTheScoreAlone)
{
    QTemporaryDir dir;
    Document doc = scoreWith({{q("0")}});
    doc.CurEntry = 2;
    const Document before = doc;
    const QString path = dir.filePath(QStringLiteral("Tune.Mid"));
    const MidiBuildResult r = buildMidiFile(doc, standard(), path);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(r.cut);
    EXPECT_TRUE(midiFileExists(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The written file matches buildMidiBytes byte for byte; both out-pointers may be null.
    EXPECT_EQ(f.readAll(), buildMidiBytes(doc, standard(), nullptr, nullptr));
    // Building changes neither the score's entries nor the cursor.
    EXPECT_TRUE(doc.Score == before.Score);
    EXPECT_EQ(doc.CurEntry, 2);
}

TEST(MidiBuild, AFailedBuildKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tune.Mid"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    const Document doc = scoreWith({{q("0")}});
    // Tempos 0, 3 and 32768 fail while 4 and 32767 succeed below, so the accepted range is 4 to
    // 32767, and each failure names the path.
    for (int tempo : {0, 3, 32768}) {
        const MidiBuildResult r = buildMidiFile(doc, standard(tempo), path);
        EXPECT_FALSE(r.ok) << tempo;
        EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A failed build leaves the file's old contents in place.
        EXPECT_EQ(f.readAll(), QByteArray("old"));
        f.close();
    }
    EXPECT_TRUE(buildMidiFile(doc, standard(4), path).ok);
    EXPECT_TRUE(buildMidiFile(doc, standard(32767), path).ok);

    // The folder in this path does not exist, so the write fails and the error names the path.
    const QString nowhere = dir.filePath(QStringLiteral("missing/Tune.Mid"));
    const MidiBuildResult r = buildMidiFile(doc, standard(), nowhere);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(nowhere));
}

TEST(MidiBuild, NoBuildReplacesWhatIsNoRegularFile)
{
    const Document doc = scoreWith({{q("0")}});
    // Each kind of node from oddNodes is placed where the file would go. The build must refuse it
    // with the stated reason and leave the node as it was.
    for (const OddNode& node : oddNodes()) {
        SCOPED_TRACE(node.name);
        const NodeInFolder odd(node.kind, QStringLiteral("Tune.Mid"));
        ASSERT_TRUE(odd.made);
        const MidiBuildResult r = buildMidiFile(doc, standard(), odd.path);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "The MIDI file " + odd.path +
                               " could not be written: " + notRegularFileReason(odd.target));
        EXPECT_TRUE(odd.intact());
    }
}

TEST(MidiBuild, ThePlayerIsHandedOnlyARegularFile)
{
    auto log = std::make_shared<FakeEngineLog>();
    // Playback loads through a fake engine that logs each call.
    Playback playback(std::make_shared<EngineLoader>(std::make_unique<FakeEngine>(log)));
    for (const OddNode& node : oddNodes()) {
        SCOPED_TRACE(node.name);
        const NodeInFolder odd(node.kind, QStringLiteral("Playfile.mid"));
        ASSERT_TRUE(odd.made);
        QString reason;
        EXPECT_FALSE(playback.loadSegment(odd.path, &reason));
        EXPECT_EQ(reason, notRegularFileReason(odd.path));
        EXPECT_TRUE(odd.intact());
    }
    // No load call reached the engine for any node.
    EXPECT_TRUE(log->calls.filter(QStringLiteral("load")).isEmpty());
}

TEST_F(MidiWindowTest, APipeInThePlayFilesPlaceStaysAPipeAndCreateSaysWhy)
{
    oneMeasure();
    open();
    const QString path = dir.filePath(QStringLiteral("Playfile.mid"));
    ASSERT_TRUE(makeNode(NodeKind::Pipe, path));
    button("cmdCreate")->click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text,
              "The MIDI file " + path + " could not be written: " + notRegularFileReason(path));
    EXPECT_TRUE(nodeIsIntact(NodeKind::Pipe, path));
    EXPECT_TRUE(engine->calls.filter(QStringLiteral("load")).isEmpty());
    EXPECT_EQ(buttons(), "10110"); // Create can be tried again
}

TEST(MidiBuild, OutputPathsAndTheQuestion)
{
    // The expected MIDI paths replace the score name's last three characters with "Mid", so
    // "/home/u/reel" gives "/home/u/rMid". The empty name and "a.b" are refused with
    // SaveScoreFirstMessage, and names ending in "mid" in either case are refused with
    // MidiWouldReplaceScoreMessage. A play file always goes to the given folder as Playfile.mid,
    // whatever the score is called.
    const struct {
        const char* score;
        BuildType type;
        const char* path;
        QString refusal;
    } cases[] = {
        {"/home/u/Reel.gui", BuildType::MidiFile, "/home/u/Reel.Mid", {}},
        {"/home/u/reel", BuildType::MidiFile, "/home/u/rMid", {}},
        {"", BuildType::MidiFile, "", SaveScoreFirstMessage},
        {"a.b", BuildType::MidiFile, "", SaveScoreFirstMessage},
        {"a.gu", BuildType::MidiFile, "aMid", {}},
        {"/home/u/Reel.MID", BuildType::MidiFile, "", MidiWouldReplaceScoreMessage},
        {"/home/u/Reel.mid", BuildType::MidiFile, "", MidiWouldReplaceScoreMessage},
        {"", BuildType::PlayFile, "/data/Playfile.mid", {}},
        {"/home/u/Reel.gui", BuildType::PlayFile, "/data/Playfile.mid", {}},
    };
    for (const auto& c : cases) {
        Document doc;
        doc.ScoreFileName = QString::fromLatin1(c.score);
        const MidiOutputPath p = midiOutputPath(doc, c.type, QStringLiteral("/data"));
        EXPECT_EQ(p.path, QString::fromLatin1(c.path)) << c.score;
        EXPECT_EQ(p.refusal, c.refusal) << c.score;
        EXPECT_EQ(p.ok(), c.refusal.isEmpty());
    }
    // Without a folder argument, the play file goes to dataFolder().
    EXPECT_EQ(midiOutputPath(Document{}, BuildType::PlayFile).path,
              QDir(dataFolder()).filePath(QStringLiteral("Playfile.mid")));
    EXPECT_EQ(recreateQuestion(QStringLiteral("/m/Reel.Mid")),
              QStringLiteral("/m/Reel.Mid already exists, do you want to recreate it?"));
    // A path inside a missing folder counts as no existing file.
    EXPECT_FALSE(midiFileExists(QStringLiteral("/nonexistent/Reel.Mid")));
}
