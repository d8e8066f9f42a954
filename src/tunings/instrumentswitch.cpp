/*
 * Switches the main window to an instrument of n strings. It does the small view and the save
 * prompt, which can stop the switch. It then clears the pages and sets NumStrings, marks the score
 * saved, reads the first tuning of n strings, stores the count and starts a new score.
 */
#include "tunings/instrumentswitch.h"

#include "platform/settingsstore.h"
#include "score/document.h"
#include "tunings/tuningfiles.h"

void SwitchInstrument(int n, InstrumentSwitchHost& host, Document& doc, SettingsStore& settings,
                      const TuningFiles& files)
{
    host.mnuSmallView_Click();
    // Only a modified score asks; a fresh start-up (-1) does not.
    if (host.saved() == 0) {
        host.ConfirmSave();
        if (host.saved() == 0)
            return;
    }
    host.resetPageBoxes();
    doc.NumStrings = static_cast<int16_t>(n);
    host.showInstrumentCaption();
    host.showInstrumentLines();
    // New then asks nothing.
    host.setSaved(1);
    files.ReadFirstTuning(n, doc.Tunings);
    settings.save(QStringLiteral("Prefs"), QStringLiteral("NumStrings"), QString::number(n));
    host.mnuNew_Click();
}
