#include "platform/fluidsynthengine.h"
#include "platform/midifile.h"

#include "support/capturedlog.h"
#include "support/watchdog.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {
const QString TestSoundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
constexpr int Block = 64;

// Quarter notes of 0.5 s each (division 480, 120 beats a minute), one after
// another on channel 1 with program 25. Notes of no length, or none at all,
// make a file that lasts no time: what a score without fretted notes builds.
// With a bank, the program is chosen from it.
QByteArray quarterNotes(int count, int noteTicks = 480, int bank = -1)
{
    MidiFileWriter w;
    w.begin(480);
    w.beginTrack();
    w.tempo(0, 500000);
    w.endTrack();
    w.beginTrack();
    if (bank >= 0)
        w.channelEvent(0, 0xb1, 0, bank);
    w.programChange(0, 1, 25);
    for (int i = 0; i < count; ++i) {
        w.noteOn(0, 1, 60 + i, 100);
        w.noteOff(noteTicks, 1, 60 + i);
    }
    w.endTrack();
    return w.fileBytes();
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("t.mid"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// What the process writes to its standard error while this exists.
class CapturedStderr {
  public:
    explicit CapturedStderr(const QString& path)
        : path_(path), saved_(dup(STDERR_FILENO)), file_(std::fopen(qPrintable(path), "w"))
    {
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~CapturedStderr() { restore(); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    QByteArray text()
    {
        restore();
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

  private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
        std::fclose(file_);
    }

    QString path_;
    int saved_;
    FILE* file_;
};

// An engine without a driver that renders on the test's thread.
struct Rig {
    FluidSynthEngine engine{TestSoundFont, FluidSynthEngine::Output::None};

    explicit Rig(const QByteArray& file = quarterNotes(2))
    {
        EXPECT_EQ(engine.start(), PlaybackEngine::StartResult::Started);
        QString error;
        EXPECT_TRUE(engine.load(file, &error)) << error.toStdString();
    }
    int blocksPerSecond() const { return static_cast<int>(engine.sampleRate()) / Block; }
    // The energy of the next blocks.
    double energy(int blocks)
    {
        std::vector<float> l(Block), r(Block);
        double e = 0;
        for (int b = 0; b < blocks; ++b) {
            EXPECT_TRUE(engine.render(Block, l.data(), r.data()));
            for (int i = 0; i < Block; ++i)
                e += double(l[i]) * l[i] + double(r[i]) * r[i];
        }
        return e;
    }
    // Blocks rendered until the player reports the end (max when it never does).
    int blocksToEnd(int max)
    {
        int n = 0;
        while (n < max && !engine.reachedEnd()) {
            energy(1);
            ++n;
        }
        return n;
    }
};
} // namespace

TEST(FluidSynthEngine, PlaysALoadedFileToItsEnd)
{
    Rig rig;
    EXPECT_TRUE(rig.engine.hasSegment());
    EXPECT_FALSE(rig.engine.reachedEnd());
    ASSERT_TRUE(rig.engine.play(false));
    const int bps = rig.blocksPerSecond();
    EXPECT_GT(rig.energy(bps / 4), 0.1);
    // Two half-second notes: the end comes after one second, to a block or two.
    EXPECT_NEAR(bps / 4 + rig.blocksToEnd(10 * bps), bps, 3);
}

TEST(FluidSynthEngine, TheTempoFactorScalesTheRenderedLength)
{
    const struct {
        double before; // factor for the first quarter second
        double after;  // factor from then on
    } cases[] = {{1.0, 1.0}, {2.0, 2.0}, {0.5, 0.5}, {1.0, 2.0}, {1.0, 0.5}};
    for (const auto& c : cases) {
        Rig rig;
        ASSERT_TRUE(rig.engine.setTempoFactor(c.before));
        ASSERT_TRUE(rig.engine.play(false));
        const int bps = rig.blocksPerSecond();
        const int first = bps / 4;
        rig.energy(first);
        ASSERT_TRUE(rig.engine.setTempoFactor(c.after));
        // One second of music: what the first blocks did not play takes
        // 1 / factor as long.
        const double left = 1.0 - c.before * first / bps;
        EXPECT_NEAR(first + rig.blocksToEnd(10 * bps), first + left / c.after * bps, 3)
            << c.before << " " << c.after;
    }
}

TEST(FluidSynthEngine, RefusedTempoFactorsChangeNothing)
{
    Rig rig;
    for (double taken : {0.001, 1000.0})
        EXPECT_TRUE(rig.engine.setTempoFactor(taken)) << taken;
    ASSERT_TRUE(rig.engine.setTempoFactor(2.0));
    for (double refused : {0.0, 0.000999, 1000.001, -1.0, 1e9, std::nan("")})
        EXPECT_FALSE(rig.engine.setTempoFactor(refused)) << refused;
    ASSERT_TRUE(rig.engine.play(false));
    EXPECT_NEAR(rig.blocksToEnd(10 * rig.blocksPerSecond()), rig.blocksPerSecond() / 2, 3);
}

TEST(FluidSynthEngine, LoopRestartsRightAfterTheLastEvent)
{
    Rig once;
    Rig loop;
    ASSERT_TRUE(once.engine.play(false));
    ASSERT_TRUE(loop.engine.play(true));
    const int bps = once.blocksPerSecond();
    once.energy(bps + bps / 10);
    loop.energy(bps + bps / 10);
    // From 0.1 s to 0.4 s after the end: only a fading tail once, the first
    // note again in the loop.
    const double tail = once.energy(3 * bps / 10);
    const double again = loop.energy(3 * bps / 10);
    EXPECT_GT(again, 100 * tail);
    EXPECT_GT(again, 0.1);
    // A loop has no end.
    EXPECT_EQ(loop.blocksToEnd(3 * bps), 3 * bps);
}

TEST(FluidSynthEngine, TheGainFollowsTheVolumeInHundredthsOfADecibel)
{
    const auto energyAt = [](int mb) {
        Rig rig;
        EXPECT_TRUE(rig.engine.setVolumeMb(mb));
        EXPECT_TRUE(rig.engine.play(false));
        return rig.energy(rig.blocksPerSecond() / 2);
    };
    const double full = energyAt(0);
    for (int mb : {200, -600, -2500}) {
        // Energy goes with the square of the amplitude: 10^(mb / 1000).
        EXPECT_NEAR(energyAt(mb) / full, std::pow(10.0, mb / 1000.0),
                    0.01 * std::pow(10.0, mb / 1000.0))
            << mb;
    }
}

TEST(FluidSynthEngine, TheVolumeHoldsForEveryLaterPlay)
{
    Rig quiet;
    ASSERT_TRUE(quiet.engine.setVolumeMb(-2000));
    ASSERT_TRUE(quiet.engine.play(false));
    quiet.energy(10);
    quiet.engine.stop();
    quiet.engine.unload();
    QString error;
    ASSERT_TRUE(quiet.engine.load(quarterNotes(2), &error));
    ASSERT_TRUE(quiet.engine.play(false));
    Rig loud;
    ASSERT_TRUE(loud.engine.play(false));
    const int blocks = quiet.blocksPerSecond() / 2;
    EXPECT_NEAR(quiet.energy(blocks) / loud.energy(blocks), 0.01, 0.0001);
}

TEST(FluidSynthEngine, StopSilencesAtOnce)
{
    Rig stopped;
    Rig playing;
    ASSERT_TRUE(stopped.engine.play(true));
    ASSERT_TRUE(playing.engine.play(true));
    const int blocks = stopped.blocksPerSecond() / 20;
    stopped.energy(5 * blocks);
    playing.energy(5 * blocks);
    stopped.engine.stop();
    // Every voice is cut at once: what is left is the reverberation's tail.
    const double after = stopped.energy(blocks);
    EXPECT_LT(after, 0.02 * playing.energy(blocks));
    EXPECT_TRUE(stopped.engine.hasSegment());
}

TEST(FluidSynthEngine, EachPlayStartsAgainFromTheBeginning)
{
    Rig rig;
    ASSERT_TRUE(rig.engine.play(false));
    const int bps = rig.blocksPerSecond();
    rig.energy(bps / 2);
    rig.engine.stop();
    ASSERT_TRUE(rig.engine.play(false));
    EXPECT_NEAR(rig.blocksToEnd(10 * bps), bps, 3);
}

TEST(FluidSynthEngine, LoadRefusesWhatIsNotAMidiFile)
{
    FluidSynthEngine engine(TestSoundFont, FluidSynthEngine::Output::None);
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("not a MIDI file"), quarterNotes(1).left(10)}) {
        QString error;
        EXPECT_FALSE(engine.load(bytes, &error)) << bytes.toHex().toStdString();
        EXPECT_FALSE(error.isEmpty()) << bytes.toHex().toStdString();
        EXPECT_FALSE(engine.hasSegment());
    }
    EXPECT_EQ(engine.start(), PlaybackEngine::StartResult::Started);
    EXPECT_FALSE(engine.play(false));
}

TEST(FluidSynthEngine, NoUsableSoundFontIsAStartFailure)
{
    QTemporaryDir dir;
    const QString notASoundFont = writeFile(dir, quarterNotes(1));
    for (const QString& path :
         {QString(), dir.filePath(QStringLiteral("none.sf2")), notASoundFont}) {
        FluidSynthEngine engine(path, FluidSynthEngine::Output::None);
        EXPECT_EQ(engine.start(), PlaybackEngine::StartResult::Failed) << path.toStdString();
        QString error;
        ASSERT_TRUE(engine.load(quarterNotes(1), &error));
        EXPECT_FALSE(engine.play(false));
        float l[Block], r[Block];
        EXPECT_FALSE(engine.render(Block, l, r));
        EXPECT_FALSE(engine.reachedEnd());
        engine.stop();
    }
}

TEST(FluidSynthEngine, StopMayRunTwiceAndUnloadDropsTheFile)
{
    Rig rig;
    ASSERT_TRUE(rig.engine.play(true));
    rig.energy(10);
    rig.engine.stop();
    rig.engine.stop();
    EXPECT_TRUE(rig.engine.hasSegment());
    rig.engine.unload();
    EXPECT_FALSE(rig.engine.hasSegment());
    EXPECT_FALSE(rig.engine.play(false));
}

TEST(FluidSynthEngine, WithoutASoundDeviceTheOutputIsSilentButRuns)
{
    FluidSynthEngine engine(TestSoundFont, FluidSynthEngine::Output::AudioDriver);
    const PlaybackEngine::StartResult r = engine.start();
    ASSERT_NE(r, PlaybackEngine::StartResult::Failed);
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(engine.load(quarterNotes(1), &error));
    EXPECT_TRUE(engine.play(true));
    // The driver renders, not the caller.
    float l[Block], r2[Block];
    EXPECT_FALSE(engine.render(Block, l, r2));
    engine.stop();
}

TEST(FluidSynthEngine, TheLargestInstalledSoundFontIsPreferred)
{
    const char* names[] = {"TimGM6mb.sf2", "FluidR3_GM.sf2", "default-GM.sf2"};
    QTemporaryDir dir;
    EXPECT_EQ(defaultSoundFontPath(dir.path()), QString());
    for (const char* name : names) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        EXPECT_EQ(defaultSoundFontPath(dir.path()), dir.filePath(QLatin1String(name)));
    }
}

