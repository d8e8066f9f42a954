// The copy buffer: whatever CopyBuff.Dat holds is pasted at every place the
// cursor can stand in a small score, browsing and editing, at the end, on a
// pending empty measure and in a new score. A paste either adds exactly the
// buffer's measures and keeps the score's invariants, or it is refused with
// a message and changes nothing.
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

using Place = std::function<void(Editor&)>;

std::vector<std::pair<std::string, Place>> cursorPlaces()
{
    std::vector<std::pair<std::string, Place>> places;
    places.emplace_back("a new score", [](Editor&) {});
    for (int n = 1; n <= Measures; ++n) {
        for (int c = 1; c <= Columns[n - 1]; ++c) {
            const std::string at = std::to_string(n) + " column " + std::to_string(c);
            places.emplace_back("browsing measure " + at, [n, c](Editor& e) {
                loadSmallScore(e.doc);
                e.browse(n, c);
            });
            places.emplace_back("editing measure " + at, [n, c](Editor& e) {
                loadSmallScore(e.doc);
                e.edit(n, c);
            });
        }
    }
    places.emplace_back("appending to the last measure", [](Editor& e) {
        loadSmallScore(e.doc);
        e.edit(Measures, Columns[Measures - 1]);
        e.ed.StaffBox_KeyDown(KeyCode::Right);
    });
    places.emplace_back("an empty measure opened at the end", [](Editor& e) {
        loadSmallScore(e.doc);
        e.edit(Measures, Columns[Measures - 1]);
        e.ed.StaffBox_KeyDown(KeyCode::Right);
        e.ed.cmdNext_Click();
    });
    return places;
}

int headersIn(const std::vector<ScoreEntry>& entries)
{
    int n = 0;
    for (const ScoreEntry& e : entries)
        n += e.isHeader() ? 1 : 0;
    return n;
}

// pasted: the measures the buffer holds, or nothing when Paste must refuse it.
void pasteAt(const std::string& name, const Place& place, std::optional<int> pasted)
{
    Editor e;
    place(e);
    const std::vector<ScoreEntry> before(e.doc.Score.begin(),
                                         e.doc.Score.begin() + e.doc.LastEntry + 2);
    const int measuresBefore = e.doc.NumMeasures;

    e.cmd.mnuPaste_Click();
    const std::string broken = invariantViolation(e.doc, e.st);
    fuzzCheck(broken.empty(), name + ": " + broken);
    if (e.dialogs.messages > 0) {
        fuzzCheck(std::equal(before.begin(), before.end(), e.doc.Score.begin()) &&
                      e.doc.LastEntry + 2 == static_cast<int>(before.size()),
                  name + ": a refused paste changed the score");
        return;
    }
    fuzzCheck(pasted.has_value(), name + ": a buffer of no copied measures was pasted");
    fuzzCheck(e.doc.NumMeasures == measuresBefore + *pasted,
              name + ": not every copied measure was pasted");
}

const std::vector<std::pair<std::string, Place>>& places()
{
    static const auto all = cursorPlaces();
    return all;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzProcess();
    // Every place is reached as the editor reaches it.
    for (const auto& [name, place] : places()) {
        Editor e;
        place(e);
        fuzzCheck(e.dialogs.messages == 0 && invariantViolation(e.doc, e.st).empty(),
                  name + ": the place is not reached");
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
    std::optional<int> pasted;
    std::vector<ScoreEntry> copies;
    if (!readWorkingFile(CopyBuffName, copies, NotCopiedMeasures) && !copies.empty() &&
        copies.front().isHeader())
        pasted = headersIn(copies);
    for (const auto& [name, place] : places())
        pasteAt(name, place, pasted);
    return 0;
}
