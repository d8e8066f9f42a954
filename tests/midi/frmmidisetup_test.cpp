/*
 * Tests the MIDI setup dialog, built on a Document, a settings store held in memory and a fake
 * port list. The fixture opens the dialog, finds its output combo box by object name and reads the
 * stored device back from the Prefs section. The list holds the mapper first and then each port,
 * so item i stands for device i − 1. That number is written to the document and to settings only
 * when Exit is pressed, while the close box only hides the window. The window's position is
 * checked against midiSetupPlacement, which centres it on the full screen size.
 */
#include "midi/frmmidisetup.h"
#include "platform/midiports.h"
#include "platform/settingsstore.h"
#include "score/document.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

namespace {
class FakePorts : public MidiPortList {
  public:
    std::vector<QString> names;
    // Counts calls to outputNames so a test can show the port list is read once per dialog; it is
    // mutable because the override is const.
    mutable int calls = 0;
    std::vector<QString> outputNames() const override
    {
        ++calls;
        return names;
    }
};

class MidiSetupTest : public ::testing::Test {
  protected:
    Document doc;
    MemorySettingsStore settings;
    FakePorts ports;
    // The QPointer goes null when a test deletes the window itself, so TearDown's delete then gets
    // null, which delete ignores.
    QPointer<frmMidiSetup> w;

    void TearDown() override { delete w.data(); }
    void open() { w = new frmMidiSetup(nullptr, doc, settings, ports); }
    QComboBox* list() const { return w->findChild<QComboBox*>(QStringLiteral("ComboMidiOut")); }
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->itemText(i);
        return out;
    }
    QString stored() const
    {
        // "none" is the fallback for a missing key, so a result of "none" means nothing has been
        // written under MIDIDEVICE.
        return settings.get(QStringLiteral("Prefs"), QStringLiteral("MIDIDEVICE"), "none");
    }
};
} // namespace

TEST_F(MidiSetupTest, WithoutDevicesOnlyTheMapperIsListedAndStoredAsMinusOne)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Midi Setup"));
    EXPECT_EQ(items(), QStringList{"MIDI Mapper"});
    EXPECT_EQ(list()->currentIndex(), 0);
    EXPECT_FALSE(list()->isEditable());
    EXPECT_EQ(stored(), "none"); // loading writes nothing
    w->show();
    w->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    EXPECT_FALSE(w->isVisible());
    // The mapper, item 0, is stored as device -1.
    EXPECT_EQ(doc.MidiDevice, QStringLiteral("-1"));
    EXPECT_EQ(stored(), "-1");
}

TEST_F(MidiSetupTest, TwoDevicesFollowTheMapperAndTheChoiceIsStored)
{
    ports.names = {QStringLiteral("Midi Through:Port-0 14:0"), QStringLiteral("Synth ü 128:0")};
    open();
    EXPECT_EQ(items(), (QStringList{"MIDI Mapper", "Midi Through:Port-0 14:0", "Synth ü 128:0"}));
    list()->setCurrentIndex(2);
    w->cmdExit_Click();
    // Item 2 is the second port, so the stored device is the combo index minus one, here 1.
    EXPECT_EQ(doc.MidiDevice, QStringLiteral("1"));
    EXPECT_EQ(stored(), "1");
    list()->setCurrentIndex(1);
    w->cmdExit_Click();
    EXPECT_EQ(stored(), "0");
}

TEST_F(MidiSetupTest, TheStoredDeviceIsSelectedAndAnInvalidOneSelectsTheMapper)
{
    ports.names = {QStringLiteral("A"), QStringLiteral("B")};
    // Each case maps a stored device text to the item it selects with two ports: "0.5" lands on
    // item 2 like "1", "abc" on item 1 like "0", while "2", "-2", "-0.5" and "1e9" select the
    // mapper.
    const struct {
        const char* device;
        int item;
    } cases[] = {{"-1", 0},  {"0", 1},    {"1", 2},   {"2", 0},  {"-2", 0},
                 {"0.5", 2}, {"-0.5", 0}, {"1e9", 0}, {"abc", 1}};
    for (const auto& c : cases) {
        doc.MidiDevice = QLatin1String(c.device);
        open();
        EXPECT_EQ(list()->currentIndex(), c.item) << c.device;
        EXPECT_EQ(doc.MidiDevice, QLatin1String(c.device)); // changed only at Exit
        delete w.data();
    }
    // None of the nine opens wrote the setting.
    EXPECT_EQ(stored(), "none");
    // With no devices a stored "0" selects the mapper.
    EXPECT_EQ(deviceItemFor(QStringLiteral("0"), 0), 0);
}

TEST_F(MidiSetupTest, TheCloseBoxHidesWithoutStoring)
{
    ports.names = {QStringLiteral("A")};
    open();
    w->show();
    list()->setCurrentIndex(1);
    w->close();
    // Closing hid the window but did not delete it.
    EXPECT_FALSE(w.isNull());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(stored(), "none");
    EXPECT_EQ(doc.MidiDevice, QStringLiteral("-1"));
    // Shown again, it is as it was left; the list is not built again.
    w->show();
    EXPECT_EQ(list()->currentIndex(), 1);
    // Showing the window again reuses the list built when it was constructed, so the ports were
    // read only once.
    EXPECT_EQ(ports.calls, 1);
}

TEST_F(MidiSetupTest, TheListShowsEveryNameWholeAndStaysCentred)
{
    const QString alsa = QStringLiteral("Midi Through:Midi Through Port-0 14:0");
    const QString huge = QString(400, u'W');
    const struct {
        std::vector<QString> names;
        bool fits; // the longest name fits on the screen
    } cases[] = {
        {{}, true}, {{alsa, QStringLiteral("Synth ü 128:0")}, true}, {{alsa, huge}, false}};
    for (const auto& c : cases) {
        ports.names = c.names;
        open();
        w->show();
        const QRect screen = w->screen()->availableGeometry();
        EXPECT_LE(w->width(), screen.width());
        // The position comes from the full screen size, not from the available area used for the
        // width check.
        EXPECT_EQ(w->pos(), midiSetupPlacement(w->screen()->geometry().size(), w->size()));
        for (int i = 0; i < list()->count(); ++i) {
            list()->setCurrentIndex(i);
            QStyleOptionComboBox option;
            option.initFrom(list());
            option.currentText = list()->currentText();
            // This is the text area inside the combo box, which must be at least as wide in pixels
            // as the current name.
            const QRect field = list()->style()->subControlRect(
                QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list());
            // A name wider than the screen is the one that may be cut.
            if (c.fits || list()->currentText() != huge) {
                EXPECT_GE(field.width(),
                          list()->fontMetrics().horizontalAdvance(list()->currentText()))
                    << list()->currentText().toStdString();
            }
        }
        delete w.data();
    }
}

TEST(MidiSetupPlacement, CentredOnTheScreen)
{
    // (1920 − 301) / 2 = 809.5 gives 809 and (1080 − 120) / 2 = 480; likewise (768 − 121) / 2 =
    // 323.5 gives 323, so halves are rounded down.
    EXPECT_EQ(midiSetupPlacement({1920, 1080}, {301, 120}), QPoint(809, 480));
    EXPECT_EQ(midiSetupPlacement({1366, 768}, {300, 121}), QPoint(533, 323));
}
