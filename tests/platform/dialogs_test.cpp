#include "platform/dialogs.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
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
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
        escapeIgnored = box->isVisible();
        QCloseEvent close;
        QCoreApplication::sendEvent(box, &close);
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
    EXPECT_TRUE(dialogs.askYesNo(QStringLiteral("one\r\ntwo"), QString(), MessageIcon::Question));
    EXPECT_TRUE(escapeIgnored);
    EXPECT_TRUE(closeIgnored);
    EXPECT_EQ(shownText, QStringLiteral("one\ntwo"));
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryCall)
{
    ScriptedDialogs d;
    d.answerYes();
    d.answerNo();
    d.answerOpen(QStringLiteral("/a.gui"));
    d.answerInput(QStringLiteral("12"));
    EXPECT_TRUE(d.askYesNo(QStringLiteral("q"), QString(), MessageIcon::Question));
    EXPECT_FALSE(d.askYesNo(QStringLiteral("q"), QString(), MessageIcon::Question));
    EXPECT_FALSE(
        d.askYesNo(QStringLiteral("q"), QString(), MessageIcon::Question)); // unscripted: No
    EXPECT_EQ(d.openFileName({QStringLiteral("Guitar Files (*.gui)")}), QStringLiteral("/a.gui"));
    EXPECT_TRUE(d.saveFileName(QStringLiteral("x"), {}, QStringLiteral("gui")).isEmpty()); // Cancel
    EXPECT_EQ(d.inputText(QStringLiteral("Measure Number"), QString(), QStringLiteral(" 3")),
              QStringLiteral("12"));
    d.message(QStringLiteral("m"), QStringLiteral("t"), MessageIcon::Critical);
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
