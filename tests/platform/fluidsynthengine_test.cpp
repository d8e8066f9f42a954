#include "platform/fluidsynthengine.h"
#include "platform/midifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
const QString TestSoundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
constexpr int Block = 64;

// Quarter notes of 0.5 s each (division 480, 120 beats a minute), one after
// another on channel 1 with program 25.
QByteArray quarterNotes(int count)
{
    MidiFileWriter w;
    w.begin(480);
    w.beginTrack();
    w.tempo(0, 500000);
    w.endTrack();
    w.beginTrack();
    w.programChange(0, 1, 25);
    for (int i = 0; i < count; ++i) {
        w.noteOn(0, 1, 60 + i, 100);
        w.noteOff(480, 1, 60 + i);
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

// An engine without a driver that renders on the test's thread.
struct Rig {
    QTemporaryDir dir;
    FluidSynthEngine engine{TestSoundFont, FluidSynthEngine::Output::None};

    explicit Rig(const QByteArray& file = quarterNotes(2))
    {
        EXPECT_EQ(engine.start(), PlaybackEngine::StartResult::Started);
        QString error;
        EXPECT_TRUE(engine.load(writeFile(dir, file), &error)) << error.toStdString();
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
    ASSERT_TRUE(rig.engine.setTempoFactor(2.0));
    for (double refused : {0.0, -1.0, 1e9, std::nan("")})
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

TEST(FluidSynthEngine, TheVolumeHoldsForEveryLaterStart)
{
    Rig quiet;
    ASSERT_TRUE(quiet.engine.setVolumeMb(-2000));
    quiet.engine.shutDown();
    ASSERT_EQ(quiet.engine.start(), PlaybackEngine::StartResult::Started);
    QString error;
    ASSERT_TRUE(quiet.engine.load(writeFile(quiet.dir, quarterNotes(2)), &error));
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
    QTemporaryDir dir;
    FluidSynthEngine engine(TestSoundFont, FluidSynthEngine::Output::None);
    const QString text = writeFile(dir, "not a MIDI file");
    for (const QString& path : {dir.filePath(QStringLiteral("missing.mid")), text, dir.path()}) {
        QString error;
        EXPECT_FALSE(engine.load(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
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
        ASSERT_TRUE(engine.load(notASoundFont, &error));
        EXPECT_FALSE(engine.play(false));
        float l[Block], r[Block];
        EXPECT_FALSE(engine.render(Block, l, r));
        EXPECT_FALSE(engine.reachedEnd());
        engine.stop();
        engine.shutDown();
    }
}

TEST(FluidSynthEngine, ShutDownDropsTheFileAndMayRunTwice)
{
    Rig rig;
    ASSERT_TRUE(rig.engine.play(true));
    rig.energy(10);
    rig.engine.shutDown();
    rig.engine.shutDown();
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
    ASSERT_TRUE(engine.load(writeFile(dir, quarterNotes(1)), &error));
    EXPECT_TRUE(engine.play(true));
    // The driver renders, not the caller.
    float l[Block], r2[Block];
    EXPECT_FALSE(engine.render(Block, l, r2));
    engine.stop();
    engine.shutDown();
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
