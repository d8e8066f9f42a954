// The page setup dialog over a real settings file: what it shows, what its
// font buttons and Exit change in the document, and what every close stores.
#include "pages/pagesetup.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "score/prefs.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets a fresh temporary directory holding its own settings file, a document preset by
// SetUp, and a scripted dialog service; the two counters record how often each of the dialog's two
// hooks is called.
class PageSetupTest : public ::testing::Test {
  protected:
    // SetUp gives the document's fields and the title entry's slots matching values, so a test
    // that changes nothing can check that the dialog stores what it read; looping tests call it
    // again to restore these values before each case.
    void SetUp() override
    {
        doc.BodyFontName = "Arial";
        doc.BodyFontSize = 10;
        doc.TitleFontName = "Times New Roman";
        doc.TitleFontSize = 20;
        doc.MarginLeft = 1;
        doc.MarginRight = 0.75f;
        doc.MarginTop = 1.5f;
        doc.StaveSpace = 0.75f;
        doc.TitleCentered = false;
        ScoreEntry& title = doc.titleEntry();
        title.Chord = "Old Song";
        title.Frets[CreditLine1Slot] = "Words";
        title.Frets[CreditLine2Slot] = "";
        title.Frets[TitleFontSlot] = "Times New Roman";
        // Kind carries the title font size as a whole number; the title font test reads the
        // rounded size back from it.
        title.Kind = 20;
        // The size slot holds the text form with a leading space, the same form the settings file
        // is expected to hold after a close.
        title.Frets[BodyFontSizeSlot] = " 10";
        title.Frets[BodyFontSlot] = "Arial";
    }

    // Each call builds a new dialog, so a test may reopen it after the previous one has deleted
    // itself; the first hook raises modified, the second raises focused.
    frmPgSetup& open()
    {
        dialog = new frmPgSetup(doc, *settings, dialogs,
                                PageSetupHooks{[this] { ++modified; }, [this] { ++focused; }});
        dialog->show();
        return *dialog;
    }
    template <class T> T* child(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }
    QString labelText(const char* name) const { return child<QLabel>(name)->text(); }
    void click(const char* name) const { child<QPushButton>(name)->click(); }
    // Selecting all first makes the key clicks replace the box's text instead of appending, and
    // each typed character passes through the box's validator.
    static void typeInto(QLineEdit* b, const QString& text)
    {
        b->selectAll();
        QTest::keyClicks(b, text);
    }
    // The dialog deletes itself once it has closed.
    bool deleted()
    {
        // Deferred deletes run only from an event loop; sending them here lets the QPointer turn
        // null without running one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }
    // A value as a fresh reader of the settings file finds it.
    QString stored(const char* key)
    {
        // sync writes pending changes to the file, so a second store opened on the same path sees
        // them; "<missing>" tells an absent key from an empty value.
        settings->sync();
        QtSettingsStore reader(path);
        return reader.get(PrefsSection, QString::fromLatin1(key), QStringLiteral("<missing>"));
    }

    // Member order matters: dir must exist before path is taken from it, and path before settings
    // opens it.
    QTemporaryDir dir;
    QString path = dir.filePath("Brindlecove.ini");
    std::unique_ptr<QtSettingsStore> settings = std::make_unique<QtSettingsStore>(path);
    Document doc;
    ScriptedDialogs dialogs;
    // A QPointer, so it reads null once the dialog has deleted itself.
    QPointer<frmPgSetup> dialog;
    int modified = 0;
    int focused = 0;
};

TEST_F(PageSetupTest, OpeningAndClosingStoresAllNineKeysUnchanged)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), "Page Setup");
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    // The three boxes show the title entry's Chord and its two credit slots.
    EXPECT_EQ(box("Text1")->text(), "Old Song");
    EXPECT_EQ(box("Text2")->text(), "Words");
    EXPECT_EQ(box("Text3")->text(), "");
    EXPECT_EQ(box("txtLeft")->text(), "1");
    EXPECT_EQ(box("txtRight")->text(), "0.75");
    EXPECT_EQ(box("txtTop")->text(), "1.5");
    EXPECT_EQ(box("txtStaveSpace")->text(), "0.75");
    EXPECT_FALSE(child<QCheckBox>("chkJustify")->isChecked());
    EXPECT_EQ(labelText("LblBodyFontName"), "Arial");
    EXPECT_EQ(labelText("lblBodyFontSize"), "10");
    EXPECT_EQ(labelText("lblTitleFontName"), "Times New Roman");
    EXPECT_EQ(labelText("lblTitleFontSize"), "20");
    EXPECT_EQ(dialog->focusWidget(), box("Text1"));

    // A title typed and then left by the close box is not taken.
    typeInto(box("Text1"), "Not taken");
    // Closing by the window, not by Exit, discards typed texts and marks nothing, yet still calls
    // the second hook and stores all nine settings.
    dialog->close();
    EXPECT_TRUE(deleted());
    EXPECT_EQ(doc.titleEntry().Chord, "Old Song");
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(focused, 1);
    // Font sizes are stored in the title entry's text form with a leading space, and the centring
    // flag as "False" or "True".
    const std::pair<const char*, const char*> keys[] = {
        {"PageLeft", "1"},
        {"PageRight", "0.75"},
        {"PageTop", "1.5"},
        {"StaveSpace", "0.75"},
        {"TitleFont", "Times New Roman"},
        {"TitleFontSize", " 20"},
        {"FontName", "Arial"},
        {"FontSize", " 10"},
        {"TitleCentered", "False"},
    };
    for (const auto& [key, value] : keys)
        EXPECT_EQ(stored(key), QString::fromLatin1(value)) << key;
    EXPECT_EQ(doc.MarginRight, 0.75f);
    EXPECT_FALSE(doc.TitleCentered);
}

