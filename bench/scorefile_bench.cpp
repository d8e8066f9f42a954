// Writing and reading a full score of 1501 entries.
#include "score/scorefile.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Fills every slot from 1 to LastScoreIndex: each slot with i % 9 == 1 (1, 10, 19, …) is a header
// that starts the next measure, and the eight slots after it are notes. For example, i = 11 gets
// XPos 48 + 12 * 2 = 72, and its first fret is (11 + 1) % 13 = 12.
std::unique_ptr<Document> fullScore()
{
    auto doc = std::make_unique<Document>();
    doc->titleEntry().Chord = "A full score";
    int measure = 0;
    for (int i = 1; i <= LastScoreIndex; ++i) {
        ScoreEntry& e = *doc->slot(i);
        if (i % 9 == 1) {
            ++measure;
            e.Kind = KindHeader;
        } else {
            e.Kind = 4;
            e.Width = 2;
            e.XPos = static_cast<int16_t>(48 + 12 * (i % 9));
            for (int k = 1; k <= 6; ++k)
                e.Frets[k] = QString::number((i + k) % 13);
            e.Chord = "Am7";
        }
        e.Measure = static_cast<int16_t>(measure);
        e.Beats = 4;
        e.BeatUnit = 4;
    }
    // The counters are set after the loop, so they match the slots and measures it filled.
    doc->LastEntry = LastScoreIndex;
    doc->NumMeasures = static_cast<int16_t>(measure);
    return doc;
}

void BM_WriteFullScore(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("full.gui");
    auto doc = fullScore();
    // Each iteration writes over the same file in the temporary folder.
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteScoreFile(*doc, path));
}
BENCHMARK(BM_WriteFullScore)->Unit(benchmark::kMillisecond);

void BM_ReadFullScore(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("full.gui");
    // The file is written once before timing, and every iteration reads it into the same document.
    WriteScoreFile(*fullScore(), path);
    auto doc = std::make_unique<Document>();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadScoreFile(*doc, path).ok());
    // After the last read, the document must hold all LastScoreIndex entries; otherwise the run is
    // marked failed instead of timing a partial read.
    if (doc->LastEntry != LastScoreIndex)
        state.SkipWithError("the score did not read back whole");
}
BENCHMARK(BM_ReadFullScore)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // A Qt core application exists for the whole run, before any benchmark touches a file.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
