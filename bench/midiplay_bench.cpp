// The MIDI window and its player, with TimGM6mb (argument 0) and with the
// default SoundFont (argument 1: FluidR3_GM, 148 MB, where installed):
// - Open MIDI until the window is shown, the SoundFont loading in the
//   background (budget: under 100 ms whatever the SoundFont); the load's own
//   time until Play is offered is the counter soundfont_ms;
// - Clear Midi until the buttons are ready again (budget: under 10 ms);
// - from the Create button's click to the first rendered block of sound, for
//   a full score's play file, with the SoundFont loaded: the build, the file
//   written and read back, a new player, and the synthesizer rendering
//   64-frame blocks until one is not silent (budget: under 30 ms);
// - the engine's start, the SoundFont's load, on its own.
#include "app/mainwin.h"
#include "fullscore.h"
#include "midi/frmbldmidi.h"
#include "midi/tuningsource.h"
#include "platform/fluidsynthengine.h"
#include "platform/fontcatalogue.h"
#include "platform/settingsstore.h"
#include "support/scripteddialogs.h"
#include "support/startedwindow.h"
#include "widgetbenchmain.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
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
    int LoadTuningList(int n, std::vector<TuningEntry>& table, QStringList& names,
                       Dialogs&) const override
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

void waitForStart(frmBldMidi& w)
{
    while (w.playback().isStarting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool enabled(const frmBldMidi& w, const char* button)
{
    const auto* b = w.findChild<QPushButton*>(QLatin1String(button));
    return b && b->isEnabled();
}

// A run of the program: the main window, whose first Open MIDI makes the
// engine.
struct Run {
    Document doc;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    SystemFontCatalogue fonts;
    MainWin main{doc, settings, dialogs, fonts, QString()};

    explicit Run(const QString& soundFont)
    {
        startWindowForTest(main);
        main.setMidiPlatform(
            [soundFont] {
                return std::make_unique<FluidSynthEngine>(soundFont,
                                                          FluidSynthEngine::Output::None);
            },
            nullptr);
    }
};

void BM_OpenMidiToWindowShown(benchmark::State& state)
{
    const QString path = soundFont(static_cast<int>(state.range(0)));
    double loadMs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>(path);
        state.ResumeTiming();
        clock.start();
        run->main.mnuOpnMidi_Click();
        frmBldMidi* w = run->main.midiWindow();
        if (!w || !w->isVisible())
            state.SkipWithError("the window is not shown");
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (w) {
            waitForStart(*w);
            loadMs += clock.nsecsElapsed() / 1e6;
            if (!enabled(*w, "cmdPlay"))
                state.SkipWithError("Play is not offered after the load");
        }
        run.reset();
        state.ResumeTiming();
    }
    state.counters["soundfont_ms"] = benchmark::Counter(loadMs, benchmark::Counter::kAvgIterations);
    state.SetLabel(QFileInfo(path).fileName().toStdString());
}
BENCHMARK(BM_OpenMidiToWindowShown)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ClearMidiToButtonsReady(benchmark::State& state)
{
    Run run(soundFont(static_cast<int>(state.range(0))));
    run.main.mnuOpnMidi_Click();
    frmBldMidi& w = *run.main.midiWindow();
    waitForStart(w);
    for (auto _ : state) {
        state.PauseTiming();
        w.cmdCreate_Click();
        state.ResumeTiming();
        w.cmdClear_Click();
        if (!enabled(w, "cmdCreate") || !enabled(w, "cmdPlay"))
            state.SkipWithError("the buttons are not ready");
    }
    state.SetLabel(QFileInfo(soundFont(static_cast<int>(state.range(0)))).fileName().toStdString());
}
BENCHMARK(BM_ClearMidiToButtonsReady)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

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
    waitForStart(w);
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
        w.cmdClear_Click(); // Create again needs Clear
        state.ResumeTiming();
    }
    if (blocks < 1 || !dialogs.calls().empty())
        state.SkipWithError("no sound, or a message was shown");
    state.counters["blocks"] = blocks;
    state.counters["create_ms"] = benchmark::Counter(createMs, benchmark::Counter::kAvgIterations);
    state.SetLabel(QFileInfo(path).fileName().toStdString());
}
BENCHMARK(BM_CreateToFirstSound)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

// The engine's start: the SoundFont is read once a run, in the background.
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