TEST_F(PageSetupTest, ExitTakesTheTextsAndTheMarginsAsTyped)
{
    open();
    typeInto(box("Text1"), "New Song");
    typeInto(box("Text3"), "Arranged");
    typeInto(box("txtLeft"), "1,5");
    typeInto(box("txtRight"), "abc");
    typeInto(box("txtTop"), " 2");
    typeInto(box("txtStaveSpace"), "-0.25");
    click("cmdPgExit");
    EXPECT_TRUE(deleted());
    const ScoreEntry& title = doc.titleEntry();
    EXPECT_EQ(title.Chord, "New Song");
    EXPECT_EQ(title.Frets[CreditLine1Slot], "Words");
    EXPECT_EQ(title.Frets[CreditLine2Slot], "Arranged");
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(focused, 1);
    // Each margin takes the leading number of its text: "1,5" gives 1, "abc" gives 0, " 2" gives 2
    // and "-0.25" stays negative; the settings keep every text exactly as typed.
    EXPECT_EQ(doc.MarginLeft, 1.0f);
    EXPECT_EQ(doc.MarginRight, 0.0f);
    EXPECT_EQ(doc.MarginTop, 2.0f);
    EXPECT_EQ(doc.StaveSpace, -0.25f);
    EXPECT_EQ(stored("PageLeft"), "1,5");
    EXPECT_EQ(stored("PageRight"), "abc");
    EXPECT_EQ(stored("PageTop"), " 2");
    EXPECT_EQ(stored("StaveSpace"), "-0.25");

    // Exit with the texts as they were marks nothing.
    open();
    click("cmdPgExit");
    // The texts already match the title entry, so this second Exit leaves modified at 1 while the
    // second hook still counts the close.
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(focused, 2);
}

