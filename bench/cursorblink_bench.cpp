// One blink of the staff box's cursor against one repaint of the whole box,
// each until the window's backing store holds it: the ratio of the two is
// what a blink saves by repainting the cursor's pixels alone. The box has
// its size in a maximized main window on a 1920 x 1080 screen. The CPU time
// is this thread's: Qt spreads a large paint over threads of its own, which
// shows as a wall time above it.
#include "editor/editstate.h"
#include "editor/staffbox.h"
#include "editor/staffboxdraw.h"
#include "platform/imagesurface.h"
#include "widgetbenchmain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The box shown with an empty 4/4 measure, the cursor on the bottom string.
struct ShownStaffBox {
    ShownStaffBox()
    {
        box.createImage(360, 330);
        box.show();
        QCoreApplication::processEvents();
        clearStaffBox(box.surface(), st, 6, QStringLiteral("Arial"));
        QCoreApplication::sendPostedEvents();
    }
    bool exposed() const { return box.windowHandle() && box.windowHandle()->isExposed(); }

    StaffBox box;
    EditState st;
};

// Runs one change of the box's image per iteration, and the paint that
// follows it.
template <class Change> void repaintEach(benchmark::State& state, Change change)
{
    ShownStaffBox s;
    if (!s.exposed()) {
        state.SkipWithError("the staff box is not shown");
        return;
    }
    PaintCounter counter(&s.box);
    for (auto _ : state) {
        change(s);
        QCoreApplication::sendPostedEvents();
    }
    state.counters["paints"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}

void BM_CursorBlink(benchmark::State& state)
{
    repaintEach(state, [](ShownStaffBox& s) {
        s.box.drawWithin(cursorArea(s.st), [&s] { cursorTick(s.box.surface(), s.st); });
    });
}
BENCHMARK(BM_CursorBlink)->Unit(benchmark::kMicrosecond);

void BM_StaffBoxRepaint(benchmark::State& state)
{
    repaintEach(state, [](ShownStaffBox& s) { s.box.update(); });
}
BENCHMARK(BM_StaffBoxRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
