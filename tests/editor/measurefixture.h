// One measure in a Document, redrawn on the recording surface.
#pragma once

#include "editor/drawmeasure.h"
#include "editor/editstate.h"
#include "editor/measureview.h"
#include "editor/staffboxdraw.h"
#include "platform/recordingsurface.h"
#include "score/document.h"
#include "score/notation.h"

#include <QStringList>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The window around the staff box: the real empty staff, and a fixed
// main-window text width of 100 twips (5 points) a character.
class FakeMeasureView : public MeasureView {
  public:
    FakeMeasureView(RecordingSurface& box, EditState& st, const Document& doc)
        : box_(box), st_(st), doc_(doc)
    {
    }
    void DrawEmptyStaff() override
    {
        ++emptyStaffCalls;
        clearStaffBox(box_, st_, doc_.NumStrings, doc_.BodyFontName);
        emptyStaffEnd = static_cast<qsizetype>(box_.ops().size());
    }
    void setMeasNumCaption(const QString& text) override { measNum = text; }
    void setLastNoteCaption(const QString& text) override { lastNote = text; }
    void setLineBreakText(const QString& text) override { lineBreak = text; }
    int mainTextWidth(const QString& text) const override
    {
        return 100 * static_cast<int>(text.size());
    }

    int emptyStaffCalls = 0;
    qsizetype emptyStaffEnd = 0; // log size after the empty staff
    QString measNum = QStringLiteral("unset");
    QString lastNote = QStringLiteral("unset");
    QString lineBreak = QStringLiteral("unset");

  private:
    RecordingSurface& box_;
    EditState& st_;
    const Document& doc_;
};

struct MeasureFixture {
    // Measure 1 of one, its header at index first.
    explicit MeasureFixture(int beats = 4, int unit = 4, int numStrings = 6, int first = 1)
    {
        doc->NumStrings = static_cast<int16_t>(numStrings);
        ScoreEntry& h = *doc->slot(first);
        h.Kind = KindHeader;
        h.Measure = 1;
        h.Beats = static_cast<int16_t>(beats);
        h.BeatUnit = static_cast<int16_t>(unit);
        st.MeasFirst = static_cast<int16_t>(first);
        st.MeasLast = static_cast<int16_t>(first - 1);
        doc->LastEntry = static_cast<int16_t>(first);
        doc->NumMeasures = 1;
        doc->CurMeasure = 1;
        doc->CurEntry = static_cast<int16_t>(first + 1);
        box.setFontBold(true); // the staff box starts with the main window's bold font
    }

    ScoreEntry& header() { return *doc->slot(st.MeasFirst); }

    // Appends an entry with fret texts given as (string, text) pairs.
    ScoreEntry& add(int kind, std::initializer_list<std::pair<int, QString>> frets = {})
    {
        st.MeasLast =
            static_cast<int16_t>(st.MeasLast < st.MeasFirst ? st.MeasFirst + 1 : st.MeasLast + 1);
        doc->LastEntry = st.MeasLast;
        ScoreEntry& e = *doc->slot(st.MeasLast);
        e.Measure = 1;
        e.Kind = static_cast<int16_t>(kind);
        e.Beats = header().Beats;
        e.BeatUnit = kind == 0 ? 0 : header().BeatUnit;
        for (const auto& [k, text] : frets)
            e.Frets[static_cast<std::size_t>(k)] = text;
        return e;
    }
    ScoreEntry& at(int offset) { return *doc->slot(st.MeasFirst + offset); }

    // The whole log of one redraw.
    QStringList draw()
    {
        box.clearLog();
        DrawMeasure(*doc, st, box, view);
        return box.log();
    }
    // What one redraw draws after the empty staff and its time signature.
    QStringList drawMeasureOnly() { return draw().mid(view.emptyStaffEnd); }

    std::unique_ptr<Document> doc = std::make_unique<Document>();
    EditState st;
    RecordingSurface box;
    FakeMeasureView view{box, st, *doc};
};
