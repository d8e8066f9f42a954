/*
 * Runs the MIDI window. The constructor builds the controls, wires their signals and runs
 * Form_Load. Form_Load places the window, fills the sound list, reads the string count's
 * preferences, loads the tunings (which also sets StringPitch) and starts the shared engine.
 * Create builds a file from the document with the tempo, sound and StringPitch, then loads it into
 * Playback. Play, Stop and Clear switch the buttons through EnablePlayUI. Closing runs Form_Unload
 * once, which stops playback and writes the sound and tempo back to section_.
 */
#include "midi/frmbldmidi.h"

#include "midi/instrumentnames.h"
#include "midi/midibuild.h"
#include "midi/midiprefs.h"
#include "midi/tuningsource.h"
#include "platform/dialogs.h"
#include "platform/surface.h"
#include "score/numericvalue.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The window's top offset in twips; midiWindowPlacement turns it into pixels with dpiY /
// TwipsPerInch.
constexpr double TopTwips = 200;
// These double as indices into FType and typeCaptions, so they must stay 0 and 1.
constexpr int MidiFileType = 0;
constexpr int PlayFileType = 1;
// Top of the capo slider; setStringPitch adds the capo value to every open-string note.
constexpr int MaxCapo = 12;
// The tempo factor slider counts tenths: 10 is the file's own speed.
constexpr int MaxTempoFactor = 30;
constexpr int NormalTempoFactor = 10;
// The volume slider in hundredths of a decibel.
constexpr int MinVolumeMb = -2500;
// The volume slider starts here, at its maximum.
constexpr int MaxVolumeMb = 200;

