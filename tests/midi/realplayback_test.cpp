// The MIDI window with the real synthesizer: no audio driver, the samples
// rendered on the test's thread, which moves the player on.
#include "midiwindowfixture.h"
#include "platform/fluidsynthengine.h"
#include "support/capturedlog.h"
#include "support/scorebuilder.h"
#include "support/watchdog.h"

#include <QFileInfo>
#include <QTest>

namespace {
constexpr int Block = 64;

class RealPlaybackTest : public MidiWindowTest {
  protected:
    QString soundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
    FluidSynthEngine::Output output = FluidSynthEngine::Output::None;
    QString rawFile; // where Output::RawFile writes
    FluidSynthEngine* synth = nullptr;
    int enginesMade = 0;
    // FluidSynth's warnings and errors while the test runs.
    CapturedLog synthLog{CapturedLog::warningsOf(lcFluidSynth().categoryName())};

    std::unique_ptr<PlaybackEngine> makeEngine() override
    {
        ++enginesMade;
        auto e = std::make_unique<FluidSynthEngine>(soundFont, output, rawFile);
        synth = e.get();
        return e;
    }
    frmBldMidi& openWithSynth() { return open(); }
    // Renders until the player reaches the end; returns the seconds rendered
    // and the energy.
    std::pair<double, double> renderToEnd(double maxSeconds)
    {
        const int perSecond = static_cast<int>(synth->sampleRate()) / Block;
        float l[Block], r[Block];
        double energy = 0;
        int blocks = 0;
        while (!synth->reachedEnd() && blocks < maxSeconds * perSecond) {
            EXPECT_TRUE(synth->render(Block, l, r));
            for (int i = 0; i < Block; ++i)
                energy += double(l[i]) * l[i] + double(r[i]) * r[i];
            ++blocks;
        }
        return {double(blocks) / perSecond, energy};
    }
    // Renders as the audio thread would, the end timer polling after every
    // block; the seconds rendered until Play is offered again.
    double secondsUntilPlayIsBack(double maxSeconds)
    {
        const double rate = synth->sampleRate();
        float l[Block], r[Block];
        int frames = 0;
        while (!button("cmdPlay")->isEnabled() && frames < maxSeconds * rate) {
            EXPECT_TRUE(synth->render(Block, l, r));
            frames += Block;
            w->playback().pollEndOfPiece();
        }
        return frames / rate;
    }
};
} // namespace

TEST_F(RealPlaybackTest, ABuiltFilePlaysAndItsEndGivesPlayBack)
{
    oneMeasure(); // four quarter notes at 130 a minute
    openWithSynth();
    ASSERT_EQ(buttons(), "10110");
    button("cmdCreate")->click();
    button("cmdPlay")->click();
    ASSERT_EQ(buttons(), "01001");
    const auto [seconds, energy] = renderToEnd(10);
    EXPECT_NEAR(seconds, 4 * 60.0 / 130, 0.01);
    EXPECT_GT(energy, 1.0);
    // The end timer sees it within its 100 ms.
    EXPECT_TRUE(QTest::qWaitFor([this] { return button("cmdPlay")->isEnabled(); }, 5000));
    EXPECT_EQ(buttons(), "10101");
    EXPECT_TRUE(synthLog.lines().isEmpty()) << synthLog.text().toStdString();
}

TEST_F(RealPlaybackTest, TheTempoSliderScalesThePlayingTime)
{
    oneMeasure();
    openWithSynth();
    button("cmdCreate")->click();
    slider("sldTempo")->setValue(20);
    button("cmdPlay")->click();
    EXPECT_NEAR(renderToEnd(10).first, 2 * 60.0 / 130, 0.01);
}

TEST_F(RealPlaybackTest, AScoreWithRepeatsAndADSAlCodaPlaysWithoutComplaint)
{
    // |: 1 2 :| 3 (Sign) 4 5 (To Coda) 6 7 8 (D.S. al Coda) 9 (Coda) 10, one
    // quarter note each: 1 2 1 2 3 4 5 6 7 8 3 4 5 9 10.
    using M = MeasureOutline;
    doc = scoreOf({M().bar("98"), M().bar("99"), M().nav("87"), M(), M().remark("/To Coda"), M(),
                   M(), M().nav("88"), M().nav("84"), M()});
    openWithSynth();
    button("cmdCreate")->click();
    ASSERT_TRUE(dialogs.calls().empty());
    button("cmdPlay")->click();
    const auto [seconds, energy] = renderToEnd(30);
    EXPECT_NEAR(seconds, 15 * 60.0 / 130, 0.01);
    EXPECT_GT(energy, 1.0);
    EXPECT_TRUE(synthLog.lines().isEmpty()) << synthLog.text().toStdString();
}

