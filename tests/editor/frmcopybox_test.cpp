// The copy box as a window of its own, driven by real key events.
#include "editor/frmcopybox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {
// The first callback records each copy's start and end texts; the second logs whether the box was
// still visible when it ran.
struct CopyBoxFixture {
    CopyBoxFixture()
        : box(
              [this](const QString& s, const QString& e) {
                  copies.push_back({s, e});
              },
              [this] {
                  events.push_back(QStringLiteral("focus back, box shown: ") +
                                   (box.isVisible() ? "yes" : "no"));
              })
    {
    }
    void show()
    {
        // Waits until the box is the active window so that focus checks and key events reach it.
        box.showCopyBox();
        (void)QTest::qWaitForWindowActive(&box);
    }

    std::vector<std::pair<QString, QString>> copies;
    QStringList events;
    FrmCopyBox box;
};
} // namespace

TEST(FrmCopyBox, IsAWindowOfItsOwnWithItsTexts)
{
    CopyBoxFixture f;
    EXPECT_TRUE(f.box.isWindow());
    EXPECT_EQ(f.box.windowTitle(), "Copy Box");
    EXPECT_EQ(f.box.okButton()->text(), "&Ok");
    EXPECT_TRUE(f.box.okButton()->autoDefault());
    QStringList labels;
    for (const QLabel* l : f.box.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_EQ(labels, (QStringList{"Start Measure:", "Ending Measure:"}));
    EXPECT_FALSE(f.box.isVisible());
}

TEST(FrmCopyBox, TypingTwelveIntoAFreshBox)
{
    CopyBoxFixture f;
    f.show();
    // A fresh box holds one space in each field, and typed digits follow that space.
    EXPECT_EQ(f.box.text1()->text(), " ");
    EXPECT_EQ(f.box.text2()->text(), " ");
    EXPECT_EQ(QApplication::focusWidget(), f.box.text1());
    QTest::keyClicks(f.box.text1(), QStringLiteral("12"));
    EXPECT_EQ(f.box.text1()->text(), " 12");
    QTest::keyClick(f.box.text1(), Qt::Key_Return);
    // The blanks go, the digits stay, and the end box takes the focus.
    EXPECT_EQ(f.box.text1()->text(), "12");
    EXPECT_EQ(QApplication::focusWidget(), f.box.text2());
    EXPECT_TRUE(f.copies.empty());
    QTest::keyClicks(f.box.text2(), QStringLiteral("14 "));
    QTest::keyClick(f.box.text2(), Qt::Key_Enter);
    ASSERT_EQ(f.copies.size(), 1u);
    EXPECT_EQ(f.copies[0].first, "12");
    EXPECT_EQ(f.copies[0].second, "14");
    // The focus goes back before the box hides.
    EXPECT_EQ(f.events, QStringList{"focus back, box shown: yes"});
    EXPECT_FALSE(f.box.isVisible());
}

TEST(FrmCopyBox, TheOkButtonAndTheCloseBox)
{
    CopyBoxFixture f;
    f.show();
    f.box.text1()->setText(QStringLiteral(" 2"));
    f.box.text2()->setText(QStringLiteral(" 3"));
    QTest::mouseClick(f.box.okButton(), Qt::LeftButton);
    ASSERT_EQ(f.copies.size(), 1u);
    // The OK button passes the texts as they stand, leading spaces included, unlike Enter in the
    // end field, which trims them.
    EXPECT_EQ(f.copies[0], std::make_pair(QString(" 2"), QString(" 3")));
    EXPECT_FALSE(f.box.isVisible());
    // Enter on the focused button presses it.
    f.show();
    f.box.okButton()->setFocus();
    QTest::keyClick(f.box.okButton(), Qt::Key_Return);
    EXPECT_EQ(f.copies.size(), 2u);
    // The close box only hides the window; nothing is copied.
    f.show();
    // close returns true and hides the box without copying anything.
    EXPECT_TRUE(f.box.close());
    EXPECT_FALSE(f.box.isVisible());
    EXPECT_EQ(f.copies.size(), 2u);
}

TEST(FrmCopyBox, CopyOnAShownBoxKeepsWhatWasTyped)
{
    CopyBoxFixture f;
    f.show();
    QTest::keyClicks(f.box.text1(), QStringLiteral("5"));
    // Showing a box that is already shown keeps what was typed in it.
    f.box.showCopyBox();
    EXPECT_EQ(f.box.text1()->text(), " 5");
    // Hidden and shown again, it starts afresh.
    f.box.close();
    f.show();
    EXPECT_EQ(f.box.text1()->text(), " ");
    EXPECT_EQ(f.box.text2()->text(), " ");
}
