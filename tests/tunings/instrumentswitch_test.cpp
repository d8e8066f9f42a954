/*
 * Tests SwitchInstrument through a recording host that stands in for the main window. Each hook
 * the switch calls appends a step to one list. The caption, lines and new steps also record the
 * document's string count and first tuning name at the moment they run, which shows whether the
 * document had already changed by then. The first test runs four starting save states and checks
 * the steps, the document, the stored preference and the tuning file together. The second switches
 * one document through several counts in a row, with one settings store and one folder shared by
 * all of them.
 */
#include "platform/settingsstore.h"
#include "score/document.h"
#include "tunings/instrumentswitch.h"
#include "tunings/tuningfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Records the steps the switch takes; the prompt's answer sets Saved.
class RecordingHost : public InstrumentSwitchHost {
  public:
    explicit RecordingHost(const Document& doc) : doc_(doc) {}
    void mnuSmallView_Click() override { steps << "small view"; }
    int saved() const override { return saved_; }
    void setSaved(int saved) override
    {
        steps << QStringLiteral("Saved %1").arg(saved);
        saved_ = saved;
    }
    // savedAfterPrompt is the state the prompt leaves behind; the case with 0 shows that the
    // switch then goes no further.
    void ConfirmSave() override
    {
        steps << "prompt";
        saved_ = savedAfterPrompt;
    }
    void resetPageBoxes() override { steps << "pages"; }
    void showInstrumentCaption() override
    {
        steps << QStringLiteral("caption %1").arg(doc_.NumStrings);
    }
    void showInstrumentLines() override
    {
        steps << QStringLiteral("lines %1").arg(doc_.NumStrings);
    }
    void mnuNew_Click() override
    {
        steps << QStringLiteral("new %1 %2").arg(doc_.NumStrings).arg(doc_.Tunings[0].Name);
    }

    int saved_ = 1;
    int savedAfterPrompt = 1;
    QStringList steps;

  private:
    const Document& doc_;
};
} // namespace

TEST(InstrumentSwitch, RunsItsStepsInOrderForEveryStateOfTheScore)
{
    // This is the full order when the switch goes through. The 4 and "Mandolin" inside the later
    // steps show that the count and the first tuning are already set when those hooks run.
    const QStringList all = {"small view", "pages",   "caption 4",
                             "lines 4",    "Saved 1", "new 4 Mandolin"};
    const struct {
        int savedBefore;
        int savedAfterPrompt; // -2: no prompt expected
        bool switches;
    } cases[] = {
        {1, -2, true},  // nothing to save
        {-1, -2, true}, // fresh start-up
        {0, 1, true},   // saved, or No
        {0, 0, false},  // Yes and the save did not happen
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        Document doc;
        doc.Tunings.assign(2, TuningEntry{QStringLiteral("old"), {}});
        MemorySettingsStore settings;
        RecordingHost host(doc);
        host.saved_ = c.savedBefore;
        host.savedAfterPrompt = c.savedAfterPrompt;
        SwitchInstrument(4, host, doc, settings, TuningFiles(dir.path()));

        // When a prompt is expected, it comes right after the small-view step, e.g. {0, 1, true}
        // expects small view, prompt, pages and the rest.
        QStringList expected = c.switches ? all : QStringList{"small view"};
        if (c.savedAfterPrompt != -2)
            expected.insert(1, QStringLiteral("prompt"));
        EXPECT_EQ(host.steps, expected) << c.savedBefore;
        EXPECT_EQ(doc.NumStrings, c.switches ? 4 : 6);
        EXPECT_EQ(doc.Tunings[0].Name, c.switches ? "Mandolin" : "old");
        // Only the first tuning is replaced, so the second keeps "old" whether or not the switch
        // went through.
        EXPECT_EQ(doc.Tunings[1].Name, QStringLiteral("old"));
        EXPECT_EQ(settings.get("Prefs", "NumStrings", "unset"), c.switches ? "4" : "unset");
        // The four-string tuning file appears in the empty folder only when the switch goes
        // through.
        EXPECT_EQ(QFile::exists(dir.filePath("Strings4.tun")), c.switches);
    }
}

TEST(InstrumentSwitch, StoresTheCountWithoutBlanksAndReadsThatInstrumentsFirstTuning)
{
    QTemporaryDir dir;
    const TuningFiles files(dir.path());
    Document doc;
    MemorySettingsStore settings;
    RecordingHost host(doc);
    const struct {
        int n;
        const char* first;
    } cases[] = {{6, "Standard"}, {5, "G Tuning"}, {4, "Mandolin"}, {4, "Mandolin"}};
    for (const auto& c : cases) {
        SwitchInstrument(c.n, host, doc, settings, files);
        EXPECT_EQ(doc.NumStrings, c.n);
        EXPECT_EQ(doc.Tunings[0].Name, QLatin1String(c.first));
        EXPECT_EQ(settings.get("Prefs", "NumStrings", {}), QString::number(c.n));
        EXPECT_EQ(host.steps.last(), QStringLiteral("new %1 %2").arg(c.n).arg(c.first));
    }
    // Slot 0 holds 0, and slots 5 and 6 still hold 67 and 40: the fifth note of the 5-string "G
    // Tuning" and the sixth note of "Standard" from the earlier switches. Reading a 4-string
    // tuning leaves the higher slots as they were.
    EXPECT_EQ(doc.Tunings[0].Notes, (std::array<int16_t, 7>{0, 76, 69, 62, 55, 67, 40}));
}
