// Start-up to the first paint of the main window on the offscreen platform:
// the font check, settings, widgets, geometry, New and the splash window.
#include "app/mainwin.h"
#include "platform/fontcatalogue.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "support/isolatedenvironment.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {
// One start: returns the window once its first paint has run.
std::unique_ptr<MainWin> startToFirstPaint(Document& doc, SettingsStore& settings, Dialogs& dialogs,
                                           const FontCatalogue& fonts)
{
    auto w = std::make_unique<MainWin>(doc, settings, dialogs, fonts, QString());
    w->setExitFunction([](int) {});
    if (startMainWindow(*w))
        return nullptr;
    while (!w->firstPaintDone())
        QCoreApplication::processEvents();
    return w;
}

void BM_StartupToFirstPaint(benchmark::State& state)
{
    SystemFontCatalogue fonts;
    for (auto _ : state) {
        Document doc;
        MemorySettingsStore settings;
        ScriptedDialogs dialogs;
        auto w = startToFirstPaint(doc, settings, dialogs, fonts);
        state.PauseTiming();
        w.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    IsolatedEnvironment isolated;

    // The first start of the process, as the program does it: application,
    // font registration, main window to its first paint.
    QElapsedTimer cold;
    cold.start();
    QApplication app(argc, argv);
    registerTabFont();
    {
        Document doc;
        MemorySettingsStore settings;
        ScriptedDialogs dialogs;
        SystemFontCatalogue fonts;
        auto w = startToFirstPaint(doc, settings, dialogs, fonts);
        std::fprintf(stderr, "first start of the process to the first paint: %.1f ms\n",
                     cold.nsecsElapsed() / 1e6);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
