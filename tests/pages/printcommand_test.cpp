// File > Print through the scripted print dialog into a PDF file on Letter
// paper with no margins at 600 dpi, read back with pdfinfo and pdftotext:
// a point is 20 twips.
#include "pages/printcommand.h"
#include "pages/printjob.h"
#include "pagetestsupport.h"
#include "platform/fontcatalogue.h"
#include "platform/printersurface.h"
#include "platform/regularfile.h"
#include "score/notation.h"
#include "support/pdfreader.h"
#include "support/samplescores.h"
#include "support/scorebuilder.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The printer surface, logging every text it draws with its sheet.
class LoggingPrinter : public PrinterSurface {
  public:
    using PrinterSurface::PrinterSurface;

    // One text call on the printer: the sheet it fell on, its position in twips as passed to
    // drawText, the text and the font family selected at that moment; dividing x and y by 20 gives
    // the points pdftotext reports.
    struct Drawn {
        int page;
        double x, y;
        QString text;
        QString font;
    };
    // Every text drawn, in call order.
    std::vector<Drawn> drawn;
    // Counts the newPage calls, so it is the zero-based sheet of the next text, and a finished job
    // used page + 1 sheets.
    int page = 0;

    // The count goes up before the base starts the sheet, so texts drawn after the break carry the
    // new sheet; the base's result is passed back unchanged.
    bool newPage() override
    {
        ++page;
        return PrinterSurface::newPage();
    }

  protected:
    // Records first, reading the font the base holds at the time of the call, then draws as usual.
    void drawText(double x, double y, const QString& text) override
    {
        drawn.push_back({page, x, y, text, fontName()});
        PrinterSurface::drawText(x, y, text);
    }
};

// Each test gets its own temporary folder for the PDF files, a 100-measure song, scripted dialogs,
// and the flag and counter that the command's hooks read and write.
class PrintCommandTest : public ::testing::Test {
  protected:
    // The tab font must be registered before any layout measures or draws with it.
    void SetUp() override { ASSERT_TRUE(registerTabFont()); }

    // Built on first use, so a test can change the document before the command sees it; the hooks
    // report insertionPending, count redraws and measure main-window text at 10 twips a character.
    PrintCommand& command()
    {
        if (!command_)
            command_ = std::make_unique<PrintCommand>(
                doc, dialogs,
                PrintHooks{[this] { return insertionPending; }, [this] { ++redraws; },
                           mainWidthForTests});
        return *command_;
    }
    QString pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Only the message boxes the command showed, not its print dialogs.
    std::vector<ScriptedDialogs::Call> messages() const
    {
        return dialogs.callsOf(ScriptedDialogs::Kind::Message);
    }

    QTemporaryDir dir;
    ScoreBuilder builder;
    // Initialised after builder because builder is declared first; the song is built into it.
    Document& doc = printSong(builder, 100);
    ScriptedDialogs dialogs;
    bool insertionPending = false;
    int redraws = 0;

  private:
    std::unique_ptr<PrintCommand> command_;
};

