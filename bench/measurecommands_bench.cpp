// The measure commands of the main window on large scores, working files
// included: Copy and Paste of 100 measures, Paste of copy buffers no copy
// writes, and Delete Measure on a full score of 1501 entries. Offscreen
// platform, data folder in a temporary folder.
#include "app/mainwin.h"
#include "editor/workingfiles.h"
#include "platform/fontcatalogue.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "support/scripteddialogs.h"
#include "support/startedwindow.h"
#include "widgetbenchmain.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {
constexpr int EntriesPerMeasure = 5; // a header and four quarter columns

struct Window {
    // A score of `measures` measures of four quarter notes, measure
    // `shown` current while browsing.
    Window(int measures, int shown)
    {
        w = std::make_unique<MainWin>(*doc, settings, dialogs, fonts, QString());
        startWindowForTest(*w);
        fill(measures);
        show(shown);
        savedScore = doc->Score;
        savedState = w->editState();
        savedCounters = {doc->LastEntry, doc->CurEntry, doc->NumMeasures, doc->CurMeasure};
    }

    void fill(int measures)
    {
        doc->clearScore();
        int i = 0;
        for (int m = 1; m <= measures; ++m) {
            ScoreEntry& h = *doc->slot(++i);
            h.Measure = static_cast<int16_t>(m);
            h.Kind = KindHeader;
            h.Beats = 4;
            h.BeatUnit = 4;
            for (int c = 0; c < EntriesPerMeasure - 1; ++c) {
                ScoreEntry& e = *doc->slot(++i);
                e.Measure = static_cast<int16_t>(m);
                e.Kind = 7;
                e.Beats = 4;
                e.BeatUnit = 4;
                e.Width = 4;
                e.XPos = static_cast<int16_t>(48 + 24 * c);
                e.Frets[6] = QString::number(c + m % 10);
            }
        }
        doc->LastEntry = static_cast<int16_t>(i);
        doc->NumMeasures = static_cast<int16_t>(measures);
    }

    // As Open leaves it: browsing, Next shows the measure.
    void show(int measure)
    {
        w->editState().AppendMode = AppendBrowsing;
        doc->CurMeasure = static_cast<int16_t>(measure - 1);
        w->cmdNext_Click();
    }

    // Runs the command once a round; the check and the restored score
    // stay outside the timing.
    template <typename Command, typename Check>
    void rounds(benchmark::State& state, Command command, Check done)
    {
        for (auto _ : state) {
            command();
            state.PauseTiming();
            if (!done())
                state.SkipWithError("the command did not do its work");
            restore();
            state.ResumeTiming();
        }
    }

    void restore()
    {
        doc->Score = savedScore;
        w->editState() = savedState;
        doc->LastEntry = savedCounters[0];
        doc->CurEntry = savedCounters[1];
        doc->NumMeasures = savedCounters[2];
        doc->CurMeasure = savedCounters[3];
    }

    std::unique_ptr<Document> doc = std::make_unique<Document>();
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    SystemFontCatalogue fonts;
    std::unique_ptr<MainWin> w;
    std::array<ScoreEntry, ScoreSize> savedScore;
    EditState savedState;
    std::array<int16_t, 4> savedCounters{};
};

// Copy of measures 1 to 100 (500 records) from a full score to CopyBuff.Dat.
void BM_CopyHundredMeasures(benchmark::State& state)
{
    Window win(300, 150);
    for (auto _ : state) {
        if (!win.w->measureCommands().copyMeasures(QStringLiteral("1"), QStringLiteral("100")))
            state.SkipWithError("copy failed");
    }
}
BENCHMARK(BM_CopyHundredMeasures)->Unit(benchmark::kMillisecond);