TEST_F(RealPlaybackTest, TheEndOfAOneSecondPieceIsReportedWithinAThirdOfASecond)
{
    oneMeasure();
    openWithSynth();
    slider("HSlider1")->setValue(240); // four quarter notes in one second
    button("cmdCreate")->click();
    button("cmdPlay")->click();
    ASSERT_EQ(buttons(), "01001");
    const double seconds = secondsUntilPlayIsBack(10);
    EXPECT_GE(seconds, 1.0);
    EXPECT_LE(seconds, 1.0 + 0.05);
    // The end timer looks that often in real time.
    EXPECT_LE(Playback::EndPollMs, 100);
    EXPECT_EQ(buttons(), "10101");
}

TEST_F(RealPlaybackTest, ALoopedScoreWithoutNotesEndsAtOnceAndNothingWaits)
{
    // A new empty score and one of a measure without notes; Stop before the
    // end timer looked, and after it.
    output = FluidSynthEngine::Output::RawFile;
    rawFile = dir.filePath(QStringLiteral("out.raw"));
    for (const bool measure : {false, true}) {
        for (const bool stopAtOnce : {true, false}) {
            doc = measure ? scoreOf({MeasureOutline().notes(0)}) : Document();
            Watchdog guard(std::chrono::seconds(30), "Loop and Play on an empty score");
            openWithSynth();
            button("cmdCreate")->click();
            loop()->setChecked(true);
            button("cmdPlay")->click();
            if (!stopAtOnce) {
                // A player that never ends holds its audio thread, and Stop
                // would wait for it for ever: the run ends here instead.
                Watchdog ended(std::chrono::seconds(10), "the end of a looped empty score");
                while (buttons() != "10101")
                    QTest::qWait(10);
            }
            w->cmdStop_Click();
            EXPECT_EQ(buttons(), "10101");
            button("cmdClear")->click();
            EXPECT_EQ(buttons(), "10110");
            button("cmdExit")->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
            EXPECT_TRUE(synthLog.lines().isEmpty()) << synthLog.text().toStdString();
            EXPECT_TRUE(dialogs.calls().empty());
        }
    }
    // Destroying the run's engine returns as well.
    Watchdog guard(std::chrono::seconds(30), "destroying the engine");
    loader.reset();
}

TEST_F(RealPlaybackTest, TheSoundFontIsLoadedOnceForEveryClearAndPlay)
{
    oneMeasure();
    const QString copy = dir.filePath(QStringLiteral("GM.sf2"));
    ASSERT_TRUE(QFile::copy(soundFont, copy));
    soundFont = copy;
    openWithSynth();
    // Gone once it is loaded: a second read would fail.
    ASSERT_TRUE(QFile::remove(copy));
    for (int round = 0; round < 2; ++round) {
        button("cmdCreate")->click();
        button("cmdPlay")->click();
        ASSERT_EQ(buttons(), "01001") << round;
        EXPECT_GT(renderToEnd(10).second, 1.0) << round;
        button("cmdClear")->click();
        EXPECT_EQ(buttons(), "10110") << round;
    }
    EXPECT_EQ(enginesMade, 1);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(RealPlaybackTest, NothingRendersWhileTheWindowIsIdle)
{
    output = FluidSynthEngine::Output::RawFile;
    rawFile = dir.filePath(QStringLiteral("out.raw"));
    const auto rendered = [this] { return QFileInfo(rawFile).size(); };
    oneMeasure();
    openWithSynth();
    slider("sldTempo")->setValue(30); // three times as fast: 0.6 s
    button("cmdCreate")->click();
    QTest::qWait(200);
    EXPECT_EQ(rendered(), 0);
    button("cmdPlay")->click();
    // The end gives Play back; the output rests once the last note has
    // died away.
    ASSERT_TRUE(QTest::qWaitFor([this] { return button("cmdPlay")->isEnabled(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !w->playback().endTimer().isActive(); }, 10000));
    const qint64 played = rendered();
    EXPECT_GT(played, 0);
    QTest::qWait(300);
    EXPECT_EQ(rendered(), played);
}
