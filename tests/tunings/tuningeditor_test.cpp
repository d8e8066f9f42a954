// The three tuning editors as real windows on the offscreen platform, over
// tuning files in a temporary folder.
#include "support/scripteddialogs.h"
#include "support/testfiles.h"
#include "tunings/defaulttunings.h"
#include "tunings/tuningeditor.h"
#include "tunings/tuningfiles.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// A rectangle as a failed check shows it.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {
using TC = TuningControl;

// Each test gets its own folder of tuning files and a ScriptedDialogs object, which the tests read
// back through calls() and callsOf() to see which messages were asked for. The fixture also keeps
// every editor that a test opened.
class TuningEditorTest : public ::testing::Test {
  protected:
    void TearDown() override
    {
        // QPointer turns null once an editor has deleted itself on close, and delete of a null
        // pointer does nothing. Only the editors still alive are deleted here.
        for (const QPointer<TuningEditor>& e : editors)
            delete e.data();
    }

    TuningEditor* open(int strings)
    {
        // Opening an editor over a folder with no file leaves that file holding the default
        // tunings, as the first test checks before any Save.
        editors.emplace_back(new TuningEditor(*tuningEditorVariantFor(strings), files, dialogs));
        return editors.back();
    }
    TuningEditor* openShown(int strings)
    {
        // The window is waited on until it is active, so that focus, Tab and Return reach it in
        // the key tests.
        TuningEditor* e = open(strings);
        e->show();
        e->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        return e;
    }

    static QComboBox* list(TuningEditor* e)
    {
        return static_cast<QComboBox*>(e->control(TC::List));
    }
    static QLineEdit* name(TuningEditor* e)
    {
        return static_cast<QLineEdit*>(e->control(TC::Name));
    }
    static QLineEdit* note(TuningEditor* e, int k)
    {
        // Strings are counted from 1, so string k is the control k - 1 places after Note1.
        return static_cast<QLineEdit*>(e->control(TuningControl(int(TC::Note1) + k - 1)));
    }
    static QPushButton* button(TuningEditor* e, TuningControl c)
    {
        return static_cast<QPushButton*>(e->control(c));
    }
    static QStringList items(TuningEditor* e)
    {
        QStringList out;
        for (int i = 0; i < list(e)->count(); ++i)
            out << list(e)->itemText(i);
        return out;
    }
    static QStringList notes(TuningEditor* e)
    {
        QStringList out;
        // Only as many boxes as the window has strings are read; for example, a 4-string editor
        // gives four texts.
        for (int k = 1; k <= e->variant().strings; ++k)
            out << note(e, k)->text();
        return out;
    }
    static void setNotes(TuningEditor* e, const QStringList& texts)
    {
        for (int k = 1; k <= texts.size(); ++k)
            note(e, k)->setText(texts[k - 1]);
    }
    // The user picks item i in the list.
    static void choose(TuningEditor* e, int i)
    {
        list(e)->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's pick. The
        // signal is emitted here so that the editor shows the chosen tuning's notes as it would
        // after a click.
        emit list(e)->activated(i);
    }
    static void click(TuningEditor* e, TuningControl c) { button(e, c)->click(); }