TEST(FluidSynthEngine, AFileWithoutLengthEndsAtOnceLoopedOrNot)
{
    for (const bool notes : {false, true}) {
        for (const bool loop : {false, true}) {
            CapturedLog log(CapturedLog::warningsOf(lcFluidSynth().categoryName()));
            Rig rig(quarterNotes(notes ? 1 : 0, 0));
            ASSERT_TRUE(rig.engine.play(loop)) << notes << loop;
            EXPECT_TRUE(rig.engine.reachedEnd()) << notes << loop;
            {
                // A player given such a file in a loop never returns from
                // the first block.
                Watchdog guard(std::chrono::seconds(20), "rendering a file without length");
                EXPECT_LT(rig.energy(rig.blocksPerSecond()), 1e-6);
            }
            EXPECT_TRUE(rig.engine.releaseWhenSilent());
            EXPECT_FALSE(rig.engine.reachedEnd());
            EXPECT_TRUE(log.lines().isEmpty()) << log.text().toStdString();
            // The engine plays the next file as usual.
            QString error;
            ASSERT_TRUE(rig.engine.load(quarterNotes(1), &error));
            ASSERT_TRUE(rig.engine.play(false));
            EXPECT_GT(rig.energy(rig.blocksPerSecond() / 4), 0.1);
        }
    }
}

