// The copy buffer: whatever CopyBuff.Dat holds is pasted at every place the
// cursor can stand in a small score, browsing and editing, at the end, on a
// pending empty measure and in a new score. A paste either keeps the score's
// invariants and leaves the measures before it as they were, the buffer's
// records renumbered behind them and the old measures behind those,
// renumbered on, with the last pasted measure shown; or it is refused with a
// message and changes nothing.
#include "editor/editorfixture.h"
#include "editor/editstate.h"
#include "editor/measurecommands.h"
#include "editor/measureeditor.h"
#include "editor/staffboxdraw.h"
#include "editor/workingfiles.h"
#include "fuzzsupport.h"
#include "platform/dialogs.h"
#include "platform/recordingsurface.h"
#include "score/document.h"
#include "score/notation.h"
#include "support/scorebuilder.h"
#include "support/scorechecks.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
// Counts the messages; the measure-number box answers from a queue.
class CountingDialogs : public Dialogs {
  public:
    void message(const QString&, const QString&, MessageIcon) override { ++messages; }
    bool askYesNo(const QString&, const QString&, MessageIcon) override { return false; }
    QString inputText(const QString&, const QString&, const QString&) override
    {
        if (answers.empty())
            return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> editText(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString openFileName(const QStringList&) override { return {}; }
    QString saveFileName(const QString&, const QStringList&, const QString&) override { return {}; }
    bool printDialog(QPrinter&) override { return false; }
    std::optional<FontChoice> chooseFont(const QString&, double) override { return std::nullopt; }
    // No other window opens here.
    std::unique_ptr<Dialogs> forWindow(QObject*) override
    {
        return std::make_unique<CountingDialogs>();
    }

    int messages = 0;
    std::deque<QString> answers;
};

// Three measures of two, one and two quarter-note columns (a rest among
// them), built once.
const Document& smallScore()
{
    static const Document* const built = [] {
        auto* b = new ScoreBuilder;
        b->measure().note(KindQuarter, {{6, "1"}}).note(KindQuarter, {{6, "2"}});
        b->measure().note(KindQuarter, {{6, "3"}});
        b->measure().note(KindQuarterRest).note(KindQuarter, {{6, "5"}});
        return &b->doc();
    }();
    return *built;
}
constexpr int Columns[] = {2, 1, 2};
constexpr int Measures = 3;

// The small score put in place as Open reads it.
void loadSmallScore(Document& doc)
{
    const Document& built = smallScore();
    std::copy(built.Score.begin() + 1, built.Score.begin() + built.LastEntry + 1,
              doc.Score.begin() + 1);
    doc.LastEntry = built.LastEntry;
    doc.NumMeasures = built.NumMeasures;
}

// One document for the whole run, in New's state for every place: a score
// is large. Nothing lies above LastEntry + 1 after a paste that kept the
// invariants, so only that far is cleared.
Document& newScore()
{
    static auto* doc = new Document;
    doc->titleEntry() = ScoreEntry{};
    doc->clearEntries(1, doc->LastEntry + 1);
    // Measure 1 in 4/4 pending at index 1, as the small score's first header.
    *doc->slot(1) = smallScore().entry(1);
    doc->CurMeasure = 1;
    doc->NumMeasures = 0;
    doc->CurEntry = 2;
    doc->LastEntry = 0;
    return *doc;
}

// The editor on a new score, as the main window holds it.
struct Editor {
    Editor()
    {
        st.Saved = 1;
        host.focusStaffBox();
    }
    // Measure n shown while browsing, as after Open, the cursor on column c.
    void browse(int n, int c)
    {
        st.AppendMode = AppendBrowsing;
        doc.CurMeasure = static_cast<int16_t>(n - 1);
        ed.cmdNext_Click();
        right(c);
    }
    // Measure n chosen in the measure-number box, the cursor on column c.
    void edit(int n, int c)
    {
        dialogs.answers.push_back(QString::number(n));
        ed.lblMeasNum_Click();
        right(c);
    }
    void right(int c)
    {
        for (int i = 1; i < c; ++i)
            ed.StaffBox_KeyDown(KeyCode::Right);
    }

    Document& doc = newScore();
    EditState st;
    RecordingSurface box;
    FakeEditorHost host{doc, st, box};
    CountingDialogs dialogs;
    MeasureEditor ed{doc, st, box, host, dialogs};
    MeasureCommands cmd{doc, st, host, dialogs};
};

struct Place {
    std::string name;
    std::function<void(Editor&)> reach;
    int after; // the measure the copies follow
};

std::vector<Place> cursorPlaces()
{
    std::vector<Place> places;
    places.push_back({"a new score", [](Editor&) {}, 0});
    for (int n = 1; n <= Measures; ++n) {
        for (int c = 1; c <= Columns[n - 1]; ++c) {
            const std::string at = std::to_string(n) + " column " + std::to_string(c);
            places.push_back({"browsing measure " + at,
                              [n, c](Editor& e) {
                                  loadSmallScore(e.doc);
                                  e.browse(n, c);
                              },
                              n});
            places.push_back({"editing measure " + at,
                              [n, c](Editor& e) {
                                  loadSmallScore(e.doc);
                                  e.edit(n, c);
                              },
                              n});
        }
    }
    const auto appending = [](Editor& e) {
        loadSmallScore(e.doc);
        e.edit(Measures, Columns[Measures - 1]);
        e.ed.StaffBox_KeyDown(KeyCode::Right);
    };
    places.push_back({"appending to the last measure", appending, Measures});
    places.push_back({"an empty measure opened at the end",
                      [appending](Editor& e) {
                          appending(e);
                          e.ed.cmdNext_Click();
                      },
                      Measures});
    return places;
}

int headersIn(const std::vector<ScoreEntry>& entries)
{
    int n = 0;
    for (const ScoreEntry& e : entries)
        n += e.isHeader() ? 1 : 0;
    return n;
}

// The score a paste of the copies behind measure `after` should leave:
// the entries before measure after + 1 (which starts at `tail`) as they
// were, the copies numbered on from `after` (a header opens the next
// number), then the old measures from after + 1 on, each number raised by
// the measures pasted. Built from the score before the paste, apart from
// the editor's paste.
struct Expected {
    std::vector<ScoreEntry> entries; // 0 to the last entry
    int shownFirst = 0;              // the last pasted measure's header
    int shownLast = 0;               // its last entry; shownFirst - 1 when none
};

Expected expectedScore(const std::vector<ScoreEntry>& before, int lastEntry, int after, int tail,
                       const std::vector<ScoreEntry>& copies)
{
    Expected want;
    want.entries.assign(before.begin(), before.begin() + tail);
    int running = after;
    for (ScoreEntry record : copies) {
        if (record.isHeader()) {
            ++running;
            want.shownFirst = static_cast<int>(want.entries.size());
        }
        record.Measure = static_cast<int16_t>(running);
        want.entries.push_back(record);
    }
    want.shownLast = static_cast<int>(want.entries.size()) - 1;
    if (want.shownLast == want.shownFirst)
        want.shownLast = want.shownFirst - 1;
    const int pasted = running - after;
    for (int i = tail; i <= lastEntry; ++i) {
        ScoreEntry moved = before[i];
        moved.Measure = static_cast<int16_t>(moved.Measure + pasted);
        want.entries.push_back(moved);
    }
    return want;
}

// The expected score with its last pasted measure redrawn, as the editor
// shows it after a paste (the redraw lays out its columns, clears a bar code
// it does not know and moves rhythm slashes). One document for the whole
// run; only the entries used last time are cleared.
const Document& redrawnExpectation(const Expected& want, int shown, int measures)
{
    static auto* doc = new Document;
    static int used = 0;
    doc->clearEntries(1, used);
    std::copy(want.entries.begin(), want.entries.end(), doc->Score.begin());
    used = static_cast<int>(want.entries.size());
    doc->LastEntry = static_cast<int16_t>(used - 1);
    doc->NumMeasures = static_cast<int16_t>(measures);
    doc->CurMeasure = static_cast<int16_t>(shown);
    EditState st;
    st.MeasFirst = static_cast<int16_t>(want.shownFirst);
    st.MeasLast = static_cast<int16_t>(want.shownLast);
    RecordingSurface box;
    FakeMeasureView view(box, st, *doc);
    DrawMeasure(*doc, st, box, view);
    return *doc;
}

// copies: the records the buffer holds, or nothing when Paste must refuse it.
void pasteAt(const Place& place, const std::optional<std::vector<ScoreEntry>>& copies)
{
    const std::string& name = place.name;
    Editor e;
    place.reach(e);
    const std::vector<ScoreEntry> before(e.doc.Score.begin(),
                                         e.doc.Score.begin() + e.doc.LastEntry + 2);
    const int lastBefore = e.doc.LastEntry;
    const int measuresBefore = e.doc.NumMeasures;
    const MeasureSpan behind = locateMeasure(e.doc, place.after + 1);
    const int tail = behind.found ? behind.first : lastBefore + 1;

    e.cmd.mnuPaste_Click();
    const std::string broken = invariantViolation(e.doc, e.st);
    fuzzCheck(broken.empty(), name + ": " + broken);
    if (e.dialogs.messages > 0) {
        fuzzCheck(std::equal(before.begin(), before.end(), e.doc.Score.begin()) &&
                      e.doc.LastEntry + 2 == static_cast<int>(before.size()),
                  name + ": a refused paste changed the score");
        return;
    }
    fuzzCheck(copies.has_value(), name + ": a buffer of no copied measures was pasted");
    const int pasted = headersIn(*copies);
    fuzzCheck(e.doc.NumMeasures == measuresBefore + pasted,
              name + ": not every copied measure was pasted");
    fuzzCheck(e.doc.CurMeasure == place.after + pasted,
              name + ": the last pasted measure is not shown");
    const Expected want = expectedScore(before, lastBefore, place.after, tail, *copies);
    fuzzCheck(e.doc.LastEntry + 1 == static_cast<int>(want.entries.size()),
              name + ": the paste left " + std::to_string(e.doc.LastEntry) + " entries, not " +
                  std::to_string(want.entries.size() - 1));
    const Document& shown = redrawnExpectation(want, e.doc.CurMeasure, e.doc.NumMeasures);
    for (int i = 0; i <= e.doc.LastEntry; ++i)
        fuzzCheck(e.doc.entry(i) == shown.entry(i),
                  name + ": entry " + std::to_string(i) + " is not the one expected");
}

const std::vector<Place>& places()
{
    static const auto all = cursorPlaces();
    return all;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzProcess();
    // Every place is reached as the editor reaches it.
    for (const Place& place : places()) {
        Editor e;
        place.reach(e);
        fuzzCheck(e.dialogs.messages == 0 && invariantViolation(e.doc, e.st).empty() &&
                      std::min(e.doc.CurMeasure, e.doc.NumMeasures) == place.after,
                  place.name + ": the place is not reached");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile buffer(workingFilePath(CopyBuffName));
        fuzzCheck(buffer.open(QIODevice::WriteOnly) &&
                      buffer.write(reinterpret_cast<const char*>(data),
                                   static_cast<qint64>(size)) == static_cast<qint64>(size),
                  "the copy buffer could not be written");
    }
    std::optional<std::vector<ScoreEntry>> copies(std::in_place);
    if (readWorkingFile(CopyBuffName, *copies, NotCopiedMeasures) || copies->empty() ||
        !copies->front().isHeader())
        copies.reset();
    for (const Place& place : places())
        pasteAt(place, copies);
    return 0;
}