    // These are the bytes of the built-in tunings for n strings, which is what the file should
    // hold before any Save.
    static QByteArray defaultBytes(int n)
    {
        const std::vector<TuningEntry> d = defaultTuningsFor(n);
        return tuningFileText(n, d, static_cast<int>(d.size())).toLatin1();
    }
    QByteArray bytes(int n) const
    {
        QFile f(files.TuningFilePath(n));
        // "<missing>" keeps a missing file apart from an empty one when a comparison fails.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void writeBytes(int n, const QByteArray& b) const
    {
        QFile f(files.TuningFilePath(n));
        // An ASSERT in a void helper returns only from this helper; the test itself goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }

    QTemporaryDir dir;
    TuningFiles files{dir.path()};
    ScriptedDialogs dialogs;
    std::vector<QPointer<TuningEditor>> editors;
};

// Twips are converted to pixels, rounded to the nearest. There are 1440 twips to an inch, so at 96
// dpi there are 15 twips to a pixel: px(3000, 96) gives 3000 * 96 / 1440 = 200.
int px(int twips, int dpi)
{
    return static_cast<int>(std::nearbyint(twips * dpi / 1440.0));
}
} // namespace

TEST_F(TuningEditorTest, OpensWithItsFilesListAndTheFirstTuningShown)
{
    const struct {
        int strings;
        const char* window;
        const char* caption;
        QStringList names;
        QStringList notes;
        const char* initialName;
        const char* buttonFrame;
        const char* nameFrame;
    } cases[] = {
        {6, "Guitar", "Tuning for 6 String Instrument",
         QStringList{"Standard", "Dropped D", "Open D", "G Tuning"},
         QStringList{" 64", " 59", " 55", " 50", " 45", " 40"}, "", "Command Functions",
         "Tuning Name"},
        {5, "banjo", "Tuning for 5 String Instrument",
         QStringList{"G Tuning", "C Tuning", "D Tuning"},
         QStringList{" 62", " 59", " 55", " 50", " 67"}, "Text2", "Command Functions",
         "Tuning Name"},
        {4, "bass", "Tuning for 4 String Instrument",
         QStringList{"Mandolin", "Bass", "Tenor Banjo", "Plectrum Banjo", "Ukulele",
                     "Baritone Uke"},
         QStringList{" 76", " 69", " 62", " 55"}, "", "", ""},
    };
    // Every case opens a fresh editor over the same, first empty, folder.
    for (const auto& c : cases) {
        TuningEditor* e = open(c.strings);
        EXPECT_EQ(e->objectName(), QLatin1String(c.window));
        EXPECT_EQ(e->windowTitle(), QLatin1String(c.caption));
        EXPECT_TRUE(e->isWindow());
        EXPECT_TRUE(e->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_FALSE(list(e)->isEditable());
        EXPECT_EQ(items(e), c.names);
        EXPECT_EQ(list(e)->currentIndex(), 0);
        EXPECT_EQ(notes(e), c.notes);
        EXPECT_EQ(name(e)->text(), QLatin1String(c.initialName));
        EXPECT_EQ(e->control(TC::Note6) != nullptr, c.strings == 6);
        EXPECT_EQ(e->control(TC::Note5) != nullptr, c.strings >= 5);
        // The 6-string window has no Default button. Note boxes 5 and 6 exist only on windows with
        // that many strings.
        EXPECT_EQ(e->control(TC::Default) != nullptr, c.strings != 6);
        EXPECT_EQ(static_cast<QGroupBox*>(button(e, TC::Save)->parentWidget())->title(),
                  QLatin1String(c.buttonFrame));
        EXPECT_EQ(static_cast<QGroupBox*>(name(e)->parentWidget())->title(),
                  QLatin1String(c.nameFrame));
        EXPECT_EQ(button(e, TC::Add)->parentWidget(), name(e)->parentWidget());
        // Opening writes the default tunings when the file is absent, and it asks nothing.
        EXPECT_EQ(bytes(c.strings), defaultBytes(c.strings));
        EXPECT_TRUE(dialogs.calls().empty());
    }
}

TEST_F(TuningEditorTest, PlacesItsControlsInPixelsAt96Dpi)
{
    // Each window's twips at 96 dpi, 15 twips a pixel: the note boxes beside
    // the pegs, the list, and each frame with the controls inside it placed
    // from the frame's corner. A rectangle with height 0 keeps the control's
    // own height.
    struct Layout {
        int strings;
        QSize client;
        QRect list;
        const char* buttonFrameName;
        QRect buttonFrame, save, setDefault, exit, remove;
        const char* nameFrameName;
        QRect nameFrame, nameBox, add;
        std::vector<QRect> notes;
    };
    // The 6-string window's setDefault is left empty, which makes it invalid, so its check is
    // skipped below.
    const Layout layouts[] = {
        {6,
         {454, 421},
         {280, 40, 153, 0},
         "Frame2",
         {200, 176, 233, 81},
         {8, 16, 105, 25},
         {},
         {64, 48, 105, 25},
         {120, 16, 97, 25},
         "Frame1",
         {200, 272, 233, 97},
         {24, 32, 137, 19},
         {56, 56, 73, 33},
         {{208, 144, 33, 19},
          {208, 104, 33, 19},
          {208, 72, 33, 19},
          {48, 72, 33, 19},
          {48, 104, 33, 19},
          {48, 144, 33, 19}}},
        {5,
         {464, 380},
         {232, 48, 137, 0},
         "Frame2",
         {176, 160, 249, 89},
         {8, 24, 105, 25},
         {128, 24, 105, 25},
         {8, 56, 105, 25},
         {128, 56, 105, 25},
         "Frame1",
         {176, 280, 249, 89},
         {40, 24, 153, 19},
         {64, 56, 89, 25},
         {{168, 112, 41, 19},
          {168, 64, 41, 19},
          {64, 64, 41, 19},
          {64, 112, 41, 19},
          {56, 216, 41, 19}}},
        {4,
         {479, 382},
         {208, 24, 169, 0},
         "Frame1",
         {144, 144, 313, 105},
         {16, 16, 97, 33},
         {128, 16, 137, 33},
         {16, 56, 97, 33},
         {128, 56, 137, 33},
         "Frame2",
         {144, 256, 313, 65},
         {8, 24, 145, 19},
         {176, 24, 113, 25},
         {{160, 120, 33, 19}, {160, 88, 33, 19}, {8, 88, 33, 19}, {8, 120, 33, 19}}},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.strings);
        TuningEditor* e = open(l.strings);
        // The expected pixels hold only at 96 dpi, so the case stops on any other value.
        ASSERT_EQ(e->logicalDpiX(), 96);
        ASSERT_EQ(e->logicalDpiY(), 96);
        EXPECT_EQ(e->size(), l.client);
        // A fixed size: the window cannot be resized.
        EXPECT_EQ(e->minimumSize(), e->maximumSize());
        ASSERT_EQ(l.notes.size(), std::size_t(l.strings));
        for (int k = 1; k <= l.strings; ++k)
            EXPECT_EQ(note(e, k)->geometry(), l.notes[std::size_t(k - 1)]) << "string " << k;
        EXPECT_EQ(list(e)->pos(), l.list.topLeft());
        // The list keeps its own height, so only its corner and width are compared.
        EXPECT_EQ(list(e)->width(), l.list.width());
        const QWidget* buttons = button(e, TC::Save)->parentWidget();
        EXPECT_EQ(buttons->objectName(), QLatin1String(l.buttonFrameName));
        EXPECT_EQ(buttons->geometry(), l.buttonFrame);
        EXPECT_EQ(button(e, TC::Save)->geometry(), l.save);
        EXPECT_EQ(button(e, TC::Exit)->geometry(), l.exit);
        EXPECT_EQ(button(e, TC::Delete)->geometry(), l.remove);
        if (l.setDefault.isValid()) {
            EXPECT_EQ(button(e, TC::Default)->geometry(), l.setDefault);
        }
        for (TC c : {TC::Exit, TC::Delete})
            EXPECT_EQ(button(e, c)->parentWidget(), buttons);
        const QWidget* names = name(e)->parentWidget();
        EXPECT_EQ(names->objectName(), QLatin1String(l.nameFrameName));
        EXPECT_EQ(names->geometry(), l.nameFrame);
        EXPECT_EQ(name(e)->geometry(), l.nameBox);
        EXPECT_EQ(button(e, TC::Add)->parentWidget(), names);
        EXPECT_EQ(button(e, TC::Add)->geometry(), l.add);
        // The head is drawn behind the note boxes.
        const TwipsRect& head = tuningEditorVariantFor(l.strings)->head;
        const QImage shot = e->grab().toImage();
        // The centre of the head rectangle is turned from twips into pixels and sampled in a grab
        // of the whole window.
        EXPECT_EQ(shot.pixelColor(QPoint(px(head.left + head.width / 2, 96),
                                         px(head.top + head.height / 2, 96))),
                  QColor(0xa0, 0x62, 0x2d));
    }
}

TEST_F(TuningEditorTest, TabGoesAlongEachWindowsOrderFromTheFirstNoteBox)
{
    // Each order ends where it began, which shows that Tab closes the cycle. The 4-string window
    // visits the name box last and has one control fewer.
    const std::pair<int, QStringList> cases[] = {
        {6,
         {"Text1_0", "Text1_1", "Text1_2", "Text1_3", "Text1_4", "Text1_5", "Combo1", "AddTitle",
          "cmdAdd", "cmdSave", "cmdExit", "cmdDelete", "Text1_0"}},
        {5,
         {"Text1_0", "Text1_1", "Text1_2", "Text1_3", "Combo1", "Text1_4", "AddTitle", "cmdAdd",
          "cmdSave", "cmdDefault", "cmdExit", "cmdDelete", "Text1_0"}},
        {4,
         {"Text1_0", "Text1_1", "Text1_2", "Text1_3", "Combo1", "cmdSave", "cmdDefault", "cmdExit",
          "cmdDelete", "cmdAdd", "AddTitle", "Text1_0"}},
    };
    for (const auto& [strings, order] : cases) {
        TuningEditor* e = openShown(strings);
        QStringList seen;
        for (qsizetype i = 0; i < order.size(); ++i) {
            seen << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                 : QStringLiteral("<none>"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(seen, order) << strings;
        e->close();
    }
}

TEST_F(TuningEditorTest, AddTakesTheNameAsTypedAndTheNotesHalfToEvenWithinSixteenBits)
{
    TuningEditor* e = open(6);
    // Traced against the written line below: "64.5" becomes 64 and "65.5" becomes 66, halves going
    // to even. Text with no number, and an empty box, become 0. "70 and so" keeps its leading 70.
    // "99999" is capped at 32767.
    const QStringList typed = {"64.5", "65.5", "a word", "", "70 and so", "99999"};
    setNotes(e, typed);
    name(e)->setText(QStringLiteral("My tuning, two  "));
    click(e, TC::Add);
    EXPECT_EQ(items(e).size(), 5);
    EXPECT_EQ(list(e)->currentIndex(), 4);
    EXPECT_EQ(list(e)->currentText(), QStringLiteral("My tuning, two  "));
    EXPECT_EQ(notes(e), typed); // the boxes keep their texts
    // After Add the name box holds a single selected blank, so the next thing typed replaces it.
    EXPECT_EQ(name(e)->text(), QStringLiteral(" "));
    EXPECT_EQ(name(e)->selectedText(), QStringLiteral(" "));

    // Equal names are allowed; the new item is current.
    name(e)->setText(QStringLiteral("Standard"));
    // -40000 is held at the lower bound of -32768. A name equal to an existing one is taken as a
    // new item.
    setNotes(e, {"-5", "200", "-40000", "0", "1", "2"});
    click(e, TC::Add);
    EXPECT_EQ(list(e)->currentIndex(), 5);

    EXPECT_EQ(bytes(6), defaultBytes(6)); // written only by Save
    click(e, TC::Save);
    EXPECT_TRUE(bytes(6).endsWith("\"G Tuning\",64,59,55,50,43,38\r\n"
                                  "\"My tuning, two  \",64,66,0,0,70,32767\r\n"
                                  "\"Standard\",-5,200,-32768,0,1,2\r\n"));
    EXPECT_TRUE(dialogs.calls().empty());
    choose(e, 5);
    // The boxes show a non-negative note with a leading blank and a negative note with only its
    // sign, so -5 has no blank.
    EXPECT_EQ(notes(e), (QStringList{"-5", " 200", "-32768", " 0", " 1", " 2"}));
}

TEST_F(TuningEditorTest, AddRefusesNamesByEachWindowsRuleAndLeavesABlankToTypeOver)
{
    // By these cases, 6 strings take an empty name but refuse any name that starts with a blank. 5
    // and 4 strings refuse an empty name and take a lone blank, and 4 strings also take " Lead".
    // The 5-string window opens with "Text2" in the box and takes it.
    const struct {
        int strings;
        const char* typed; // nullptr: the box as the window opened
        bool added;
    } cases[] = {
        {6, "", true},   {6, " ", false},    {6, " Lead", false},
        {6, "x ", true}, {5, nullptr, true}, // "Text2"
        {5, "", false},  {5, " ", true},     {4, "", false},
        {4, " ", true},  {4, " Lead", true},
    };
    for (const auto& c : cases) {
        TuningEditor* e = open(c.strings);
        const int before = list(e)->count();
        if (c.typed)
            name(e)->setText(QLatin1String(c.typed));
        const QString typed = name(e)->text();
        click(e, TC::Add);
        EXPECT_EQ(list(e)->count(), before + (c.added ? 1 : 0))
            << c.strings << "/" << qPrintable(typed);
        if (c.added) {
            EXPECT_EQ(list(e)->itemText(before), typed);
        }
        // A refused name leaves the first item current.
        EXPECT_EQ(list(e)->currentIndex(), c.added ? before : 0);
        EXPECT_EQ(name(e)->text(), QStringLiteral(" "));
        // The editor's list of tunings always has the same length as the list shown.
        EXPECT_EQ(e->tunings().count(), list(e)->count());
    }
    // A second Add without typing: " " on 4 and 5 strings, nothing on 6.
    for (const auto& [strings, added] : {std::pair{4, 2}, std::pair{5, 2}, std::pair{6, 0}}) {
        TuningEditor* e = open(strings);
        const int before = list(e)->count();
        name(e)->setText(QStringLiteral("x"));
        click(e, TC::Add);
        click(e, TC::Add);
        EXPECT_EQ(list(e)->count() - before, strings == 6 ? 1 : added) << strings;
    }
}

TEST_F(TuningEditorTest, EnterInTheNameBoxAddsAndOnSixStringsGoesOnToSave)
{
    for (const auto& [strings, focus] :
         {std::pair{6, "cmdSave"}, std::pair{5, "AddTitle"}, std::pair{4, "AddTitle"}}) {
        TuningEditor* e = openShown(strings);
        name(e)->setFocus();
        name(e)->clear();
        QTest::keyClicks(name(e), QStringLiteral("Drop"));
        QTest::keyClick(name(e), Qt::Key_Return);
        EXPECT_EQ(list(e)->currentText(), QStringLiteral("Drop"));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(focus)) << strings;
        EXPECT_EQ(name(e)->text(), QStringLiteral(" "));
        e->close();
    }
}

TEST_F(TuningEditorTest, TheNameBoxRefusesWhatATuningFileCannotCarry)
{
    // Typed and pasted into the real box, without a message.
    TuningEditor* e = openShown(4);
    name(e)->setFocus();
    // A quote is dropped as it is typed. The paste with a line break is refused whole, while a
    // paste of accented Latin-1 letters is kept.
    QTest::keyClicks(name(e), QStringLiteral("Say \"hi\""));
    EXPECT_EQ(name(e)->text(), QStringLiteral("Say hi"));
    QApplication::clipboard()->setText(QStringLiteral(" line\nbreak"));
    name(e)->paste();
    EXPECT_EQ(name(e)->text(), QStringLiteral("Say hi"));
    QApplication::clipboard()->setText(QStringLiteral(" \xe9t\xe9"));
    name(e)->paste();
    EXPECT_EQ(name(e)->text(), QStringLiteral("Say hi \xe9t\xe9"));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(TuningEditorTest, DeleteRemovesTheCurrentTuningAndShowsTheFirst)
{
    // The file is cut just before the Ukulele line, which leaves Mandolin, Bass, Tenor Banjo and
    // Plectrum Banjo. Item 2 is Tenor Banjo.
    writeBytes(4, defaultBytes(4).left(defaultBytes(4).indexOf("\"Ukulele\"")));
    TuningEditor* e = open(4);
    choose(e, 2);
    EXPECT_EQ(notes(e), (QStringList{" 69", " 62", " 55", " 48"}));
    click(e, TC::Delete);
    EXPECT_EQ(items(e), (QStringList{"Mandolin", "Bass", "Plectrum Banjo"}));
    EXPECT_EQ(list(e)->currentIndex(), 0);
    EXPECT_EQ(notes(e), (QStringList{" 76", " 69", " 62", " 55"}));
    // Delete changes only the list; the file is written by Save.
    EXPECT_EQ(bytes(4), defaultBytes(4).left(defaultBytes(4).indexOf("\"Ukulele\"")));
    click(e, TC::Save);
    EXPECT_EQ(bytes(4), "\"Mandolin\",76,69,62,55\r\n"
                        "\"Bass\",43,38,33,28\r\n"
                        "\"Plectrum Banjo\",62,59,55,48\r\n");

    // Delete never empties the list.
    click(e, TC::Delete);
    // From three items, the first two Deletes remove Mandolin and Bass, each time from the current
    // first item. The third is refused, which leaves Plectrum Banjo.
    click(e, TC::Delete);
    click(e, TC::Delete);
    EXPECT_EQ(items(e), QStringList{"Plectrum Banjo"});
    EXPECT_EQ(e->tunings().count(), 1);
}

TEST_F(TuningEditorTest, SetAsDefaultSwapsWithTheFirstAndSaveWritesIt)
{
    for (int strings : {5, 4}) {
        TuningEditor* e = open(strings);
        const QStringList before = items(e);
        ASSERT_GE(before.size(), 3) << strings;
        choose(e, 0);
        click(e, TC::Default); // the first: the list is only rebuilt
        EXPECT_EQ(items(e), before);

        choose(e, 2);
        note(e, 1)->setText(QStringLiteral("typed"));
        click(e, TC::Default);
        // Set as Default swaps the chosen item with the first: from [A, B, C, ...] it gives [C, B,
        // A, ...], and the first item becomes current.
        EXPECT_EQ(items(e), (QStringList{before[2], before[1], before[0]} + before.mid(3)));
        EXPECT_EQ(list(e)->currentIndex(), 0);
        // The note boxes are not reloaded from the new first tuning.
        EXPECT_EQ(note(e, 1)->text(), QStringLiteral("typed")); // left alone
        const QByteArray file = bytes(strings);
        // Before Save, the file still starts with the old first tuning.
        EXPECT_TRUE(file.startsWith("\"" + before[0].toLatin1()));
        click(e, TC::Save);
        QList<QByteArray> lines = bytes(strings).split('\n');
        const QList<QByteArray> old = file.split('\n');
        ASSERT_GE(old.size(), 3);
        ASSERT_EQ(lines.size(), old.size());
        EXPECT_EQ(lines[0], old[2]);
        EXPECT_EQ(lines[1], old[1]);
        EXPECT_EQ(lines[2], old[0]);
    }
    // The 5-string file went from G, C, D to D, C, G: items 0 and 2 were swapped and the middle
    // one kept its place.
    EXPECT_EQ(bytes(5), "\"D Tuning\",62,57,54,50,66\r\n"
                        "\"C Tuning\",62,59,55,48,67\r\n"
                        "\"G Tuning\",62,59,55,50,67\r\n");
}

TEST_F(TuningEditorTest, AnEmptyFileGivesAnEmptyListThatStillTakesAddAndSave)
{
    writeBytes(5, QByteArray());
    TuningEditor* e = open(5);
    EXPECT_EQ(list(e)->count(), 0);
    EXPECT_EQ(list(e)->currentIndex(), -1);
    // With no current item, every note box is blank.
    EXPECT_EQ(notes(e), (QStringList{"", "", "", "", ""}));
    click(e, TC::Delete); // no current item: nothing
    click(e, TC::Default);
    click(e, TC::Save);
    // Saving an empty list writes an empty file rather than the defaults.
    EXPECT_EQ(bytes(5), QByteArray());
    setNotes(e, {"1", "2", "3", "4", "5"});
    // The name box still holds "Text2" from the opening, so Add takes that name.
    click(e, TC::Add); // "Text2"
    click(e, TC::Save);
    EXPECT_EQ(bytes(5), "\"Text2\",1,2,3,4,5\r\n");
}

TEST_F(TuningEditorTest, TheListHasNoCap)
{
    TuningEditor* e = open(4);
    setNotes(e, {"1", "2", "3", "4"});
    for (int i = 0; i < 60; ++i) {
        name(e)->setText(QStringLiteral("T%1").arg(i));
        click(e, TC::Add);
    }
    click(e, TC::Save);
    // Six default lines plus 60 added make 66 lines, each ending in CR LF.
    EXPECT_EQ(bytes(4).count('\n'), 66);
    EXPECT_TRUE(bytes(4).endsWith("\"T59\",1,2,3,4\r\n"));
}

TEST_F(TuningEditorTest, ASaveThatFailsNamesTheFileAndTheReasonAndKeepsTheList)
{
    TuningEditor* e = openShown(6);
    name(e)->setText(QStringLiteral("Kept"));
    click(e, TC::Add);
    // A named pipe takes the file's place: it stays a pipe, and nothing
    // waits for a reader.
    const QString path = files.TuningFilePath(6);
    QFile::remove(path);
    // With the pipe in the file's place, Save must report an error instead of writing to it.
    ASSERT_TRUE(makeNode(NodeKind::Pipe, path));
    click(e, TC::Save);
    const auto messages = dialogs.callsOf(ScriptedDialogs::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    // The message joins the path and the reason that the path is not a regular file.
    EXPECT_EQ(messages[0].text, QStringLiteral("The tuning file ") + path +
                                    QStringLiteral(" could not be written: ") +
                                    notRegularFileReason(path));
    EXPECT_EQ(messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(messages[0].owner, e); // the editor is in front after the box
    EXPECT_TRUE(nodeIsIntact(NodeKind::Pipe, path));
    EXPECT_TRUE(e->isVisible());
    // The unsaved list survives the failed Save.
    EXPECT_EQ(items(e).last(), QStringLiteral("Kept"));
}

TEST_F(TuningEditorTest, ExitDiscardsUnsavedEditsAndTheNextWindowLoadsTheFile)
{
    // TC::None stands for closing the window without its Exit button.
    for (TuningControl how : {TC::Exit, TC::None}) {
        QPointer<TuningEditor> e = openShown(5);
        name(e)->setText(QStringLiteral("Unsaved"));
        click(e, TC::Add);
        if (how == TC::Exit)
            click(e, TC::Exit);
        else
            e->close(); // the close box
        // A close with WA_DeleteOnClose deletes the window through deleteLater. Running the
        // deferred deletions now lets the QPointer become null before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(e.isNull());
        EXPECT_TRUE(dialogs.calls().empty()); // asks nothing
        EXPECT_EQ(bytes(5), defaultBytes(5));
        // A new editor reads the file, which still holds only the defaults.
        EXPECT_EQ(items(open(5)), (QStringList{"G Tuning", "C Tuning", "D Tuning"}));
    }
}
