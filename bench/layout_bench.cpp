// Lays out and draws a full score of 1501 entries on the screen metrics:
// once on surfaces that keep nothing (the engine's own time), and through
// the page view's Refresh as the program runs it, also for the worst case
// of one measure per line; and Page Down after it.
#include "fullscore.h"
#include "pages/pagerun.h"
#include "pages/pageview.h"
#include "platform/fontcatalogue.h"
#include "platform/measuringfont.h"
#include "platform/surface.h"
#include "score/document.h"
#include "support/scorebuilder.h"
#include "widgetbenchmain.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

class NullSurface : public Surface {
  public:
    double textWidth(const QString& text) const override { return 100.0 * double(text.size()); }
    double textHeight() const override { return 200; }
    long ops = 0;

  protected:
    void drawText(double, double, const QString&) override { ++ops; }
    void drawLine(double, double, double, double) override { ++ops; }
    void drawBox(double, double, double, double) override { ++ops; }
    void drawCircle(double, double, double, double, bool) override { ++ops; }
    void drawArc(double, double, double, double, double, double) override { ++ops; }
    void fillWhite() override {}
    bool fontAvailable(const QString&) const override { return true; }
};

class NullPages : public PageTarget {
  public:
    Surface* startPage(int) override
    {
        pages.push_back(std::make_unique<NullSurface>());
        return pages.back().get();
    }
    std::vector<std::unique_ptr<NullSurface>> pages;
};

void BM_LayOutAndDrawFullScore(benchmark::State& state)
{
    Document doc;
    fillScore(doc);
    const PageStyle style(doc, screenMetrics(12240, 15840, 6), screenProfile(),
                          [](const QString& t) { return 80.0 * double(t.size()); });
    int pages = 0;
    for (auto _ : state) {
        NullPages target;
        PageRun run(doc, style);
        const PageRunResult r = run.run(target);
        pages = r.lastPage + 1;
        benchmark::DoNotOptimize(r);
    }
    state.counters["entries"] = doc.LastEntry + 1;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayOutAndDrawFullScore)->Unit(benchmark::kMillisecond);

// The worst case for the page view: 1500 entries in measures that each
// start a line (a hard line break) and hold one whole note.
void fillOneMeasurePerLine(Document& doc)
{
    ScoreBuilder b;
    while (b.doc().LastEntry < LastScoreIndex)
        b.measure().mark(LineBreakSlot, QStringLiteral("NL")).note(11, {{1, QStringLiteral("0")}});
    doc = b.doc();
    doc.NumMeasures = doc.entry(doc.LastEntry).Measure;
}

// Refresh as the main window runs it: the page view's refresh with the
// screen style of a 8.5-inch page at 96 dpi, then the shown page as the
// following paint takes it.
void refreshPageView(benchmark::State& state, void (*fill)(Document&))
{
    Document doc;
    fill(doc);
    const MeasuringFont mainFont;
    PageView view;
    view.setPageWidth(12240);
    const PageStyle style = screenPageStyle(doc, view.pageWidth(), mainFont);
    // The first run loads the fonts; it is not timed.
    view.refresh(doc, style);
    for (auto _ : state) {
        view.refresh(doc, style);
        benchmark::DoNotOptimize(view.shownPage());
    }
    state.counters["pages"] = view.pageCount();
    state.counters["dpi"] = view.logicalDpiX();
}

void BM_LayOutAndDrawOnPageBoxes(benchmark::State& state)
{
    refreshPageView(state, fillScore);
}
BENCHMARK(BM_LayOutAndDrawOnPageBoxes)->Unit(benchmark::kMillisecond);

void BM_LayOutAndDrawOnPageBoxesOneMeasurePerLine(benchmark::State& state)
{
    refreshPageView(state, fillOneMeasurePerLine);
}
BENCHMARK(BM_LayOutAndDrawOnPageBoxesOneMeasurePerLine)->Unit(benchmark::kMillisecond);

// Page Down after a Refresh of the full score: the next page drawn for the view.
void BM_PageDownShowsTheNextPage(benchmark::State& state)
{
    Document doc;
    fillScore(doc);
    const MeasuringFont mainFont;
    PageView view;
    view.setPageWidth(12240);
    view.refresh(doc, screenPageStyle(doc, view.pageWidth(), mainFont));
    for (auto _ : state) {
        view.pageDown();
        benchmark::DoNotOptimize(view.shownPage());
    }
}
BENCHMARK(BM_PageDownShowsTheNextPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
