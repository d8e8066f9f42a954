/*
 * Tests the Qt dialogs by driving real modal dialogs, and the scripted dialogs by queuing answers.
 * A modal dialog runs its own event loop, so a zero-delay timer queued before the call fires
 * inside that loop and acts on QApplication::activeModalWidget(). A 5-second safety timer answers
 * or rejects any dialog still open, so that no test blocks. The scripted dialogs use queued
 * answers in order, fall back to No or Cancel when no answer is queued, and record each call for
 * the checks.
 */
#include "platform/qtdialogs.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(QtDialogs, OnlyYesOrNoAnswerThePromptAndLineBreaksShowAsNewlines)
{
    QtDialogs dialogs;
    bool escapeIgnored = false;
    bool closeIgnored = false;
    QString shownText;
    // Fires once the box's modal loop is running. It tries Escape and a close event, both of which
    // must leave the box open, then clicks Yes.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
        escapeIgnored = box->isVisible();
        QCloseEvent close;
        QCoreApplication::sendEvent(box, &close);
        // The close counts as ignored only if the event was refused and the box is still showing.
        closeIgnored = !close.isAccepted() && box->isVisible();
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        box->button(QMessageBox::Yes)->click();
    });
    // A safety net: a box still open after 5 s is answered No.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::No)->click();
    });
    safety.start(5000);
    // The text is given with "\r\n" and must be shown with "\n" alone.
    EXPECT_TRUE(dialogs.askYesNo(QStringLiteral("one\r\ntwo"), QString(), MessageIcon::Question));
    EXPECT_TRUE(escapeIgnored);
    EXPECT_TRUE(closeIgnored);
    EXPECT_EQ(shownText, QStringLiteral("one\ntwo"));
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryCall)
{
    ScriptedDialogs d;
    // Answers queue in order. Each one is taken by the next call of its kind.
    d.answerYes();
    d.answerNo();
    d.answerOpen(QStringLiteral("/a.gui"));
    d.answerInput(QStringLiteral("12"));
    EXPECT_TRUE(d.askYesNo(QStringLiteral("q"), QString(), MessageIcon::Question));
    EXPECT_FALSE(d.askYesNo(QStringLiteral("q"), QString(), MessageIcon::Question));
    // The third prompt has no answer left, so it gets No and counts as unscripted.
    EXPECT_FALSE(
        d.askYesNo(QStringLiteral("q"), QString(), MessageIcon::Question)); // unscripted: No
    EXPECT_EQ(d.openFileName({QStringLiteral("Guitar Files (*.gui)")}), QStringLiteral("/a.gui"));
    // No save answer was queued, so the call returns an empty name as Cancel. This is the second
    // unscripted call.
    EXPECT_TRUE(d.saveFileName(QStringLiteral("x"), {}, QStringLiteral("gui")).isEmpty()); // Cancel
    EXPECT_EQ(d.inputText(QStringLiteral("Measure Number"), QString(), QStringLiteral(" 3")),
              QStringLiteral("12"));
    d.message(QStringLiteral("m"), QStringLiteral("t"), MessageIcon::Critical);
    // Seven calls: three prompts, open, save, input and message.
    EXPECT_EQ(d.calls().size(), 7u);
    EXPECT_EQ(d.unscripted(), 2);
    EXPECT_TRUE(d.allAnswersUsed());
    const auto input = d.callsOf(ScriptedDialogs::Kind::Input);
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].text, QStringLiteral("Measure Number"));
    EXPECT_EQ(input[0].proposed, QStringLiteral(" 3"));
    const auto msg = d.callsOf(ScriptedDialogs::Kind::Message);
    ASSERT_EQ(msg.size(), 1u);
    EXPECT_EQ(msg[0].title, QStringLiteral("t"));
    EXPECT_EQ(msg[0].icon, MessageIcon::Critical);
}

TEST(ScriptedDialogs, PrintAnswersSetUpAPdfPrinterAndFontAnswersComeBackAsGiven)
{
    ScriptedDialogs d;
    QPrinter printer(QPrinter::HighResolution);
    // A copy count that differs from both answers, so the checks show what each answer changed.
    printer.setCopyCount(4);
    d.answerPrintCancel();
    d.answerPrint(3, QStringLiteral("/tmp/out.pdf"));
    d.answerFont(QStringLiteral("Liberation Serif"), 10.5);
    d.answerFontCancel();
    EXPECT_FALSE(d.printDialog(printer));
    EXPECT_EQ(printer.copyCount(), 4); // Cancel leaves the printer as it was
    EXPECT_TRUE(d.printDialog(printer));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/out.pdf"));
    EXPECT_EQ(printer.copyCount(), 3);
    // The print answer sets up a 600 dpi PDF printer on Letter with no margins: both rectangles
    // are 612 x 792 points.
    EXPECT_EQ(printer.resolution(), 600);
    EXPECT_EQ(printer.pageLayout().fullRectPoints(), QRect(0, 0, 612, 792));
    EXPECT_EQ(printer.pageLayout().paintRectPoints(), QRect(0, 0, 612, 792));
    const std::optional<FontChoice> font = d.chooseFont(QStringLiteral("Arial"), 10);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(font->pointSize, 10.5);
    // The second font call takes the queued cancel. The third has nothing queued and is the only
    // unscripted call.
    EXPECT_FALSE(d.chooseFont(QStringLiteral("Arial"), 20));
    EXPECT_FALSE(d.chooseFont(QStringLiteral("Arial"), 20)); // unscripted: Cancel
    EXPECT_EQ(d.unscripted(), 1);
    const auto fonts = d.callsOf(ScriptedDialogs::Kind::Font);
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[1].proposed, QStringLiteral("Arial"));
    EXPECT_EQ(fonts[1].number, 20);
    const auto prints = d.callsOf(ScriptedDialogs::Kind::Print);
    ASSERT_EQ(prints.size(), 2u);
    // A print call records the copy count the printer had on entry, 4, not the 3 it was answered
    // with.
    EXPECT_EQ(prints[1].number, 4);
}

