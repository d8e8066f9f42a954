/*
 * fitsFileText refuses quotes, control characters (C0, DEL and C1) and characters outside what the
 * files carry; FileTextValidator applies it to typing and pasting in a line edit;
 * QtDialogs::editText is driven through a real QInputDialog by a zero-delay timer; ScriptedDialogs
 * answers from a queue and records each call.
 */
#include "platform/filetextvalidator.h"
#include "platform/qtdialogs.h"
#include "platform/textfile.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(StorableText, RefusesWhatTheFilesCannotCarry)
{
    struct Case {
        QString text;
        bool storable;
    };
    const Case cases[] = {
        {"", true},
        {"Cm7/G", true},
        {QString::fromUtf8("café € ß"), true},
        {"say \"hi\"", false},
        {"a\rb", false},
        {"a\nb", false},
        {"tab\there", false},
        {QString(QChar(27)), false},
        {QString(QChar(0x7f)), false},
        {QString(QChar(0x85)), false},
        {QString::fromUtf8("\u4e2d"), false},
        {QString::fromUtf8("\U0001F3B8"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitsFileText(c.text), c.storable) << c.text.toStdString();
}

TEST(StorableText, TheValidatorRefusesAnEditOrPasteWithARefusedCharacter)
{
    QLineEdit edit;
    edit.setValidator(new FileTextValidator(&edit));
    edit.show();
    // The quote, typed last, is refused, so "1st" stays.
    QTest::keyClicks(&edit, "1st\"");
    EXPECT_EQ(edit.text(), "1st");
    QApplication::clipboard()->setText("x\"y");
    // A paste holding a refused character is refused whole, not filtered: the text stays "1st".
    edit.paste();
    EXPECT_EQ(edit.text(), "1st");
    QApplication::clipboard()->setText(QString::fromUtf8("é"));
    edit.paste();
    EXPECT_EQ(edit.text(), QString::fromUtf8("1sté"));
}

TEST(QtDialogs, EditTextRefusesQuotesAndTellsCancelFromAnEmptyText)
{
    QtDialogs dialogs;
    struct Step {
        bool ok;
        std::optional<QString> expected;
    };
    for (const Step& step : {Step{true, QString("old remark!")}, Step{false, std::nullopt}}) {
        QString label;
        // The timer fires inside the modal dialog's event loop, so the lambda finds it as the
        // active modal widget; an ASSERT here leaves only the lambda.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            label = dialog->labelText();
            auto* edit = dialog->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            // The cursor goes to the end so the typed keys append; the quote is refused and "!"
            // kept, giving "old remark!".
            edit->end(false);
            QTest::keyClicks(edit, "\"!");
            step.ok ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(dialogs.editText("Remarks: ", QString(), "old remark"), step.expected);
        EXPECT_EQ(label, "Remarks: ");
    }
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>()->clear();
        dialog->accept();
    });
    // An accepted empty text comes back as an empty QString, not as nullopt, which means Cancel.
    EXPECT_EQ(dialogs.editText("Remarks: ", QString(), "x"), QString(""));
}

TEST(ScriptedDialogs, EditTextAnswersOkOrCancel)
{
    ScriptedDialogs d;
    d.answerText("a");
    d.answerTextCancel();
    d.answerText("");
    EXPECT_EQ(d.editText("p", "t", "def"), QString("a"));
    EXPECT_EQ(d.editText("p", "t", "def"), std::nullopt);
    EXPECT_EQ(d.editText("p", "t", "def"), QString(""));
    EXPECT_TRUE(d.allAnswersUsed());
    // With the queue used up, a call answers Cancel and is counted, and it is still recorded,
    // hence four calls.
    EXPECT_EQ(d.editText("p", "t", "def"), std::nullopt); // unscripted: Cancel
    EXPECT_EQ(d.unscripted(), 1);
    const auto calls = d.callsOf(ScriptedDialogs::Kind::EditText);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "p");
    EXPECT_EQ(calls[0].title, "t");
    EXPECT_EQ(calls[0].proposed, "def");
}
