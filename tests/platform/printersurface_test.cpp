/*
 * Prints through PrinterSurface into a PDF and checks the result with the pdfinfo, pdftotext and
 * pdffonts command-line tools. The surface works in twips from the corner of the printable area,
 * and newPage and endDoc end the pages. The first test checks page count and where a word lands.
 * The second checks that both the regular and bold tab faces end up embedded.
 */
#include "platform/fontcatalogue.h"
#include "platform/printersurface.h"
#include "support/pdfreader.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PrinterSurface, PrintsPagesInTwipsToPdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    {
        PrinterSurface s(printer);
        ASSERT_TRUE(s.isActive());
        // Letter is 612 by 792 points. Less 36 points of margin on each side and at 20 twips per
        // point, that gives 10800 by 14400 twips.
        EXPECT_NEAR(s.pageWidth(), (612 - 72) * 20, 1);
        EXPECT_NEAR(s.pageHeight(), (792 - 72) * 20, 1);
        s.setFontSize(12);
        // One inch in, one inch down from the printable corner.
        s.moveTo(1440, 1440);
        s.print(QStringLiteral("Strum"));
        // A print works like a line feed: x goes back to 0 and y moves down by one text height.
        EXPECT_EQ(s.currentX(), 0);
        EXPECT_NEAR(s.currentY(), 1440 + s.textHeight(), 1e-9);
        EXPECT_NEAR(s.textHeight(), 12 * 20 * 1.15, 20); // about one line of 12 points
        s.line(0, 0, 2880, 0);
        s.setDrawMode(DrawMode::Invert); // never inverts on paper
        s.circle(2000, 3000, 200);
        // A new page puts the position back at the page's top left corner.
        EXPECT_TRUE(s.newPage());
        EXPECT_EQ(s.currentX(), 0);
        EXPECT_EQ(s.currentY(), 0);
        s.moveTo(0, 0);
        s.print(QStringLiteral("Vale"));
        EXPECT_TRUE(s.endDoc());
        // After endDoc the PDF is written, and the surface reports itself inactive.
        EXPECT_FALSE(s.isActive());
    }
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))))
        << info.toStdString();
    const QString bbox =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    const QRegularExpression word(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Strum<"));
    const auto m = word.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    // 36 points of margin plus one inch.
    EXPECT_NEAR(m.captured(1).toDouble(), 108, 2);
    // y is given a wider tolerance than x.
    EXPECT_NEAR(m.captured(2).toDouble(), 108, 4);
    EXPECT_TRUE(bbox.contains(QStringLiteral(">Vale<")));
}

TEST(PrinterSurface, EmbedsTheTabFontInThePdf)
{
    ASSERT_TRUE(registerTabFont());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tab.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    {
        PrinterSurface s(printer);
        ASSERT_TRUE(s.isActive());
        ASSERT_TRUE(s.setFontName(TabFontFamily));
        s.setFontSize(12);
        s.moveTo(1440, 1440);
        s.print(QStringLiteral("@$%`~/<>-=()"));
        s.setFontBold(true);
        // The bold print makes the second face appear in the PDF.
        s.print(QStringLiteral("()"));
        EXPECT_TRUE(s.endDoc());
    }
    const QString fonts = runTool(QStringLiteral("pdffonts"), {path});
    // One row per face: its name, ..., "emb" yes, "sub", "uni", object id.
    const QRegularExpression embedded(
        QStringLiteral(
            "^Tab-(Regular|Bold)\\s.*\\syes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"),
        QRegularExpression::MultilineOption);
    // Only the rows for Tab-Regular and Tab-Bold with "yes" in the embedded column count, so
    // exactly both faces must be there.
    EXPECT_EQ(fonts.count(embedded), 2) << fonts.toStdString();
}
