// The MIDI menu: "&Open MIDI" opens the MIDI window, "&Set up" the device
// dialog. Each window is made on first use; the MIDI window is made afresh
// after it was closed, the device dialog once a run. The playback engine is
// made at the first Open MIDI and kept for the run, so that its SoundFont
// loads once.
#include "app/mainwin.h"
#include "midi/frmbldmidi.h"
#include "midi/frmmidisetup.h"
#include "midi/tuningsource.h"
#include "platform/datafolder.h"
#include "platform/dialogs.h"
#include "platform/soundmodule.h"
#include "tunings/defaulttunings.h"
#include "tunings/tuningfiles.h"

namespace {
// The MIDI window's tunings: the instrument's tuning file in the data
// folder and the built-in defaults.
class FileTunings : public TuningSource {
  public:
    int LoadTuningList(int n, std::vector<TuningEntry>& table, QStringList& names,
                       Dialogs& dialogs) const override
    {
        const TuningFiles files(dataFolder(), [&dialogs](const QString& text) {
            dialogs.message(text, QString(), MessageIcon::Critical);
        });
        return files.LoadTuningList(n, table, names);
    }
    TuningEntry defaultTuning(int n) const override
    {
        const std::vector<TuningEntry> defaults = defaultTuningsFor(n);
        return defaults.empty() ? TuningEntry{} : defaults.front();
    }
};
} // namespace

// What the MIDI menu keeps for the main window. Nothing here loads the
// SoundFont or asks for the MIDI ports before the windows need them.
struct MidiLinks {
    std::function<std::unique_ptr<PlaybackEngine>()> makeEngine = makeSystemPlaybackEngine;
    std::shared_ptr<EngineLoader> engine;
    std::shared_ptr<const MidiPortList> ports;
    std::unique_ptr<FileTunings> tunings;
    bool startNoticeShown = false;
    QPointer<frmBldMidi> window;
    QPointer<frmMidiSetup> setup;

    // The MIDI window refers to the tunings and the notice flag above: it
    // goes first.
    ~MidiLinks() { delete window.data(); }
};

namespace {
MidiLinks& links(std::shared_ptr<MidiLinks>& midi)
{
    if (!midi)
        midi = std::make_shared<MidiLinks>();
    return *midi;
}

void bringForward(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

void MainWin::mnuOpnMidi_Click()
{
    mnuSmallView_Click();
    MidiLinks& m = links(midi_);
    if (!m.window) {
        if (!m.tunings)
            m.tunings = std::make_unique<FileTunings>();
        if (!m.engine)
            m.engine = std::make_shared<EngineLoader>(m.makeEngine());
        m.window = new frmBldMidi(this, {doc_, settings_, dialogs_, *m.tunings, m.engine,
                                         dataFolder(), m.startNoticeShown});
    }
    bringForward(m.window);
}

void MainWin::mnuSetup_Click()
{
    MidiLinks& m = links(midi_);
    if (!m.setup) {
        if (!m.ports)
            m.ports = makeSystemPortList();
        m.setup = new frmMidiSetup(this, doc_, settings_, *m.ports);
    }
    bringForward(m.setup);
}

frmBldMidi* MainWin::midiWindow() const
{
    return midi_ ? midi_->window.data() : nullptr;
}

frmMidiSetup* MainWin::midiSetupWindow() const
{
    return midi_ ? midi_->setup.data() : nullptr;
}

void MainWin::setMidiPlatform(std::function<std::unique_ptr<PlaybackEngine>()> makeEngine,
                              std::shared_ptr<const MidiPortList> ports)
{
    MidiLinks& m = links(midi_);
    m.makeEngine = std::move(makeEngine);
    m.ports = std::move(ports);
}