TEST(FluidSynthEngine, EachKindOfLogLineReachesTheLogOncePerPlay)
{
    CapturedLog log(CapturedLog::warningsOf(lcFluidSynth().categoryName()));
    // A bank the SoundFont lacks: the synthesizer warns at every program
    // change, forty times in two seconds of a loop of a twentieth of a second.
    Rig rig(quarterNotes(1, 48, 5));
    ASSERT_TRUE(rig.engine.play(true));
    rig.energy(2 * rig.blocksPerSecond());
    EXPECT_EQ(log.lines().size(), 1) << log.text().toStdString();
    EXPECT_TRUE(log.lines().value(0).startsWith(QStringLiteral("Instrument not found")));
    ASSERT_TRUE(rig.engine.play(true));
    rig.energy(rig.blocksPerSecond());
    EXPECT_EQ(log.lines().size(), 2);
}

TEST(FluidSynthEngine, GLibLinesOfACorruptSoundFontReachTheLogOncePerPlay)
{
    QTemporaryDir dir;
    // A RIFF file that claims to be a SoundFont and holds nothing: the
    // instrument library behind FluidSynth complains through GLib.
    const QString corrupt = dir.filePath(QStringLiteral("corrupt.sf2"));
    QFile f(corrupt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("RIFF\x04\0\0\0sfbk", 12));
    f.close();
    CapturedLog log(CapturedLog::warningsOf());
    // A Play begins a new period of the log.
    Rig rig;
    ASSERT_TRUE(rig.engine.play(false));
    QByteArray stderrText;
    {
        CapturedStderr err(dir.filePath(QStringLiteral("stderr.txt")));
        for (int i = 0; i < 2; ++i) {
            FluidSynthEngine engine(corrupt, FluidSynthEngine::Output::None);
            EXPECT_EQ(engine.start(), PlaybackEngine::StartResult::Failed);
        }
        stderrText = err.text();
    }
    const QStringList glib = log.lines().filter(QStringLiteral("ipatch_container_init_iter"));
    ASSERT_EQ(glib.size(), 1) << log.text().toStdString();
    EXPECT_TRUE(glib[0].contains(QStringLiteral("assertion"))) << glib[0].toStdString();
    EXPECT_FALSE(stderrText.contains("ipatch")) << stderrText.toStdString();
    EXPECT_EQ(log.lines().filter(QStringLiteral("Failed to load SoundFont")).size(), 1)
        << log.text().toStdString();
}

