// The MIDI output device dialog "Midi Setup": the MIDI mapper, then the
// system's output ports, listed once a run, the list as wide as its longest
// name (within the screen). Exit hides it and stores the
// choice as "MIDIDEVICE"; the close box only hides it. The choice is only
// stored: playback never uses it.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class MidiPortList;
class QComboBox;
class QPushButton;
class SettingsStore;
struct Document;

inline const QString MidiMapperName = QStringLiteral("MIDI Mapper");

// The list item of a stored device number: its numeric value + 1 rounded
// half to even; 0 (the mapper) for anything outside 0..deviceCount.
int deviceItemFor(const QString& midiDevice, int deviceCount);

// Centred on the screen.
QPoint midiSetupPlacement(QSize screen, QSize window);

class frmMidiSetup : public QWidget {
    Q_OBJECT
  public:
    // Builds the list and selects the stored device (Form_Load).
    frmMidiSetup(QWidget* mainWindow, Document& doc, SettingsStore& settings,
                 const MidiPortList& ports);

    void cmdExit_Click();

  private:
    void Form_Load(const MidiPortList& ports);
    // Sizes the list to its longest name, within the screen.
    void fitListToNames();

    Document& doc_;
    SettingsStore& settings_;
    QComboBox* ComboMidiOut = nullptr;
    QPushButton* cmdExit = nullptr;
};
