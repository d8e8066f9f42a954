// The MIDI build of a full score: 1501 entries, 300 measures of four notes on
// all six strings, a repeat with two endings every five measures and a
// D.S. al Coda. Budget: under 10 ms for the whole file.
#include "midi/midibuild.h"
#include "midi/scorewalk.h"
#include "score/notation.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
Document fullScore()
{
    Document doc;
    doc.NumStrings = 6;
    int i = 0;
    int m = 0;
    while (i + 5 <= LastScoreIndex) {
        ScoreEntry& h = doc.Score[++i];
        h.Kind = KindHeader;
        h.Measure = static_cast<int16_t>(++m);
        h.Beats = 4;
        h.BeatUnit = 4;
        // Groups of five measures: |: 1 2 [1. 3 4 :| [2. 5
        if (m % 5 == 1)
            h.BarCode = BarCodeRepeatStart;
        if (m % 5 == 3)
            h.Frets[BracketTextSlot] = QStringLiteral("1");
        if (m % 5 == 4)
            h.BarCode = BarCodeRepeatEnd;
        if (m % 5 == 0)
            h.Frets[BracketTextSlot] = QStringLiteral("2");
        for (int n = 0; n < 4; ++n) {
            ScoreEntry& e = doc.Score[++i];
            e.Kind = n == 3 ? KindDotted8th : KindQuarter;
            e.Measure = h.Measure;
            for (int k = 1; k <= 6; ++k)
                e.Frets[k] = n == 1   ? QStringLiteral("%1^").arg(k)
                             : n == 2 ? QStringLiteral("3-5")
                                      : QString::number(k);
        }
    }
    doc.Score[1 + 5 * 10].Frets[NavMarkSlot] = QStringLiteral("87"); // Sign on measure 11
    doc.Score[1 + 5 * 100].Frets[RemarkSlot] = QStringLiteral("/To Coda");
    doc.Score[1 + 5 * 200].Frets[NavMarkSlot] = QStringLiteral("88"); // D.S. al Coda
    doc.Score[1 + 5 * 250].Frets[NavMarkSlot] = QStringLiteral("84"); // Coda
    doc.LastEntry = static_cast<int16_t>(i);
    return doc;
}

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
