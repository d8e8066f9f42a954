// The MIDI build of a full score: 1501 entries, 300 measures of four notes on
// all six strings, a repeat with two endings every five measures and a
// D.S. al Coda. Budget: under 10 ms for the whole file.
#include "fullscore.h"
#include "midi/midibuild.h"
#include "midi/scorewalk.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
MidiBuildSettings settings()
{
    MidiBuildSettings s;
    s.stringPitch = {0, 64, 59, 55, 50, 45, 40};
    return s;
}

void BM_WalkScore(benchmark::State& state)
{
    const Document doc = fullScore();
    for (auto _ : state)
        benchmark::DoNotOptimize(walkScore(doc));
    state.counters["visits"] = static_cast<double>(walkScore(doc).visits.size());
}
BENCHMARK(BM_WalkScore)->Unit(benchmark::kMillisecond);

// The tracks in memory, without the file write.
void BM_BuildMidiBytes(benchmark::State& state)
{
    const Document doc = fullScore();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildMidiBytes(doc, settings(), nullptr, nullptr));
}
BENCHMARK(BM_BuildMidiBytes)->Unit(benchmark::kMillisecond);

// The whole build as the Create button runs it, the file written and synced.
void BM_BuildMidiFile(benchmark::State& state)
{
    const Document doc = fullScore();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Playfile.mid"));
    for (auto _ : state) {
        const MidiBuildResult r = buildMidiFile(doc, settings(), path);
        if (!r.ok)
            state.SkipWithError(r.error.toStdString().c_str());
    }
    state.counters["bytes"] =
        static_cast<double>(buildMidiBytes(doc, settings(), nullptr, nullptr).size());
}
BENCHMARK(BM_BuildMidiFile)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
