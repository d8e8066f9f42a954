// One redraw of a full, busy 4/4 measure on the staff box's image surface.
#include "editor/drawmeasure.h"
#include "editor/editstate.h"
#include "editor/measureview.h"
#include "editor/staffbox.h"
#include "editor/staffboxdraw.h"
#include "platform/fontcatalogue.h"
#include "platform/imagesurface.h"
#include "score/document.h"
#include "score/notation.h"
#include "widgetbenchmain.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Implements MeasureView over the staff box's surface so DrawMeasure can run without a window:
// DrawEmptyStaff clears the box using the document's string count and body font, and the three
// caption setters do nothing.
class BenchView : public MeasureView {
  public:
    BenchView(Surface& box, EditState& st, const Document& doc) : box_(box), st_(st), doc_(doc) {}
    void DrawEmptyStaff() override { clearStaffBox(box_, st_, doc_.NumStrings, doc_.BodyFontName); }
    void setMeasNumCaption(const QString&) override {}
    void setLastNoteCaption(const QString&) override {}
    void setLineBreakText(const QString&) override {}
    int mainTextWidth(const QString& text) const override
    {
        // Width is 110 per character, e.g. "12" gives 220, so the layout does not depend on any
        // installed font.
        return 110 * static_cast<int>(text.size());
    }

  private:
    Surface& box_;
    EditState& st_;
    const Document& doc_;
};

// Four 16ths on all six strings, three tied and sliding 8th triplets, a
// marked dotted 8th and 16th, and a quarter with chord name and fingering.
void fillMeasure(Document& doc, EditState& st)
{
    // Slot 1 holds the measure header, so the note entries start at slot 2.
    ScoreEntry& h = *doc.slot(1);
    h.Kind = KindHeader;
    h.Measure = 1;
    h.Beats = 4;
    h.BeatUnit = 4;
    h.BarCode = BarCodeRepeatEnd;
    h.Frets[NavMarkSlot] = "89";
    h.Frets[BracketTextSlot] = "1.";
    h.Frets[RemarkSlot] = "/To Coda";
    int i = 2;
    // Each call takes slot i and then increments it, so i ends one past the last entry.
    auto add = [&](int kind) -> ScoreEntry& {
        ScoreEntry& e = *doc.slot(i++);
        e.Measure = 1;
        e.Kind = static_cast<int16_t>(kind);
        e.Beats = 4;
        e.BeatUnit = 4;
        return e;
    };
    for (int n = 0; n < 4; ++n) {
        ScoreEntry& e = add(Kind16th);
        for (int k = 1; k <= 6; ++k)
            e.Frets[k] = QString::number(10 + k + n);
    }
    for (int n = 0; n < 3; ++n) {
        ScoreEntry& e = add(Kind8thTriplet);
        e.Frets[2] = "5^";
        e.Frets[3] = "5-7";
        e.Frets[4] = "7=9";
    }
    add(KindDotted8th).Frets[1] = "3<^";
    add(Kind16th).Frets[4] = "3>";
    ScoreEntry& q = add(KindQuarter);
    q.Chord = "Am7";
    q.Frets[5] = "/";
    q.RightHand = QStringLiteral("i");
    q.LeftHand = QStringLiteral("2");
    // The ten entries fill slots 2 to 11, leaving i at 12, so MeasLast is 11 and the measure runs
    // from its header at 1 to 11.
    st.MeasFirst = 1;
    st.MeasLast = static_cast<int16_t>(i - 1);
    doc.LastEntry = st.MeasLast;
    doc.NumMeasures = 1;
    doc.CurMeasure = 1;
}

void BM_DrawMeasureFull(benchmark::State& state)
{
    registerTabFont();
    auto doc = std::make_unique<Document>();
    EditState st;
    fillMeasure(*doc, st);
    // The staff box itself: its image format and its string lines.
    StaffBox widget;
    widget.createImage(360, 120);
    ImageSurface& box = widget.surface();
    BenchView view(box, st, *doc);
    for (auto _ : state) {
        DrawMeasure(*doc, st, box, view);
        // Touching the image's bits keeps the drawing in every iteration from being optimized
        // away.
        benchmark::DoNotOptimize(box.image().constBits());
    }
    // DrawMeasure leaves the measure's fill in st.MeasFill. The check runs after the timed loop,
    // and any value other than 48 marks the run as skipped.
    if (st.MeasFill != 48)
        state.SkipWithError("the measure is not full");
}
BENCHMARK(BM_DrawMeasureFull)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
