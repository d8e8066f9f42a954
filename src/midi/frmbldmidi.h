// The MIDI window "MIDI Playback Unit": the sound, tuning, capo and tempo of
// the build, the build type, Create and Clear, and the player (Play, Stop,
// Loop Audio, master tempo and volume). It reads its settings, tunings and
// pitches once, when it loads, and writes "Instrument" and "Tempo" back to
// the same section when it is closed.
#pragma once

#include "midi/playback.h"
#include "score/document.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Dialogs;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class SettingsStore;
class TuningSource;
struct MidiSection;

namespace MidiWindowText {
inline const QString Caption = QStringLiteral("MIDI Playback Unit");
inline const QString CreatePlayFile = QStringLiteral("Create Play File");
inline const QString CreateMidiFile = QStringLiteral("Create MIDI File");
inline const QString StartFailed =
    QStringLiteral("Could not start the MIDI player. Playback is not available.");
inline const QString NoSoundDevice =
    QStringLiteral("No sound device was found; playback will be silent.");
inline const QString LoadFailed = QStringLiteral("The MIDI file %1 could not be loaded: %2");
} // namespace MidiWindowText

// What the window needs from the application.
struct MidiWindowServices {
    Document& doc;
    SettingsStore& settings;
    // The program's dialogs: the window shows its boxes through its own
    // service made from them.
    Dialogs& dialogs;
    const TuningSource& tunings;
    // The run's engine: every window of the run plays through it.
    std::shared_ptr<EngineLoader> engine;
    // The folder of the play file.
    QString folder;
    // Set once the engine's start was reported (a failure or the silent
    // output): that is said once a run.
    bool& startNoticeShown;
};

// Where the window opens: centred across the screen, 200 twips from its top.
QPoint midiWindowPlacement(QSize screen, QSize window, double dpiY);

class frmBldMidi : public QWidget {
    Q_OBJECT
  public:
    // Builds the controls and runs Form_Load.
    frmBldMidi(QWidget* mainWindow, MidiWindowServices services);
    // Releases the engine only: no settings are written.
    ~frmBldMidi() override;

    void cmdCreate_Click();
    void cmdPlay_Click();
    void cmdStop_Click();
    void cmdClear_Click();
    void cmdExit_Click();
    void EnablePlayUI(bool fEnable);
    void Combo1_Click();
    void ApplyCapo();
    void FType_Click(int index);
    void ShowTempoValue();
    void Text1_Change();

    // The open-string notes of the next build, capo included; index k is
    // string k.
    const std::array<int16_t, MaxStrings + 1>& stringPitch() const { return StringPitch; }
    // The window's own tuning list, read at load.
    const std::vector<TuningEntry>& tuningList() const { return tunings_; }
    Playback& playback() { return *playback_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void Form_Load();
    void Form_Unload();
    void FillInstrumentList();
    void LoadMidiPrefs();
    void LoadTunings();
    // Starts the run's engine, or takes it as it stands; Play waits for it.
    void startPlayback();
    // The engine's start is done: Play is offered when it runs.
    void engineStarted(PlaybackEngine::StartResult result);
    void SaveMidiPrefs();
    // The tuning Combo1 selects, or the built-in default when it is empty.
    const TuningEntry& selectedTuning() const;
    void setStringPitch();

    MidiWindowServices services_;
    // The window's own boxes: modal over it, and it is active again after each.
    std::unique_ptr<Dialogs> dialogs_;
    const MidiSection* section_ = nullptr; // fixed at load
    std::vector<TuningEntry> tunings_;
    TuningEntry defaultTuning_;
    std::array<int16_t, MaxStrings + 1> StringPitch{};
    std::unique_ptr<Playback> playback_;
    bool unloaded_ = false;

    QPushButton* cmdPlay = nullptr;
    QPushButton* cmdStop = nullptr;
    QCheckBox* chkLoop = nullptr;
    QSlider* sldTempo = nullptr;
    QSlider* sldVolume = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QSlider* Capo = nullptr;
    QLabel* lblCapo = nullptr;
    QSlider* HSlider1 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QRadioButton*, 2> FType{};
    QLineEdit* txtFile = nullptr;
    QPushButton* cmdCreate = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdExit = nullptr;
};
