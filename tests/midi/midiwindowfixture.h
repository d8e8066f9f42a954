// The MIDI window on its own: a document, settings in memory, scripted
// dialogs, a tuning source in memory and a fake engine, one for the whole
// test as the program has one a run, with the play file going to a
// temporary folder.
#pragma once

#include "fakeengine.h"
#include "midi/frmbldmidi.h"
#include "midi/tuningsource.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

// A tuning: its name, then the notes of strings 1 to 6.
inline TuningEntry tuning(const char* name, std::array<int16_t, MaxStrings> notes)
{
    return {QString::fromLatin1(name),
            {0, notes[0], notes[1], notes[2], notes[3], notes[4], notes[5]}};
}

class MemoryTunings : public TuningSource {
  public:
    std::map<int, std::vector<TuningEntry>> lists = {
        {6,
         {tuning("Standard", {64, 59, 55, 50, 45, 40}),
          tuning("Dropped D", {64, 59, 55, 50, 45, 38}), tuning("Open D", {62, 57, 54, 50, 45, 38}),
          tuning("G Tuning", {64, 59, 55, 50, 43, 38})}},
        {5, {tuning("G Tuning", {62, 59, 55, 50, 67}), tuning("C Tuning", {62, 59, 55, 48, 67})}},
        {4, {tuning("Mandolin", {76, 69, 62, 55}), tuning("Bass", {43, 38, 33, 28})}},
    };
    mutable int loads = 0;
    // Shown at each load, as the file shows a failed rebuild; none when empty.
    QString notice;

    int LoadTuningList(int n, std::vector<TuningEntry>& table, QStringList& names,
                       Dialogs& dialogs) const override
    {
        ++loads;
        if (!notice.isEmpty())
            dialogs.message(notice, QString(), MessageIcon::Critical);
        names.clear();
        const std::vector<TuningEntry>& list = lists.at(n);
        if (table.size() < list.size())
            table.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            table[i] = list[i];
            names << list[i].Name;
        }
        return static_cast<int>(list.size());
    }
    TuningEntry defaultTuning(int n) const override
    {
        return n == 6 ? tuning("Standard", {64, 59, 55, 50, 45, 40})
                      : tuning("Other", {10, 20, 30, 40, 50, 60});
    }
};

class MidiWindowTest : public ::testing::Test {
  protected:
    Document doc;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    MemoryTunings tunings;
    std::shared_ptr<FakeEngineLog> engine = std::make_shared<FakeEngineLog>();
    // Made at the first window, as the program makes it at the first Open MIDI.
    std::shared_ptr<EngineLoader> loader;
    bool startNoticeShown = false;
    QTemporaryDir dir;
    QPointer<frmBldMidi> w;

    void TearDown() override
    {
        // A start still held would otherwise wait for ever on its worker.
        engine->gate.open();
        delete w.data();
    }

    // Makes the run's engine from the fake on first use.
    virtual std::unique_ptr<PlaybackEngine> makeEngine()
    {
        return std::make_unique<FakeEngine>(engine);
    }
    // The window's services, its boxes shown through the dialogs given.
    MidiWindowServices services(Dialogs& boxes)
    {
        if (!loader)
            loader = std::make_shared<EngineLoader>(makeEngine());
        return {doc, settings, boxes, tunings, loader, dir.path(), startNoticeShown};
    }
    MidiWindowServices services() { return services(dialogs); }
    // Opens the window and waits until its engine has started, as a user
    // would before pressing Play.
    frmBldMidi& open()
    {
        w = new frmBldMidi(nullptr, services());
        waitForStart();
        return *w;
    }
    void waitForStart()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !w->playback().isStarting(); }, 10000))
            << "the engine never started";
    }

    template <typename T> T* child(const char* name) const
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QSlider* slider(const char* name) const { return child<QSlider>(name); }
    QComboBox* combo(const char* name) const { return child<QComboBox>(name); }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    QCheckBox* loop() const { return child<QCheckBox>("chkLoop"); }

    // Play, Stop, Loop Audio, Create and Clear: 1 enabled, 0 disabled.
    std::string buttons() const
    {
        std::string s;
        for (QWidget* b :
             std::initializer_list<QWidget*>{button("cmdPlay"), button("cmdStop"), loop(),
                                             button("cmdCreate"), button("cmdClear")})
            s += b->isEnabled() ? '1' : '0';
        return s;
    }
    std::vector<int> pitches() const
    {
        const auto& p = w->stringPitch();
        return {p.begin() + 1, p.end()};
    }
    // Picks a list item as the user does.
    void choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // A score of one measure of quarter notes on string 1.
    void oneMeasure()
    {
        ScoreEntry& h = *doc.slot(1);
        h.Kind = KindHeader;
        h.Measure = 1;
        h.Beats = 4;
        h.BeatUnit = 4;
        for (int i = 2; i <= 5; ++i) {
            ScoreEntry& e = *doc.slot(i);
            e.Kind = 7;
            e.Measure = 1;
            e.Frets[1] = QStringLiteral("0");
        }
        doc.LastEntry = 5;
        doc.NumMeasures = 1;
    }
};
