// One keystroke on the main road: a key event sent to the staff box of the
// main window, through the measure editor, to the measure redrawn on the
// staff box's image surface. Offscreen platform.
#include "app/mainwin.h"
#include "editor/staffbox.h"
#include "platform/fontcatalogue.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "support/scripteddialogs.h"
#include "support/startedwindow.h"
#include "widgetbenchmain.h"

#include <QAction>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
struct Window {
    Window()
    {
        w = std::make_unique<MainWin>(doc, settings, dialogs, fonts, QString());
        startWindowForTest(*w);
        w->focusStaffBox();
    }
    void key(int qtKey, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w->staffBox(), &press);
    }
    // A measure of eight beamed 8ths with two-digit frets, the cursor on
    // its last column while editing.
    void fillMeasure()
    {
        w->noteButton(4)->trigger();
        for (int i = 0; i < 8; ++i) {
            key(Qt::Key_1, QStringLiteral("1"));
            key(Qt::Key_2, QStringLiteral("2"));
            key(Qt::Key_Return, QStringLiteral("\r"));
        }
        key(Qt::Key_Left, QString());
    }

    Document doc;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    SystemFontCatalogue fonts;
    std::unique_ptr<MainWin> w;
};

// Enter on an existing column: the key event, then the full redraw.
void BM_EnterToRedrawnMeasure(benchmark::State& state)
{
    Window win;
    win.fillMeasure();
    for (auto _ : state)
        win.key(Qt::Key_Return, QStringLiteral("\r"));
}
BENCHMARK(BM_EnterToRedrawnMeasure)->Unit(benchmark::kMicrosecond);

// A fret digit then Enter on an existing column: the echo and the redraw.
void BM_FretKeyAndEnter(benchmark::State& state)
{
    Window win;
    win.fillMeasure();
    for (auto _ : state) {
        win.key(Qt::Key_7, QStringLiteral("7"));
        win.key(Qt::Key_Return, QStringLiteral("\r"));
    }
}
BENCHMARK(BM_FretKeyAndEnter)->Unit(benchmark::kMicrosecond);

// In chord mode on a full measure: a chord character (its echo) then
// Backspace, which redraws the measure and reprints the chord.
void BM_ChordKeyAndBackspace(benchmark::State& state)
{
    Window win;
    win.fillMeasure();
    win.w->mnuChord_Click();
    win.key(Qt::Key_A, QStringLiteral("A"));
    for (auto _ : state) {
        win.key(Qt::Key_M, QStringLiteral("m"));
        win.key(Qt::Key_Backspace, QStringLiteral("\b"));
    }
}
BENCHMARK(BM_ChordKeyAndBackspace)->Unit(benchmark::kMicrosecond);

// Enter ending chord mode (the redraw), and the Chord command that starts it
// again on the same column.
void BM_ChordEnterToRedrawnMeasure(benchmark::State& state)
{
    Window win;
    win.fillMeasure();
    for (auto _ : state) {
        win.w->mnuChord_Click();
        win.key(Qt::Key_Return, QStringLiteral("\r"));
    }
}
BENCHMARK(BM_ChordEnterToRedrawnMeasure)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