// Runs a call that opens a modal dialog of type T and answers it with act;
// a dialog still open after 5 s is rejected, so that no test blocks.
template <class T, class Act, class Call> auto answerModal(Act act, Call call)
{
    // If the active modal widget is not a T, act is not run, and the safety timer rejects the
    // dialog after 5 s.
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(*dialog);
    });
    // Local to this call, so it is destroyed when call() returns and cannot fire into a later
    // test.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    safety.start(5000);
    return call();
}

TEST(QtDialogs, AFontLeftAsPresetKeepsTheStoredName)
{
    QtDialogs dialogs;
    // "Arial" is an alias: the dialog shows its installed family, and OK
    // without a change keeps the name as stored.
    const std::optional<FontChoice> kept =
        answerModal<QFontDialog>([](QFontDialog& d) { d.accept(); },
                                 [&] { return dialogs.chooseFont(QStringLiteral("Arial"), 12); });
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, QStringLiteral("Arial"));
    EXPECT_EQ(kept->pointSize, 12);
    // When the family picked differs from the installed family the dialog showed for the stored
    // name, the picked family is returned.
    EXPECT_EQ(chosenFontName(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                             QStringLiteral("Liberation Serif")),
              QStringLiteral("Liberation Serif"));
}

TEST(QtDialogs, ThePrintDialogOffersAFileButNoSelectionRangeOrCollation)
{
    QtDialogs dialogs;
    QPrinter printer(QPrinter::HighResolution);
    QAbstractPrintDialog::PrintDialogOptions options;
    // The options are read inside the dialog, which is then rejected, so printDialog returns
    // false.
    EXPECT_FALSE(answerModal<QPrintDialog>(
        [&](QPrintDialog& d) {
            options = d.options();
            d.reject();
        },
        [&] { return dialogs.printDialog(printer); }));
    EXPECT_TRUE(options.testFlag(QAbstractPrintDialog::PrintToFile));
    EXPECT_TRUE(options.testFlag(QAbstractPrintDialog::PrintShowPageSize));
    for (auto off :
         {QAbstractPrintDialog::PrintSelection, QAbstractPrintDialog::PrintPageRange,
          QAbstractPrintDialog::PrintCollateCopies, QAbstractPrintDialog::PrintCurrentPage})
        EXPECT_FALSE(options.testFlag(off));
}

// What the user can reach in the shown dialog, its options pane opened:
// the copies, and none of the page choices or the reverse order, which a
// job would ignore.
TEST(QtDialogs, ThePrintDialogShowsNoPageRangeSelectionOrReverseOrder)
{
    QtDialogs dialogs;
    QPrinter printer(QPrinter::HighResolution);
    QStringList offered;
    bool copiesOffered = false;
    answerModal<QPrintDialog>(
        [&](QPrintDialog& d) {
            // Opens the options pane, where the copies and order settings are placed.
            for (auto* b : d.findChildren<QPushButton*>())
                if (b->text().startsWith(QStringLiteral("&Options")))
                    b->click();
            // A widget counts as offered only if it exists, is shown and is enabled. The names are
            // the object names of the widgets inside the Qt print dialog.
            const auto usable = [&](const char* name) {
                auto* w = d.findChild<QWidget*>(QLatin1String(name));
                return w && w->isVisible() && w->isEnabled();
            };
            copiesOffered = usable("copies");
            for (const char* name :
                 {"gbPrintRange", "printRange", "from", "to", "pagesRadioButton", "pagesLineEdit",
                  "printSelection", "printCurrentPage", "pageSetCombo", "reverse", "collate"})
                if (usable(name))
                    offered << QLatin1String(name);
            d.reject();
        },
        [&] { return dialogs.printDialog(printer); });
    EXPECT_TRUE(copiesOffered);
    // Comparing the joined names with an empty string makes a failure list the offered widgets.
    EXPECT_EQ(offered.join(u' ').toStdString(), "");
}