// Calls PrintScore directly on a logging surface rather than through the command, so that each
// drawn text can be checked against where pdftotext finds it.
TEST_F(PrintCommandTest, APrintedSongLandsWhereThePrinterMetricsSay)
{
    const QString path = pdf("song.pdf");
    QPrinter printer(QPrinter::HighResolution);
    dialogs.answerPrint(1, path);
    ASSERT_TRUE(dialogs.printDialog(printer));
    std::vector<LoggingPrinter::Drawn> drawn;
    int sheets = 0;
    {
        // The surface lives only in this block; its log and sheet count are copied out before it
        // is destroyed, and the file is read only after that.
        LoggingPrinter sheet(printer);
        ASSERT_TRUE(sheet.isActive());
        ASSERT_TRUE(PrintScore(doc, sheet, mainWidthForTests));
        ASSERT_TRUE(sheet.endDoc());
        drawn = sheet.drawn;
        sheets = sheet.page + 1;
    }
    ASSERT_GE(sheets, 3);
    EXPECT_EQ(pdfPages(path), sheets); // no trailing blank sheet
    const std::vector<PdfWord> words = pdfWords(path);
    EXPECT_TRUE(findWord(words, sheets - 1, QStringLiteral("[1]")) ||
                findWord(words, sheets - 1, QStringLiteral("2")));

    // The title at the left edge and the top: 1 inch margins, 1080 and 1440
    // twips. The credits start at one x; the longer ends at the right edge.
    const PdfWord* title = findWord(words, 0, QStringLiteral("Strumvale"));
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->xMin, 54, 1);
    EXPECT_NEAR(title->yMin, 72, 2);
    const PdfWord* credit1 = findWord(words, 0, QStringLiteral("Traditional"));
    const PdfWord* credit2 = findWord(words, 0, QStringLiteral("Arranged"));
    const PdfWord* credit2End = findWord(words, 0, QStringLiteral("strings"));
    ASSERT_TRUE(credit1 && credit2 && credit2End);
    EXPECT_NEAR(credit1->xMin, credit2->xMin, 0.5);
    // 540 points is 10800 twips: the Letter width of 12240 less the 1440 twips of the right
    // margin.
    EXPECT_NEAR(credit2End->xMax, 540, 1.5);
    EXPECT_GT(credit2->yMin, credit1->yMin);

    // Every chord name, fret digit, "[1]" and bracket text where it was drawn.
    const QRegularExpression checked(QStringLiteral("^(G|C|D7|Em|Am|[0-9]|\\[1\\]|1\\.)$"));
    int compared = 0;
    for (const LoggingPrinter::Drawn& d : drawn) {
        // Texts in the tab font are skipped whatever they say; of the rest only chord names,
        // single digits, "[1]" and "1." are looked up.
        if (d.font == TabFontFamily || !checked.match(d.text).hasMatch())
            continue;
        bool found = false;
        for (const PdfWord& w : words)
            if (w.page == d.page && w.text == d.text && std::abs(w.xMin - d.x / 20) <= 1 &&
                std::abs(w.yMin - d.y / 20) <= 2)
                found = true;
        EXPECT_TRUE(found) << d.text.toStdString() << " at " << d.x << "," << d.y << " page "
                           << d.page;
        ++compared;
    }
    // Guards against a loop that passes because it compared almost nothing.
    EXPECT_GT(compared, 500);
}

// Printing one copy first gives the page count that three copies must triple.
TEST_F(PrintCommandTest, ThreeCopiesFollowEachOtherInOneFile)
{
    const QString one = pdf("one.pdf");
    dialogs.answerPrint(1, one);
    command().mnuPrint_Click();
    const int pages = pdfPages(one);
    ASSERT_GE(pages, 3);

    const QString three = pdf("three.pdf");
    dialogs.answerPrint(3, three);
    command().mnuPrint_Click();
    EXPECT_EQ(pdfPages(three), 3 * pages);
    // Each copy opens with the title block on its first sheet.
    const std::vector<PdfWord> words = pdfWords(three);
    for (int copy = 0; copy < 3; ++copy)
        EXPECT_NE(findWord(words, copy * pages, QStringLiteral("Strumvale")), nullptr) << copy;
    int titles = 0;
    for (const PdfWord& w : words)
        titles += w.text == QStringLiteral("Strumvale");
    // The title appears once per copy, so there are exactly three in the whole file.
    EXPECT_EQ(titles, 3);
    // The printer itself makes one copy of each job; the dialog shows 1 again.
    EXPECT_EQ(command().printer().copyCount(), 1);
    // Each click redraws once, printed or not.
    EXPECT_EQ(redraws, 2);
    EXPECT_TRUE(messages().empty());
}

// Cancel leaves the count at 2, so the second dialog also opens with 2; answering 0 copies writes
// no file and leaves a count of 1.
TEST_F(PrintCommandTest, CancelAndNoCopiesPrintNothingAndRedrawTheMeasure)
{
    command().printer().setCopyCount(2);
    dialogs.answerPrintCancel();
    command().mnuPrint_Click();
    EXPECT_EQ(command().printer().copyCount(), 2); // Cancel keeps the count
    EXPECT_EQ(redraws, 1);

    const QString none = pdf("none.pdf");
    dialogs.answerPrint(0, none);
    command().mnuPrint_Click();
    EXPECT_FALSE(QFile::exists(none));
    EXPECT_EQ(command().printer().copyCount(), 1);
    EXPECT_EQ(redraws, 2);

    // The dialog showed the count the printer held.
    const auto prints = dialogs.callsOf(ScriptedDialogs::Kind::Print);
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].number, 2);
    EXPECT_EQ(prints[1].number, 2);
    EXPECT_TRUE(messages().empty());
    // Neither attempt reached the layout, so the body size keeps its value of 10.
    EXPECT_EQ(doc.BodyFontSize, 10.0f);
}