TEST_F(PageSetupTest, BodyFontSizesOtherThan8_10Or12BecomeTenWithTheMessage)
{
    struct Case {
        double chosen;
        float size;
        bool message;
    };
    // Only exactly 8, 10 or 12 pass; 9, 10.5, 0 and -1 all become 10 and raise one message box.
    const Case cases[] = {{8, 8, false},    {12, 12, false}, {10, 10, false}, {9, 10, true},
                          {10.5, 10, true}, {0, 10, true},   {-1, 10, true}};
    for (const Case& c : cases) {
        SetUp();
        // Starting from 12 makes a stored 10 a change in the size slot and label; the new font
        // name alone marks the score once in every case.
        doc.BodyFontSize = 12;
        doc.titleEntry().Frets[BodyFontSizeSlot] = " 12";
        // Clearing the scripted answers and recorded calls lets the message count cover only this
        // case.
        dialogs.reset();
        modified = 0;
        open();
        dialogs.answerFont("Liberation Serif", c.chosen);
        click("cmdBodyFont");
        const auto messages = dialogs.callsOf(ScriptedDialogs::Kind::Message);
        ASSERT_EQ(messages.size(), c.message ? 1u : 0u) << c.chosen;
        if (c.message) {
            EXPECT_EQ(messages[0].title, "Font Size Error");
            EXPECT_EQ(messages[0].text, "Brindlecove only allows a body font size of 8, 10, or "
                                        "12.\n Defaulting to font size of 10");
            EXPECT_EQ(messages[0].icon, MessageIcon::None);
            // The box is the dialog's own, so the dialog is in front after it.
            EXPECT_EQ(messages[0].owner, dialog);
        }
        EXPECT_EQ(doc.BodyFontSize, c.size) << c.chosen;
        EXPECT_EQ(doc.BodyFontName, "Liberation Serif");
        EXPECT_EQ(doc.titleEntry().Frets[BodyFontSlot], "Liberation Serif");
        EXPECT_EQ(doc.titleEntry().Frets[BodyFontSizeSlot], fontSizeText(c.size));
        EXPECT_EQ(labelText("lblBodyFontSize"), decimalText(c.size));
        EXPECT_EQ(labelText("LblBodyFontName"), "Liberation Serif");
        EXPECT_EQ(modified, 1);
        dialog->close();
        EXPECT_EQ(stored("FontSize"), fontSizeText(c.size));
        EXPECT_EQ(stored("FontName"), "Liberation Serif");
    }
}

TEST_F(PageSetupTest, TitleFontSizesRoundHalfToEvenIntoTheTitleEntry)
{
    struct Case {
        double chosen;
        float size;
        int16_t kind;
    };
    // Kind is the chosen size rounded half to even: 10.5 gives 10, 11.5 gives 12, 72.25 gives 72;
    // 1e6 ends at 32767, the int16_t maximum; a size of 0 or below keeps 20 for both fields.
    const Case cases[] = {{10.5, 10.5f, 10}, {11.5, 11.5f, 12},  {24, 24, 24},       {0, 20, 20},
                          {-3, 20, 20},      {1e6, 1e6f, 32767}, {72.25, 72.25f, 72}};
    for (const Case& c : cases) {
        SetUp();
        modified = 0;
        open();
        dialogs.answerFont("Liberation Sans", c.chosen);
        click("cmdTitleFont");
        EXPECT_EQ(doc.TitleFontSize, c.size) << c.chosen;
        EXPECT_EQ(doc.TitleFontName, "Liberation Sans");
        EXPECT_EQ(doc.titleEntry().Kind, c.kind) << c.chosen;
        EXPECT_EQ(doc.titleEntry().Frets[TitleFontSlot], "Liberation Sans");
        EXPECT_EQ(labelText("lblTitleFontSize"), decimalText(c.size));
        EXPECT_EQ(modified, 1);
        dialog->close();
        EXPECT_EQ(stored("TitleFontSize"), fontSizeText(c.size));
    }
}

TEST_F(PageSetupTest, FontChoicesMarkTheScoreOnlyWhenTheTitleEntryChanges)
{
    open();
    typeInto(box("Text1"), "Typed");
    // Name and size equal the title entry's, so nothing is marked.
    dialogs.answerFont("Arial", 10); // as it was
    click("cmdBodyFont");
    // TitleFontSize takes 20.4, but the rounded 20 equals the stored Kind and the font name is
    // unchanged, so the title entry and modified stay as they were.
    dialogs.answerFont("Times New Roman", 20.4); // rounds to the stored 20
    click("cmdTitleFont");
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(doc.TitleFontSize, 20.4f);
    // A cancelled font dialog leaves the name and size untouched.
    dialogs.answerFontCancel();
    click("cmdBodyFont");
    dialogs.answerFontCancel();
    click("cmdTitleFont");
    EXPECT_EQ(doc.BodyFontName, "Arial");
    EXPECT_EQ(doc.TitleFontName, "Times New Roman");
    EXPECT_EQ(modified, 0);
    // The boxes are filled once: the typed title outlives the font dialogs.
    EXPECT_EQ(box("Text1")->text(), "Typed");
    // The dialogs were preset with the fonts in force.
    const auto fonts = dialogs.callsOf(ScriptedDialogs::Kind::Font);
    // All four font dialogs count, the cancelled two included; the first two were preset with the
    // body and title fonts in force when the dialog opened.
    ASSERT_EQ(fonts.size(), 4u);
    EXPECT_EQ(fonts[0].proposed, "Arial");
    EXPECT_EQ(fonts[0].number, 10);
    EXPECT_EQ(fonts[1].proposed, "Times New Roman");
    EXPECT_EQ(fonts[1].number, 20);
}

