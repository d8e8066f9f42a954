#include "midi/frmmidisetup.h"

#include "platform/midiports.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "score/numericvalue.h"
#include "score/prefs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
const QString MidiDeviceKey = QStringLiteral("MIDIDEVICE");
}

int deviceItemFor(const QString& midiDevice, int deviceCount)
{
    const double item = std::nearbyint(numericValue(midiDevice) + 1);
    return item >= 0 && item <= deviceCount ? static_cast<int>(item) : 0;
}

QPoint midiSetupPlacement(QSize screen, QSize window)
{
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

frmMidiSetup::frmMidiSetup(QWidget* mainWindow, Document& doc, SettingsStore& settings,
                           const MidiPortList& ports)
    : QWidget(mainWindow, Qt::Window), doc_(doc), settings_(settings)
{
    setObjectName(QStringLiteral("frmMidiSetup"));
    setWindowTitle(QStringLiteral("Midi Setup"));
    auto* frame = new QGroupBox(this);
    ComboMidiOut = new QComboBox(frame);
    ComboMidiOut->setObjectName(QStringLiteral("ComboMidiOut"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(ComboMidiOut);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(cmdExit, 0, Qt::AlignRight);
    connect(cmdExit, &QPushButton::clicked, this, &frmMidiSetup::cmdExit_Click);
    Form_Load(ports);
}

void frmMidiSetup::Form_Load(const MidiPortList& ports)
{
    // Item 0 is the mapper (device -1); item i + 1 is device i.
    ComboMidiOut->addItem(MidiMapperName);
    for (const QString& name : ports.outputNames())
        ComboMidiOut->addItem(name);
    ComboMidiOut->setCurrentIndex(deviceItemFor(doc_.MidiDevice, ComboMidiOut->count() - 1));
    fitListToNames();
    if (const QScreen* s = screen())
        move(midiSetupPlacement(s->geometry().size(), size()));
}

void frmMidiSetup::fitListToNames()
{
    // The width the longest name needs, measured in the style the dialog is
    // shown in; narrower only where the screen is.
    ensurePolished();
    ComboMidiOut->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int needed = ComboMidiOut->sizeHint().width();
    ComboMidiOut->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    const auto setListWidth = [this](int w) {
        ComboMidiOut->setMinimumWidth(w);
        // The frame's size in the dialog's layout follows at once, not at
        // the next layout pass.
        ComboMidiOut->parentWidget()->updateGeometry();
    };
    setListWidth(needed);
    if (const QScreen* s = screen()) {
        const int excess = sizeHint().width() - s->availableGeometry().width();
        if (excess > 0)
            setListWidth(needed - excess);
    }
    // Not adjustSize(), which keeps a window within two thirds of the screen.
    resize(sizeHint());
}

void frmMidiSetup::cmdExit_Click()
{
    hide();
    doc_.MidiDevice = QString::number(ComboMidiOut->currentIndex() - 1);
    settings_.save(PrefsSection, MidiDeviceKey, doc_.MidiDevice);
}