// The first job is given a body size of 9, the second 12; their words must agree in order, text
// and position.
TEST_F(PrintCommandTest, ABodySizeOf9PrintsExactlyAsTwelveAndTheGlobalStays12)
{
    doc.BodyFontSize = 9;
    doc.titleEntry().Frets[BodyFontSizeSlot] = QStringLiteral(" 9");
    const QString nine = pdf("nine.pdf");
    dialogs.answerPrint(1, nine);
    command().mnuPrint_Click();
    // After printing, the field reads 12 while the title entry's slot still holds " 9".
    EXPECT_EQ(doc.BodyFontSize, 12.0f);
    EXPECT_EQ(doc.titleEntry().Frets[BodyFontSizeSlot], QStringLiteral(" 9"));

    const QString twelve = pdf("twelve.pdf");
    dialogs.answerPrint(1, twelve);
    command().mnuPrint_Click();
    const std::vector<PdfWord> a = pdfWords(nine);
    const std::vector<PdfWord> b = pdfWords(twelve);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 100u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_EQ(a[i].xMin, b[i].xMin);
        EXPECT_EQ(a[i].yMin, b[i].yMin);
    }
}

// With size 9 and margins of 4.5 on each side, the command warns before any job starts: no file,
// the count of 2 from the dialog is kept, and the document is unchanged.
TEST_F(PrintCommandTest, MarginsThatLeaveNoRoomAreRefusedBeforeAnyJob)
{
    doc.BodyFontSize = 9;
    doc.MarginLeft = 4.5f;
    doc.MarginRight = 4.5f;
    const QString path = pdf("none.pdf");
    dialogs.answerPrint(2, path);
    command().mnuPrint_Click();
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, PrintText::NoRoom);
    EXPECT_EQ(messages()[0].text, QStringLiteral("The margins leave no room to print."));
    EXPECT_EQ(messages()[0].title, QString());
    EXPECT_EQ(messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(command().printer().copyCount(), 2);
    EXPECT_EQ(doc.BodyFontSize, 9.0f); // changed nothing
    EXPECT_EQ(redraws, 1);
}

// A path inside folders that do not exist fails with the system's ENOENT reason in a critical box,
// and the count of 3 from the dialog stays.
TEST_F(PrintCommandTest, AFileThatCannotBeWrittenIsReportedAndTheCountGoesBack)
{
    const QString path = dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    dialogs.answerPrint(3, path);
    command().mnuPrint_Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Could not print: ") + path +
                                      QStringLiteral(" cannot be written: ") +
                                      systemReason(ENOENT));
    EXPECT_EQ(messages()[0].title, QString());
    EXPECT_EQ(messages()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(command().printer().copyCount(), 3);
    EXPECT_EQ(redraws, 1);
}

// One command serves every node kind; dialogs.reset() clears the recorded calls so each pass sees
// only its own message, and intact() checks that the node was left as it was.
TEST_F(PrintCommandTest, NoPageGoesToWhatIsNoRegularFile)
{
    for (const OddNode& node : oddNodes()) {
        SCOPED_TRACE(node.name);
        dialogs.reset();
        const NodeInFolder odd(node.kind, QStringLiteral("odd.pdf"));
        ASSERT_TRUE(odd.made);
        dialogs.answerPrint(2, odd.path);
        command().mnuPrint_Click();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, QStringLiteral("Could not print: ") + odd.path +
                                          QStringLiteral(" cannot be written: ") +
                                          notRegularFileReason(odd.target));
        EXPECT_TRUE(odd.intact());
        EXPECT_EQ(command().printer().copyCount(), 2);
    }
}

// With an insertion pending the print dialog is never opened: only the message, no file, and the
// usual single redraw.
TEST_F(PrintCommandTest, APendingInsertionIsFinishedFirst)
{
    insertionPending = true;
    dialogs.answerPrint(1, pdf("none.pdf"));
    command().mnuPrint_Click();
    EXPECT_TRUE(dialogs.callsOf(ScriptedDialogs::Kind::Print).empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("Finish the inserted measure (OK or Cancel) first."));
    EXPECT_FALSE(QFile::exists(pdf("none.pdf")));
    EXPECT_EQ(redraws, 1);
}

} // namespace