TEST_F(PageSetupTest, CenterTitleTakesEffectAtOnceAndIsStoredOnClose)
{
    open();
    // The checkbox writes the document at once; the settings value follows only on close.
    child<QCheckBox>("chkJustify")->click();
    EXPECT_TRUE(doc.TitleCentered);
    dialog->close();
    EXPECT_EQ(stored("TitleCentered"), "True");
    open();
    // The reopened dialog reads the flag back from the document.
    EXPECT_TRUE(child<QCheckBox>("chkJustify")->isChecked());
    child<QCheckBox>("chkJustify")->click();
    EXPECT_FALSE(doc.TitleCentered);
    click("cmdPgExit");
    EXPECT_EQ(stored("TitleCentered"), "False");
}

TEST_F(PageSetupTest, EnterMovesThroughTheTextsAndEscapeDoesNothing)
{
    open();
    QTest::keyClick(box("Text1"), Qt::Key_Return);
    EXPECT_EQ(dialog->focusWidget(), box("Text2"));
    QTest::keyClick(box("Text2"), Qt::Key_Enter);
    EXPECT_EQ(dialog->focusWidget(), box("Text3"));
    QTest::keyClick(box("Text3"), Qt::Key_Return);
    // Return in the last title box moves focus on to Exit rather than pressing it.
    EXPECT_EQ(dialog->focusWidget(), child<QPushButton>("cmdPgExit"));
    // Enter in a margin box and Escape anywhere leave the dialog open.
    box("txtLeft")->setFocus();
    QTest::keyClick(box("txtLeft"), Qt::Key_Return);
    QTest::keyClick(box("txtLeft"), Qt::Key_Escape);
    // Escape is sent both to a margin box and to the dialog itself.
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    EXPECT_FALSE(deleted());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(focused, 0);
    // No message or font dialog was opened by any of these keys.
    EXPECT_TRUE(dialogs.calls().empty());
    // Enter on the focused Exit presses it.
    child<QPushButton>("cmdPgExit")->setFocus();
    QTest::keyClick(child<QPushButton>("cmdPgExit"), Qt::Key_Return);
    EXPECT_TRUE(deleted());
    EXPECT_EQ(focused, 1);
}

TEST_F(PageSetupTest, TitleAndCreditsRefuseWhatTheScoreFileCannotCarry)
{
    open();
    for (const char* name : {"Text1", "Text2", "Text3"}) {
        QLineEdit* b = box(name);
        b->clear();
        // Typed one character at a time, each edit through the validator.
        for (QChar c : QStringLiteral("Caf\u00e9 \"Noir\" \u20ac\u03a9\r\n\x01"))
            b->insert(QString(c));
        EXPECT_EQ(b->text(), QStringLiteral("Caf\u00e9 Noir \u20ac")) << name;
        // A paste that holds one such character is refused whole.
        b->clear();
        QApplication::clipboard()->setText(QStringLiteral("one\ttwo"));
        // The tab makes the validator reject the whole paste, so the box stays empty.
        b->paste();
        EXPECT_EQ(b->text(), QString()) << name;
        QApplication::clipboard()->setText(QStringLiteral("one two"));
        b->paste();
        EXPECT_EQ(b->text(), QStringLiteral("one two")) << name;
    }
    // The margin boxes take any text.
    typeInto(box("txtTop"), QStringLiteral("\"1\""));
    // The margin boxes have no such validator, so the quotes stay.
    EXPECT_EQ(box("txtTop")->text(), QStringLiteral("\"1\""));
}

} // namespace
