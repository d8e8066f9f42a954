// The Instrument menu and MIDI > Tunings: the main window's part of the
// instrument switch and the opening of the tuning editors, whose logic
// lives in tunings/.
#include "app/mainwin.h"
#include "platform/datafolder.h"
#include "platform/dialogs.h"
#include "score/document.h"
#include "tunings/instrumentswitch.h"
#include "tunings/tuningeditor.h"
#include "tunings/tuningfiles.h"

TuningFiles MainWin::tuningFiles() const
{
    return TuningFiles(dataFolder(), [this](const QString& text) {
        dialogs_.message(text, QString(), MessageIcon::Critical);
    });
}

void MainWin::mnuGuitar_Click()
{
    switchInstrument(6);
}

void MainWin::mnuBanjo_Click()
{
    switchInstrument(5);
}

void MainWin::mnuMandolin_Click()
{
    switchInstrument(4);
}

void MainWin::switchInstrument(int n)
{
    // The steps of the switch that are the main window's own.
    class Host : public InstrumentSwitchHost {
      public:
        explicit Host(MainWin& w) : w_(w) {}
        void mnuSmallView_Click() override { w_.mnuSmallView_Click(); }
        int saved() const override { return w_.st_.Saved; }
        void setSaved(int saved) override { w_.st_.Saved = static_cast<int16_t>(saved); }
        void ConfirmSave() override { w_.ConfirmSave(); }
        void resetPageBoxes() override { w_.resetPageBoxes(); }
        void showInstrumentCaption() override
        {
            w_.setCaptionForStrings(MainWinText::InstrumentCaption);
        }
        void showInstrumentLines() override { w_.setStaffLinesForStrings(); }
        void mnuNew_Click() override { w_.mnuNew_Click(); }

      private:
        MainWin& w_;
    } host(*this);
    SwitchInstrument(n, host, doc_, settings_, tuningFiles());
}

void MainWin::mnuTuning_Click()
{
    const TuningEditorVariant* variant = tuningEditorVariantFor(doc_.NumStrings);
    if (!variant)
        return;
    QPointer<TuningEditor>& editor =
        tuningEditors_[static_cast<std::size_t>(variant - TuningEditorVariants)];
    // An open editor is only brought to the front; a new one loads its list.
    if (!editor)
        editor = new TuningEditor(*variant, tuningFiles(), dialogs_, this);
    editor->show();
    editor->raise();
    editor->activateWindow();
}

TuningEditor* MainWin::tuningEditor(int strings) const
{
    const TuningEditorVariant* variant = tuningEditorVariantFor(strings);
    if (!variant)
        return nullptr;
    return tuningEditors_[static_cast<std::size_t>(variant - TuningEditorVariants)];
}
