// File > Print and File > Page Setup through the main window: the print
// dialog's answer prints the opened score into a PDF file and the measure is
// redrawn; the page setup dialog opens over the window and its changes to
// the title mark the score modified.
#include "app/mainwin.h"
#include "editor/staffbox.h"
#include "pages/pagesetup.h"
#include "platform/fontcatalogue.h"
#include "platform/settingsstore.h"
#include "score/notation.h"
#include "score/scorefile.h"
#include "support/pdfreader.h"
#include "support/pixelcount.h"
#include "support/scorebuilder.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PrintWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(registerTabFont()); }

    // Starts the program with a score of `measures` measures of quarters
    // on the command line, its body font size stored as given.
    void startWithScore(int measures, const QString& bodySize = QStringLiteral(" 10"))
    {
        ScoreBuilder b;
        for (int m = 0; m < measures; ++m)
            b.measure().notes(4, KindQuarter);
        Document& score = b.finish();
        score.titleEntry().Chord = QStringLiteral("Window Print");
        score.titleEntry().Frets[BodyFontSizeSlot] = bodySize;
        score.titleEntry().Frets[BodyFontSlot] = QStringLiteral("Arial");
        const QString path = dir.filePath(QStringLiteral("score.gui"));
        ASSERT_TRUE(WriteScoreFile(score, path));
        w = std::make_unique<MainWin>(doc, settings, dialogs, fonts, path);
        w->setExitFunction([](int) {});
        ASSERT_FALSE(startMainWindow(*w).has_value());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->firstPaintDone(); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void trigger(const char* name) { w->menuAction(QLatin1String(name))->trigger(); }
    // Clears the staff box to its bare string lines, so that a redraw shows.
    void clearStaffBox()
    {
        w->staffBox()->surface().clear();
        bareStaffInk = staffBoxInk();
    }
    int staffBoxInk() const { return darkPixels(w->staffBox()->surface().image()); }

    QTemporaryDir dir;
    Document doc;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    SystemFontCatalogue fonts;
    std::unique_ptr<MainWin> w;
    int bareStaffInk = 0;
};

TEST_F(PrintWindowTest, PrintWritesThePagesAndRedrawsTheMeasure)
{
    startWithScore(80);
    EXPECT_TRUE(w->menuAction(QStringLiteral("mnuPrint"))->isEnabled());
    const int curEntry = doc.CurEntry;
    const PageViewState before = w->pageView();
    clearStaffBox();
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    dialogs.answerPrint(2, pdf);
    trigger("mnuPrint");
    const int pages = pdfPages(pdf);
    EXPECT_GE(pages, 4);
    EXPECT_EQ(pages % 2, 0);
    const std::vector<PdfWord> words = pdfWords(pdf);
    EXPECT_NE(findWord(words, 0, QStringLiteral("Window")), nullptr);
    EXPECT_NE(findWord(words, pages / 2, QStringLiteral("Window")), nullptr);
    EXPECT_GT(staffBoxInk(), bareStaffInk);
    // Printing changes neither the score's state nor the page view.
    EXPECT_EQ(w->editState().Saved, 1);
    EXPECT_EQ(doc.CurEntry, curEntry);
    EXPECT_EQ(w->pageView().CurPage, before.CurPage);
    EXPECT_EQ(w->pageView().LastPage, before.LastPage);
    // The printer is kept: the next dialog shows a count of 1 again.
    dialogs.answerPrintCancel();
    clearStaffBox();
    trigger("mnuPrint");
    EXPECT_EQ(dialogs.callsOf(ScriptedDialogs::Kind::Print).back().number, 1);
    EXPECT_GT(staffBoxInk(), bareStaffInk);
}

TEST_F(PrintWindowTest, AScoreWithBodySize9PrintsAt12AndStaysUnmodified)
{
    startWithScore(4, QStringLiteral(" 9"));
    ASSERT_EQ(doc.BodyFontSize, 9.0f);
    dialogs.answerPrint(1, dir.filePath(QStringLiteral("nine.pdf")));
    trigger("mnuPrint");
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("nine.pdf"))), 1);
    EXPECT_EQ(doc.BodyFontSize, 12.0f);
    EXPECT_EQ(doc.titleEntry().Frets[BodyFontSizeSlot], QStringLiteral(" 9"));
    EXPECT_EQ(settings.get(QStringLiteral("Prefs"), QStringLiteral("FontSize"), "<none>"),
              QStringLiteral("<none>"));
    EXPECT_EQ(w->editState().Saved, 1);
}

TEST_F(PrintWindowTest, PrintWaitsForAPendingInsertion)
{
    startWithScore(2);
    w->editState().EntryMode = EntryInsertPending;
    clearStaffBox();
    dialogs.answerPrint(1, dir.filePath(QStringLiteral("none.pdf")));
    trigger("mnuPrint");
    EXPECT_TRUE(dialogs.callsOf(ScriptedDialogs::Kind::Print).empty());
    ASSERT_EQ(dialogs.callsOf(ScriptedDialogs::Kind::Message).size(), 1u);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.pdf"))));
    EXPECT_GT(staffBoxInk(), bareStaffInk);
}

TEST_F(PrintWindowTest, PageSetupOpensOverTheWindowAndATitleChangeMarksTheScore)
{
    startWithScore(2);
    EXPECT_TRUE(w->menuAction(QStringLiteral("mnuPageSetup"))->isEnabled());
    trigger("mnuPageSetup");
    QPointer<frmPgSetup> setup = w->pageSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->parentWidget(), w.get());
    EXPECT_EQ(setup->windowModality(), Qt::ApplicationModal);
    auto* title = setup->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Window Print"));
    title->setText(QStringLiteral("Retitled"));
    w->setTimer1Enabled(false);
    setup->findChild<QPushButton*>(QStringLiteral("cmdPgExit"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(setup.isNull());
    EXPECT_EQ(doc.titleEntry().Chord, QStringLiteral("Retitled"));
    EXPECT_EQ(w->editState().Saved, 0);
    EXPECT_TRUE(w->timer1().isActive()); // the staff box's focus routine ran
    EXPECT_EQ(settings.get(QStringLiteral("Prefs"), QStringLiteral("PageLeft"), "<none>"),
              QStringLiteral("1"));

    // In Large View the staff box is hidden: closing leaves the focus alone.
    w->mnuLargeview_Click();
    w->setTimer1Enabled(false);
    trigger("mnuPageSetup");
    setup = w->pageSetup();
    ASSERT_NE(setup, nullptr);
    setup->close();
    EXPECT_FALSE(w->timer1().isActive());
}

} // namespace
