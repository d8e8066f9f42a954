// The MIDI window with the real synthesizer: no audio driver, the samples
// rendered on the test's thread, which moves the player on.
#include "midiwindowfixture.h"
#include "platform/fluidsynthengine.h"
#include "support/scorebuilder.h"

#include <QTest>

namespace {
constexpr int Block = 64;

// FluidSynth's warnings and errors while a test runs.
QStringList& synthComplaints()
{
    static QStringList list;
    return list;
}

void collectSynthComplaints(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && context.category &&
        QLatin1String(context.category) == QLatin1String(lcFluidSynth().categoryName()))
        synthComplaints() << text;
}

class RealPlaybackTest : public MidiWindowTest {
  protected:
    FluidSynthEngine* synth = nullptr;
    QtMessageHandler previous = nullptr;

    void SetUp() override
    {
        synthComplaints().clear();
        previous = qInstallMessageHandler(collectSynthComplaints);
    }
    void TearDown() override
    {
        MidiWindowTest::TearDown();
        qInstallMessageHandler(previous);
    }

    frmBldMidi& openWithSynth()
    {
        MidiWindowServices s = services();
        s.makeEngine = [this] {
            auto e = std::make_unique<FluidSynthEngine>(
                QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
                FluidSynthEngine::Output::None);
            synth = e.get();
            return e;
        };
        w = new frmBldMidi(nullptr, s);
        return *w;
    }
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
    EXPECT_TRUE(synthComplaints().isEmpty()) << synthComplaints().join('\n').toStdString();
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
    EXPECT_TRUE(synthComplaints().isEmpty()) << synthComplaints().join('\n').toStdString();
}
