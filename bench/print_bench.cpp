// Prints a full score of 1501 entries into a PDF file: the whole command
// from the print dialog's answer (one copy, Letter, 600 dpi) to the closed
// file, as File > Print runs it.
#include "fullscore.h"
#include "pages/printcommand.h"
#include "platform/measuringfont.h"
#include "support/scripteddialogs.h"
#include "widgetbenchmain.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_PrintFullScoreToPdf(benchmark::State& state)
{
    Document doc;
    fillScore(doc);
    doc.titleEntry().Chord = QStringLiteral("Full Score");
    doc.titleEntry().Frets[CreditLine1Slot] = QStringLiteral("Strumvale");
    const MeasuringFont mainFont;
    ScriptedDialogs dialogs;
    PrintCommand command(
        doc, dialogs,
        PrintHooks{[] { return false; }, [] {},
                   [&](const QString& t) { return mainFont.mainTextWidthTwips(t); }});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.pdf"));
    // The first job loads the fonts; it is not timed.
    dialogs.answerPrint(1, path);
    command.mnuPrint_Click();
    for (auto _ : state) {
        dialogs.answerPrint(1, path);
        command.mnuPrint_Click();
    }
    state.counters["entries"] = doc.LastEntry + 1;
    state.counters["kB"] = double(QFileInfo(path).size()) / 1024;
}
BENCHMARK(BM_PrintFullScoreToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
