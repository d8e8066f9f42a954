// From the Create button's click to the first rendered block of sound, for a
// full score's play file, with the SoundFont already loaded: the build, the
// file written and read back, a new player, and the synthesizer rendering
// 64-frame blocks until one is not silent. Budget: under 30 ms.
// The engine's start (the SoundFont's load) is measured on its own.
#include "fullscore.h"
#include "midi/frmbldmidi.h"
#include "midi/tuningsource.h"
#include "platform/fluidsynthengine.h"
#include "platform/settingsstore.h"
#include "support/scripteddialogs.h"
#include "widgetbenchmain.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int Block = 64;

QString soundFont(int which)
{
    return which == 0 ? QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2")
                      : defaultSoundFontPath();
}

class StandardTuning : public TuningSource {
  public:
    int LoadTuningList(int n, std::vector<TuningEntry>& table, QStringList& names) const override
    {
        table.assign(1, defaultTuning(n));
        names = QStringList{table[0].Name};
        return 1;
    }
    TuningEntry defaultTuning(int) const override
    {
        return {QStringLiteral("Standard"), {0, 64, 59, 55, 50, 45, 40}};
    }
};

// Renders blocks until one holds sound; returns how many.
int blocksToSound(FluidSynthEngine& synth)
{
    float l[Block], r[Block];
    for (int n = 1; n <= 1000; ++n) {
        synth.render(Block, l, r);
        for (int i = 0; i < Block; ++i) {
            if (l[i] != 0 || r[i] != 0)
                return n;
        }
    }
    return -1;
}

void BM_CreateToFirstSound(benchmark::State& state)
{
    Document doc = fullScore();
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    StandardTuning tunings;
    QTemporaryDir dir;
    bool startNoticeShown = false;
    auto engine = std::make_unique<FluidSynthEngine>(soundFont(static_cast<int>(state.range(0))),
                                                     FluidSynthEngine::Output::None);
    FluidSynthEngine* synth = engine.get();
    const QString path = soundFont(static_cast<int>(state.range(0)));
    frmBldMidi w(nullptr,
                 {doc, settings, dialogs, tunings,
                  std::make_shared<EngineLoader>(std::move(engine)), dir.path(), startNoticeShown});
    while (w.playback().isStarting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    int blocks = 0;
    double createMs = 0; // the build, its file and the load
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        w.cmdCreate_Click();
        createMs += clock.nsecsElapsed() / 1e6;
        w.cmdPlay_Click();
        blocks = blocksToSound(*synth);
        state.PauseTiming();
        w.cmdClear_Click(); // Create again needs Clear, which starts a new engine
        state.ResumeTiming();
    }
    if (blocks < 1 || !dialogs.calls().empty())
        state.SkipWithError("no sound, or a message was shown");
    state.counters["blocks"] = blocks;
    state.counters["create_ms"] = benchmark::Counter(createMs, benchmark::Counter::kAvgIterations);
    state.SetLabel(QFileInfo(path).fileName().toStdString());
}
BENCHMARK(BM_CreateToFirstSound)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

// The engine's start: the SoundFont is read when the MIDI window loads and
// after Clear.
void BM_StartEngine(benchmark::State& state)
{
    const QString path = soundFont(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FluidSynthEngine synth(path, FluidSynthEngine::Output::None);
        if (synth.start() != PlaybackEngine::StartResult::Started)
            state.SkipWithError("the engine did not start");
    }
    state.SetLabel(QFileInfo(path).fileName().toStdString());
}
BENCHMARK(BM_StartEngine)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
