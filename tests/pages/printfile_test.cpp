// File > Print into a PDF file: the file takes the place of an earlier one
// only when it was written whole, as every other file the program writes.
#include "pages/printcommand.h"
#include "pages/printjob.h"
#include "pagetestsupport.h"
#include "platform/fontcatalogue.h"
#include "platform/printersurface.h"
#include "platform/textfile.h"
#include "support/pdfreader.h"
#include "support/samplescores.h"
#include "support/scorebuilder.h"
#include "support/scripteddialogs.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder, a song built by printSong(builder, 100), scripted
// dialogs and a PrintCommand. Members initialise in declaration order, so builder, doc, dialogs
// and redraws must stay above command, which takes references to them.
class PrintFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before its body runs, so no test prints without the
        // tab font.
        ASSERT_TRUE(registerTabFont());
        // Lets a write past the limit of the first test fail with EFBIG, which that test expects
        // in its message, rather than ending the process.
        ignoreFileSizeLimitSignal();
    }

    // Prints the song through the command into the file, copies times.
    void print(const QString& path, int copies = 1)
    {
        // The answer must be queued before the menu handler runs, since the handler asks the
        // dialogs for the copies and the file.
        dialogs.answerPrint(copies, path);
        command.mnuPrint_Click();
    }
    QString pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QStringList files() const { return folderEntries(dir.path()); }
    std::vector<QString> messages() const { return dialogs.messageTexts(); }

    QTemporaryDir dir;
    ScoreBuilder builder;
    Document& doc = printSong(builder, 100);
    ScriptedDialogs dialogs;
    int redraws = 0;
    // The second hook counts redraws; the third gives the width that the job lays out with.
    PrintCommand command{
        doc, dialogs, PrintHooks{[] { return false; }, [this] { ++redraws; }, mainWidthForTests}};
};

TEST_F(PrintFileTest, APdfPastTheFileSizeLimitLeavesTheEarlierFileAndSaysWhy)
{
    const QString path = pdf("song.pdf");
    // The first print sets up an earlier file: at least 3 pages and more than 16 KiB, so that the
    // 4096-byte limit below cannot hold it.
    print(path);
    const QByteArray earlier = fileBytes(path);
    const int pages = pdfPages(path);
    ASSERT_GE(pages, 3);
    ASSERT_GT(earlier.size(), 16 * 1024);
    ASSERT_TRUE(messages().empty());

    // An earlier file of the name, and none.
    for (const QString& target : {path, pdf("new.pdf")}) {
        SCOPED_TRACE(target.toStdString());
        dialogs.reset();
        const QStringList before = files();
        // Read before the failing print so that the target, existing or not, can be compared with
        // its state afterwards.
        const QByteArray old = fileBytes(target);
        {
            // The limit lasts only for this block, so the checks below and the later print run
            // without it.
            const FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.set());
            print(target, 2);
        }
        EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Could not print: ") + target +
                                                   QStringLiteral(" cannot be written: ") +
                                                   systemReason(EFBIG)});
        EXPECT_EQ(fileBytes(target), old);
        // A failed print may leave no partial or temporary file in the folder.
        EXPECT_EQ(files(), before); // nothing left beside it
        EXPECT_EQ(command.printer().copyCount(), 2);
    }
    // Neither failed print, including the one to new.pdf, touched song.pdf.
    EXPECT_EQ(fileBytes(path), earlier);

    // With the limit gone the same print replaces the file.
    dialogs.reset();
    print(path, 2);
    EXPECT_TRUE(messages().empty());
    EXPECT_NE(fileBytes(path), earlier);
    // Two copies of a song of pages pages give 2 x pages pages in the one file.
    EXPECT_EQ(pdfPages(path), 2 * pages);
    EXPECT_EQ(files(), QStringList{QStringLiteral("song.pdf")});
    EXPECT_EQ(command.printer().copyCount(), 1);
    // One redraw for each of the four prints, the two failed ones included.
    EXPECT_EQ(redraws, 4);
}

TEST_F(PrintFileTest, APrintThroughALinkReplacesItsTargetAndKeepsTheMode)
{
    const QString target = pdf("target.pdf");
    const QString link = pdf("link.pdf");
    ASSERT_TRUE(putFile(target, "old"));
    // A mode other than the default, so that the check below shows it was carried over to the new
    // file.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, link));
    print(link);
    EXPECT_TRUE(messages().empty());
    // The link is still a link; the PDF went to the file it points at.
    EXPECT_EQ(nodeType(link), S_IFLNK);
    EXPECT_TRUE(fileBytes(target).startsWith("%PDF-"));
    EXPECT_GE(pdfPages(target), 3);
    EXPECT_EQ(permissions(target), 0640u);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("link.pdf"), QStringLiteral("target.pdf")}));
}

TEST_F(PrintFileTest, TheFileHoldsWhatThePrinterItselfWouldHavePrinted)
{
    const QString byCommand = pdf("command.pdf");
    print(byCommand);
    // The same job on the printer the dialog set up, writing its own file.
    const QString byPrinter = pdf("printer.pdf");
    // The same job drawn straight onto a printer that the scripted dialog set up, without the
    // command.
    QPrinter printer(QPrinter::HighResolution);
    dialogs.answerPrint(1, byPrinter);
    ASSERT_TRUE(dialogs.printDialog(printer));
    {
        PrinterSurface sheet(printer);
        ASSERT_TRUE(sheet.isActive());
        PrintScore(doc, sheet, mainWidthForTests);
        ASSERT_TRUE(sheet.endDoc());
    }
    // Takes the "Page size:" line from pdfinfo's output: 40 characters from the label, cut at the
    // first newline.
    const auto pageSize = [](const QString& path) {
        const QString info = runTool(QStringLiteral("pdfinfo"), {path});
        return info.mid(info.indexOf(QStringLiteral("Page size:")), 40).section(u'\n', 0, 0);
    };
    EXPECT_EQ(pageSize(byCommand), pageSize(byPrinter));
    // 612 x 792 points is Letter.
    EXPECT_TRUE(pageSize(byCommand).contains(QStringLiteral("612 x 792"))); // Letter
    EXPECT_EQ(pdfPages(byCommand), pdfPages(byPrinter));
    const std::vector<PdfWord> a = pdfWords(byCommand);
    const std::vector<PdfWord> b = pdfWords(byPrinter);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 100u);
    // Word by word, the two files must match in page, text and position.
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].page, b[i].page);
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_EQ(a[i].xMin, b[i].xMin);
        EXPECT_EQ(a[i].yMin, b[i].yMin);
    }
}

} // namespace