// Saturates instead of wrapping: 40000 gives 32767 and -40000 gives -32768.
int16_t clampToInt16(int v)
{
    return static_cast<int16_t>(std::clamp<int>(v, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

// The range is set before the value. A QSlider's default range would otherwise clamp the value,
// for example 200 to 99 before the volume range is set.
QSlider* slider(QWidget* parent, const char* name, int min, int max, int value)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

// Parented to `parent`, so Qt deletes the button along with the window.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A slider in a frame with its labels spread below it.
QGroupBox* sliderFrame(QWidget* parent, const QString& title, QSlider* s, const QStringList& labels)
{
    auto* frame = new QGroupBox(title, parent);
    auto* layout = new QGridLayout(frame);
    layout->addWidget(s, 0, 0, 1, static_cast<int>(labels.size()));
    for (int i = 0; i < labels.size(); ++i) {
        auto* label = new QLabel(labels[i], frame);
        // Spreads the labels across the columns the slider spans. With three labels, "Slow" is
        // left, "Normal" centred and "Fast" right. With two, "Min" is left and "Max" right.
        const Qt::Alignment align = i == 0                   ? Qt::AlignLeft
                                    : i == labels.size() - 1 ? Qt::AlignRight
                                                             : Qt::AlignHCenter;
        layout->addWidget(label, 1, i, align);
    }
    return frame;
}
} // namespace

// x centres the window: a 1920-wide screen and a 600-wide window give 660. y is TopTwips converted
// at the screen's vertical DPI, rounded.
QPoint midiWindowPlacement(QSize screen, QSize window, double dpiY)
{
    return {(screen.width() - window.width()) / 2,
            static_cast<int>(std::nearbyint(TopTwips * dpiY / TwipsPerInch))};
}

// Members are initialised in declaration order, so services_ is filled before dialogs_ and
// playback_ read it. With WA_DeleteOnClose, closing deletes the window, so closeEvent is where the
// preferences are saved. Form_Load runs last because it needs both the controls and playback_.
frmBldMidi::frmBldMidi(QWidget* mainWindow, MidiWindowServices services)
    : QWidget(mainWindow, Qt::Window), services_(std::move(services)),
      dialogs_(services_.dialogs.forWindow(this)),
      playback_(std::make_unique<Playback>(services_.engine))
{
    setObjectName(QStringLiteral("frmBldMidi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(MidiWindowText::Caption);
    buildControls();
    connect(playback_.get(), &Playback::segmentEnded, this, [this] { EnablePlayUI(true); });
    connect(playback_.get(), &Playback::started, this, &frmBldMidi::engineStarted);
    Form_Load();
}

frmBldMidi::~frmBldMidi() = default;

// Combo1 uses `activated`, which fires only on user choice, so LoadTunings calls Combo1_Click
// itself. Text1's `textEdited` fires only on typing, and `editingFinished` rewrites the box from
// HSlider1.
void frmBldMidi::buildControls()
{
    auto* player = new QGroupBox(QStringLiteral("Player"), this);
    cmdPlay = button(player, "cmdPlay", QStringLiteral("&Play"));
    cmdStop = button(player, "cmdStop", QStringLiteral("&Stop"));
    chkLoop = new QCheckBox(QStringLiteral("Loop Audio"), player);
    chkLoop->setObjectName(QStringLiteral("chkLoop"));
    sldTempo = slider(player, "sldTempo", 0, MaxTempoFactor, NormalTempoFactor);
    sldVolume = slider(player, "sldVolume", MinVolumeMb, MaxVolumeMb, MaxVolumeMb);
    auto* playerLayout = new QGridLayout(player);
    playerLayout->addWidget(cmdPlay, 0, 0);
    playerLayout->addWidget(cmdStop, 0, 1);
    playerLayout->addWidget(chkLoop, 0, 2);
    playerLayout->addWidget(
        sliderFrame(player, QStringLiteral("Tempo"), sldTempo,
                    {QStringLiteral("Slow"), QStringLiteral("Normal"), QStringLiteral("Fast")}),
        1, 0, 1, 3);
    playerLayout->addWidget(sliderFrame(player, QStringLiteral("Master Volume"), sldVolume,
                                        {QStringLiteral("Min"), QStringLiteral("Max")}),
                            2, 0, 1, 3);

    auto* builder = new QGroupBox(QStringLiteral("Midi Builder"), this);
    Combo2 = new QComboBox(builder);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo1 = new QComboBox(builder);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Capo = slider(builder, "Capo", 0, MaxCapo, 0);
    lblCapo = new QLabel(builder);
    lblCapo->setObjectName(QStringLiteral("lblCapo"));
    HSlider1 = slider(builder, "HSlider1", MinTempo, MaxTempo, MinTempo);
    Text1 = new QLineEdit(builder);
    Text1->setObjectName(QStringLiteral("Text1"));
    auto* buildType = new QGroupBox(QStringLiteral("Build Type"), builder);
    auto* buildTypeLayout = new QHBoxLayout(buildType);
    const QString typeCaptions[] = {QStringLiteral("MIDI File"), QStringLiteral("Play File")};
    for (int i : {MidiFileType, PlayFileType}) {
        FType[i] = new QRadioButton(typeCaptions[i], buildType);
        FType[i]->setObjectName(QStringLiteral("FType%1").arg(i));
        buildTypeLayout->addWidget(FType[i]);
    }
    // The checked Play File type matches the Create caption that Form_Load sets.
    FType[PlayFileType]->setChecked(true);
    txtFile = new QLineEdit(builder);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    cmdCreate = button(builder, "cmdCreate", QString());
    cmdClear = button(builder, "cmdClear", QStringLiteral("Clear Midi"));
    auto* builderLayout = new QGridLayout(builder);
    builderLayout->addWidget(new QLabel(QStringLiteral("Sound"), builder), 0, 0);
    builderLayout->addWidget(Combo2, 0, 1, 1, 2);
    builderLayout->addWidget(new QLabel(QStringLiteral("Tunings"), builder), 1, 0);
    builderLayout->addWidget(Combo1, 1, 1, 1, 2);
    builderLayout->addWidget(new QLabel(QStringLiteral("Capo"), builder), 2, 0);
    builderLayout->addWidget(Capo, 2, 1);
    builderLayout->addWidget(lblCapo, 2, 2);
    builderLayout->addWidget(new QLabel(QStringLiteral("Tempo"), builder), 3, 0);
    builderLayout->addWidget(HSlider1, 3, 1);
    builderLayout->addWidget(Text1, 3, 2);
    builderLayout->addWidget(buildType, 4, 0, 1, 3);
    builderLayout->addWidget(txtFile, 5, 0, 1, 3);
    builderLayout->addWidget(cmdCreate, 6, 0, 1, 2);
    builderLayout->addWidget(cmdClear, 6, 2);

    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(player);
    layout->addWidget(builder);
    layout->addWidget(cmdExit, 0, Qt::AlignRight);

    connect(cmdPlay, &QPushButton::clicked, this, &frmBldMidi::cmdPlay_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmBldMidi::cmdStop_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmBldMidi::cmdCreate_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmBldMidi::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmBldMidi::cmdExit_Click);
    connect(sldTempo, &QSlider::valueChanged, playback_.get(), &Playback::ApplyMasterTempo);
    connect(sldVolume, &QSlider::valueChanged, playback_.get(), &Playback::ApplyMasterVolume);
    connect(Combo1, &QComboBox::activated, this, &frmBldMidi::Combo1_Click);
    connect(Capo, &QSlider::valueChanged, this, &frmBldMidi::ApplyCapo);
    connect(HSlider1, &QSlider::valueChanged, this, &frmBldMidi::ShowTempoValue);
    connect(Text1, &QLineEdit::textEdited, this, &frmBldMidi::Text1_Change);
    connect(Text1, &QLineEdit::editingFinished, this, &frmBldMidi::ShowTempoValue);
    // `i` is captured by value, so each radio button reports its own index.
    for (int i : {MidiFileType, PlayFileType})
        connect(FType[i], &QRadioButton::clicked, this, [this, i] { FType_Click(i); });
}

// ---- Load and unload ----

void frmBldMidi::Form_Load()
{
    // Laid out first, so size() is the real size when the window is centred.
    adjustSize();
    if (const QScreen* s = screen())
        move(midiWindowPlacement(s->geometry().size(), size(), logicalDpiY()));
    // Nothing is built or playing yet.
    cmdClear->setEnabled(false);
    cmdStop->setEnabled(false);
    FillInstrumentList();
    LoadMidiPrefs();
    // Needed because LoadMidiPrefs set HSlider1 under a signal blocker, so Text1 was not updated.
    ShowTempoValue();
    cmdCreate->setText(MidiWindowText::CreatePlayFile);
    {
        // Blocked so that ApplyCapo does not run before the tunings are loaded; the label is set
        // by hand next.
        const QSignalBlocker block(Capo);
        Capo->setValue(0);
    }
    lblCapo->setText(QStringLiteral("0"));
    // Runs after the capo is reset, so the first StringPitch is computed with capo 0.
    LoadTunings();
    startPlayback();
}

void frmBldMidi::FillInstrumentList()
{
    const QSignalBlocker block(Combo2);
    for (const char* name : InstrumentNames)
        Combo2->addItem(QLatin1String(name));
}

void frmBldMidi::LoadMidiPrefs()
{
    // A null section means no preferences are read or written and no tuning choice is stored.
    section_ = midiSectionFor(services_.doc.NumStrings);
    if (!section_)
        return;
    const MidiPrefs prefs = readMidiPrefs(services_.settings, *section_);
    const QSignalBlocker blockSound(Combo2);
    const QSignalBlocker blockTempo(HSlider1);
    Combo2->setCurrentIndex(prefs.instrument);
    HSlider1->setValue(prefs.tempo);
}

void frmBldMidi::LoadTunings()
{
    const int n = services_.doc.NumStrings;
    QStringList names;
    // Only the first `count` names are shown; selectedTuning still guards against an index outside
    // tunings_.
    const int count = services_.tunings.LoadTuningList(n, tunings_, names, *dialogs_);
    defaultTuning_ = services_.tunings.defaultTuning(n);
    {
        const QSignalBlocker block(Combo1);
        Combo1->clear();
        Combo1->addItems(names.mid(0, count));
    }
    // With no selection, currentIndex is -1 and selectedTuning falls back to defaultTuning_.
    if (Combo1->count() == 0) {
        // An empty tuning file: nothing to select or store.
        setStringPitch();
        return;
    }
    const int index = tuningIndexFrom(tuningIndexText(services_.doc, services_.settings, section_),
                                      Combo1->count());
    {
        const QSignalBlocker block(Combo1);
        Combo1->setCurrentIndex(index);
    }
    // Called directly because the blocked setCurrentIndex fires no `activated`. It sets
    // StringPitch and stores the choice.
    Combo1_Click();
}

void frmBldMidi::startPlayback()
{
    // The sliders' values reach the engine when it has started.
    playback_->ApplyMasterTempo(sldTempo->value());
    playback_->ApplyMasterVolume(sldVolume->value());
    // Play waits for the SoundFont, which loads in the background.
    cmdPlay->setEnabled(false);
    playback_->startEngine();
}

void frmBldMidi::engineStarted(PlaybackEngine::StartResult result)
{
    // The shared flag limits the notice to one per run. A failed start gets a warning; any other
    // result that is not Started gets the no-device notice.
    if (result != PlaybackEngine::StartResult::Started && !services_.startNoticeShown) {
        services_.startNoticeShown = true;
        if (result == PlaybackEngine::StartResult::Failed)
            dialogs_->message(MidiWindowText::StartFailed, QString(), MessageIcon::Warning);
        else
            dialogs_->message(MidiWindowText::NoSoundDevice, QString(), MessageIcon::Information);
    }
    // Play is offered only while the engine runs; nothing plays yet.
    cmdPlay->setEnabled(playback_->isRunning());
}

void frmBldMidi::cmdExit_Click()
{
    close();
}

void frmBldMidi::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmBldMidi::Form_Unload()
{
    // Guards against a second closeEvent so that stopping and saving happen once.
    if (unloaded_)
        return;
    unloaded_ = true;
    playback_->stopAndUnload();
    SaveMidiPrefs();
}

void frmBldMidi::SaveMidiPrefs()
{
    // Without a section nothing is written.
    if (section_)
        writeMidiPrefs(services_.settings, *section_, {Combo2->currentIndex(), HSlider1->value()});
}

// ---- Tuning, capo, tempo and build type ----

const TuningEntry& frmBldMidi::selectedTuning() const
{
    const int i = Combo1->currentIndex();
    // Covers an empty combo (-1) and a list shorter than the names shown.
    if (i < 0 || i >= static_cast<int>(tunings_.size()))
        return defaultTuning_;
    return tunings_[static_cast<std::size_t>(i)];
}

void frmBldMidi::setStringPitch()
{
    const TuningEntry& tuning = selectedTuning();
    // Index 0 is left unset; string k takes the capo plus its note, so capo 2 with note 40 gives
    // 42.
    for (int k = 1; k <= MaxStrings; ++k)
        StringPitch[k] = clampToInt16(Capo->value() + tuning.Notes[k]);
}

void frmBldMidi::Combo1_Click()
{
    const int i = Combo1->currentIndex();
    if (i < 0)
        return;
    setStringPitch();
    // The index is stored only when the string count has a section.
    if (section_)
        storeTuningChoice(services_.doc, services_.settings, *section_, i);
}

void frmBldMidi::ApplyCapo()
{
    setStringPitch();
    lblCapo->setText(QString::number(Capo->value()));
}

void frmBldMidi::FType_Click(int index)
{
    cmdCreate->setText(index == MidiFileType ? MidiWindowText::CreateMidiFile
                                             : MidiWindowText::CreatePlayFile);
}

void frmBldMidi::ShowTempoValue()
{
    Text1->setText(QString::number(HSlider1->value()));
}

void frmBldMidi::Text1_Change()
{
    // The box is not rewritten while typing: "96" passes through "9".
    const double v = std::nearbyint(numericValue(Text1->text()));
    const QSignalBlocker block(HSlider1);
    // Out-of-range text sets the slider to the nearest limit (above MaxTempo gives MaxTempo) while
    // the box keeps its text until editingFinished.
    HSlider1->setValue(static_cast<int>(std::clamp<double>(v, MinTempo, MaxTempo)));
}

// ---- Create and the player ----

void frmBldMidi::cmdCreate_Click()
{
    const BuildType type =
        FType[MidiFileType]->isChecked() ? BuildType::MidiFile : BuildType::PlayFile;
    const MidiOutputPath out = midiOutputPath(services_.doc, type, services_.folder);
    if (!out.ok()) {
        dialogs_->message(out.refusal, QString(), MessageIcon::Information);
        return;
    }
    // Only a MIDI File that already exists needs confirmation; No stops before anything is
    // written.
    if (type == BuildType::MidiFile && midiFileExists(out.path) &&
        !dialogs_->askYesNo(recreateQuestion(out.path), QString(), MessageIcon::Question))
        return;
    // Set before the build because loadSegment reads the path back from txtFile.
    txtFile->setText(out.path);
    MidiBuildSettings settings;
    settings.tempo = HSlider1->value();
    settings.program = Combo2->currentIndex();
    std::copy(StringPitch.begin(), StringPitch.end(), settings.stringPitch.begin());
    // The wait cursor is restored whether or not the build succeeds.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const MidiBuildResult built = buildMidiFile(services_.doc, settings, out.path);
    QGuiApplication::restoreOverrideCursor();
    if (!built.ok) {
        dialogs_->message(built.error, QString(), MessageIcon::Warning);
        return;
    }
    if (built.cut)
        dialogs_->message(WalkCutMessage, QString(), MessageIcon::Information);
    // Play is enabled here only if the engine is running.
    EnablePlayUI(true);
    QString reason;
    if (!playback_->loadSegment(txtFile->text(), &reason))
        dialogs_->message(MidiWindowText::LoadFailed.arg(txtFile->text(), reason), QString(),
                          MessageIcon::Warning);
    // One segment at a time: Create comes back only through Clear.
    cmdCreate->setEnabled(false);
    cmdClear->setEnabled(true);
}

void frmBldMidi::cmdPlay_Click()
{
    if (!playback_->hasSegment())
        return;
    // A refused Play keeps the buttons as they are.
    if (playback_->play(chkLoop->isChecked()))
        EnablePlayUI(false);
}

void frmBldMidi::cmdStop_Click()
{
    if (playback_->hasSegment())
        playback_->stop();
    // The buttons return to the idle state even when no segment is loaded.
    EnablePlayUI(true);
}

void frmBldMidi::cmdClear_Click()
{
    cmdStop_Click();
    // Unloads the segment, then startPlayback starts the engine again, so Play stays disabled
    // until `started` arrives.
    playback_->stopAndUnload();
    cmdCreate->setEnabled(true);
    cmdClear->setEnabled(false);
    startPlayback();
}

// true is the idle state (Loop and, if the engine runs, Play enabled; focus on Play). false is the
// playing state, with only Stop enabled and focused.
void frmBldMidi::EnablePlayUI(bool fEnable)
{
    chkLoop->setEnabled(fEnable);
    cmdStop->setEnabled(!fEnable);
    cmdPlay->setEnabled(fEnable && playback_->isRunning());
    (fEnable ? cmdPlay : cmdStop)->setFocus();
}