// Paste of 100 measures after measure 100 of 200: CopyBuff.Dat read and
// checked, the 500-entry tail written to Temp.Dat, both merged and
// renumbered, the measure redrawn. The score ends full, at 1500 entries.
void BM_PasteHundredMeasuresAfterACurrentOne(benchmark::State& state)
{
    Window win(200, 100);
    win.w->measureCommands().copyMeasures(QStringLiteral("1"), QStringLiteral("100"));
    win.rounds(
        state, [&win] { win.w->mnuPaste_Click(); },
        [&win] { return win.doc->LastEntry == LastScoreIndex && win.dialogs.calls().empty(); });
}
BENCHMARK(BM_PasteHundredMeasuresAfterACurrentOne)->Unit(benchmark::kMillisecond);

// Paste of 100 measures behind the last of 200 while editing it.
void BM_PasteHundredMeasuresAtTheEnd(benchmark::State& state)
{
    Window win(200, 200);
    win.w->measureCommands().copyMeasures(QStringLiteral("1"), QStringLiteral("100"));
    win.w->editState().AppendMode = AppendEditing;
    win.savedState = win.w->editState();
    win.rounds(
        state, [&win] { win.w->mnuPaste_Click(); },
        [&win] { return win.doc->LastEntry == LastScoreIndex && win.dialogs.calls().empty(); });
}
BENCHMARK(BM_PasteHundredMeasuresAtTheEnd)->Unit(benchmark::kMillisecond);

// The process's peak resident memory so far, in megabytes.
double peakMemoryMb()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Paste of a buffer of 50 MB put in place of CopyBuff.Dat: refused by its
// size before it is read, the score unchanged.
void BM_PasteRefusesAFiftyMegabyteBuffer(benchmark::State& state)
{
    Window win(200, 100);
    {
        QFile buffer(workingFilePath(CopyBuffName));
        if (!buffer.open(QIODevice::WriteOnly) || !buffer.resize(50 << 20))
            state.SkipWithError("no buffer");
    }
    win.rounds(
        state, [&win] { win.w->mnuPaste_Click(); },
        [&win] {
            const bool refused = win.dialogs.calls().size() == 1 && win.doc->LastEntry == 1000;
            win.dialogs.reset();
            return refused;
        });
    state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_PasteRefusesAFiftyMegabyteBuffer)->Unit(benchmark::kMillisecond);

// Paste of a buffer just under the size limit, of valid records far more
// than a score holds: read whole and parsed one record past what the score
// holds, then "The score is full.".
void BM_PasteABufferAtTheSizeLimit(benchmark::State& state)
{
    Window win(200, 100);
    win.w->measureCommands().copyMeasures(QStringLiteral("1"), QStringLiteral("200"));
    {
        QFile buffer(workingFilePath(CopyBuffName));
        if (!buffer.open(QIODevice::ReadWrite))
            state.SkipWithError("no buffer");
        const QByteArray measures = buffer.readAll();
        while (buffer.size() + measures.size() <= 16 << 20)
            buffer.write(measures);
    }
    win.rounds(
        state, [&win] { win.w->mnuPaste_Click(); },
        [&win] {
            const bool full = win.dialogs.calls().size() == 1 &&
                              win.dialogs.calls()[0].text == QStringLiteral("The score is full.");
            win.dialogs.reset();
            return full;
        });
    state.counters["peak_MB"] = peakMemoryMb();
}
BENCHMARK(BM_PasteABufferAtTheSizeLimit)->Unit(benchmark::kMillisecond);

// Delete Measure on measure 150 of a full score (1501 entries): the
// 750 entries behind it renumbered and moved down, the rest cleared.
void BM_DeleteMeasureOnAFullScore(benchmark::State& state)
{
    Window win(300, 150);
    if (win.doc->LastEntry != LastScoreIndex)
        state.SkipWithError("the score is not full");
    win.rounds(
        state, [&win] { win.w->mnuDelMeas_Click(); },
        [&win] { return win.doc->NumMeasures == 299 && win.doc->LastEntry == 1495; });
}
BENCHMARK(BM_DeleteMeasureOnAFullScore)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
