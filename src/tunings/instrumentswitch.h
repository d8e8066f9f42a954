// The instrument switch: a new, empty score for 6, 5 or 4 strings, after the
// save prompt. The main window does the steps that are its own through the
// host; the switch orders them and does the rest.
#pragma once

class SettingsStore;
class TuningFiles;
struct Document;

// What the switch asks of the main window.
class InstrumentSwitchHost {
  public:
    virtual ~InstrumentSwitchHost() = default;
    virtual void mnuSmallView_Click() = 0;
    // The editing state's Saved: 1 nothing to save, 0 modified, -1 fresh.
    virtual int saved() const = 0;
    virtual void setSaved(int saved) = 0;
    // The save prompt; Saved is 1 afterwards unless the score is still unsaved.
    virtual void ConfirmSave() = 0;
    // Every page cleared, page 0 shown.
    virtual void resetPageBoxes() = 0;
    // The caption and the lines of strings 5 and 6 for NumStrings.
    virtual void showInstrumentCaption() = 0;
    virtual void showInstrumentLines() = 0;
    virtual void mnuNew_Click() = 0;
};

// Switches to n strings (also when n is the current count: a new score).
// Stops after the save prompt, with only the small view done, when the score
// is still unsaved. Tunings(0) becomes the first tuning of n strings and
// "Prefs"/"NumStrings" the count; open windows keep their own tuning lists.
void SwitchInstrument(int n, InstrumentSwitchHost& host, Document& doc, SettingsStore& settings,
                      const TuningFiles& files);