TEST(FluidSynthEngine, TheOutputIsReleasedWhenTheLastNotesHaveDiedAway)
{
    Rig rig(quarterNotes(1));
    ASSERT_TRUE(rig.engine.play(false));
    const int bps = rig.blocksPerSecond();
    EXPECT_NEAR(rig.blocksToEnd(10 * bps), bps / 2, 3);
    // The note is still dying away when its end is reported.
    EXPECT_FALSE(rig.engine.releaseWhenSilent());
    int blocks = 0;
    while (blocks < 10 * bps && !rig.engine.releaseWhenSilent()) {
        rig.energy(1);
        ++blocks;
    }
    EXPECT_GT(blocks, 0);
    // FluidSynth's player ends by itself at most a few seconds later.
    EXPECT_LT(blocks, 4 * bps);
    EXPECT_FALSE(rig.engine.reachedEnd());
}

TEST(FluidSynthEngine, NothingRendersWhileNothingPlays)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("out.raw"));
    const auto rendered = [&raw] { return QFileInfo(raw).size(); };
    FluidSynthEngine engine(TestSoundFont, FluidSynthEngine::Output::RawFile, raw);
    ASSERT_EQ(engine.start(), PlaybackEngine::StartResult::Started);
    QString error;
    ASSERT_TRUE(engine.load(quarterNotes(1), &error));
    QTest::qWait(200);
    EXPECT_EQ(rendered(), 0);

    // Played once: the output runs to the end, then rests.
    ASSERT_TRUE(engine.play(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.reachedEnd(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.releaseWhenSilent(); }, 10000));
    const qint64 once = rendered();
    EXPECT_GT(once, 0);
    QTest::qWait(300);
    EXPECT_EQ(rendered(), once);

    // Looped until Stop.
    ASSERT_TRUE(engine.play(true));
    QTest::qWait(200);
    engine.stop();
    const qint64 looped = rendered();
    EXPECT_GT(looped, 0);
    QTest::qWait(300);
    EXPECT_EQ(rendered(), looped);
}

TEST(FluidSynthEngine, TheSoundFontIsReadAtTheFirstStartOnly)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("GM.sf2"));
    ASSERT_TRUE(QFile::copy(TestSoundFont, copy));
    FluidSynthEngine engine(copy, FluidSynthEngine::Output::None);
    ASSERT_EQ(engine.start(), PlaybackEngine::StartResult::Started);
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_EQ(engine.start(), PlaybackEngine::StartResult::Started);
    QString error;
    ASSERT_TRUE(engine.load(quarterNotes(1), &error));
    ASSERT_TRUE(engine.play(false));
    float l[Block], r[Block];
    double energy = 0;
    for (int b = 0; b < 100; ++b) {
        ASSERT_TRUE(engine.render(Block, l, r));
        for (int i = 0; i < Block; ++i)
            energy += double(l[i]) * l[i];
    }
    EXPECT_GT(energy, 0.01);

    // A failed start is kept too: the SoundFont that appears later is not read.
    FluidSynthEngine missing(copy, FluidSynthEngine::Output::None);
    EXPECT_EQ(missing.start(), PlaybackEngine::StartResult::Failed);
    ASSERT_TRUE(QFile::copy(TestSoundFont, copy));
    EXPECT_EQ(missing.start(), PlaybackEngine::StartResult::Failed);
}
