#include "pages/printcommand.h"

#include "pages/printjob.h"
#include "pages/printmetrics.h"
#include "platform/dialogs.h"
#include "platform/printersurface.h"
#include "platform/regularfile.h"
#include "score/document.h"

namespace {
// PDF output at 600 dpi: at Qt's PDF default of 1200 every pen, given in
// device pixels, would come out half as thick.
constexpr int PdfResolution = 600;
} // namespace

PrintCommand::PrintCommand(Document& doc, Dialogs& dialogs, PrintHooks hooks)
    : doc_(doc), dialogs_(dialogs), hooks_(std::move(hooks))
{
}

void PrintCommand::mnuPrint_Click()
{
    print();
    hooks_.drawMeasure();
}

void PrintCommand::print()
{
    if (hooks_.insertionPending()) {
        dialogs_.message(PrintText::FinishInsertion, QString(), MessageIcon::Warning);
        return;
    }
    if (!dialogs_.printDialog(printer_))
        return; // Cancel keeps the count
    const int copies = printer_.copyCount();
    if (copies < 1) {
        printer_.setCopyCount(1);
        return;
    }
    if (printer_.outputFormat() == QPrinter::PdfFormat)
        printer_.setResolution(PdfResolution);
    // The margins are checked with the size the jobs will use, changing nothing.
    const QSizeF page = printableSizeTwips(printer_);
    if (!printerMetrics(doc_, printBodyFontSize(doc_.BodyFontSize), page.width(), page.height())) {
        dialogs_.message(PrintText::NoRoom, QString(), MessageIcon::Warning);
        return;
    }
    // One job per copy; the printer itself makes one copy of each.
    printer_.setCopyCount(1);
    if (!runJobs(copies))
        printer_.setCopyCount(copies);
}

bool PrintCommand::runJobs(int copies)
{
    if (printer_.outputFormat() == QPrinter::PdfFormat)
        return runJobsIntoOneFile(copies);
    // On a printer queue each copy is a job of its own.
    for (int copy = 0; copy < copies; ++copy) {
        PrinterSurface sheet(printer_);
        if (!sheet.isActive()) {
            cannotBegin();
            return false;
        }
        PrintScore(doc_, sheet, hooks_.mainTextWidth);
        sheet.endDoc();
    }
    return true;
}

// A file holds all copies in sequence: each copy but the last ends with a
// new page instead of the end of the document.
bool PrintCommand::runJobsIntoOneFile(int copies)
{
    // The printer writes the file in place: a pipe there would keep it
    // waiting for a reader, and a device would take the pages.
    if (const QString why = whyNotWritableTarget(printer_.outputFileName()); !why.isEmpty()) {
        cannotBegin(why);
        return false;
    }
    PrinterSurface sheet(printer_);
    if (!sheet.isActive()) {
        cannotBegin();
        return false;
    }
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0)
            sheet.newPage();
        PrintScore(doc_, sheet, hooks_.mainTextWidth);
    }
    sheet.endDoc();
    return true;
}

void PrintCommand::cannotBegin(const QString& why)
{
    const QString file = printer_.outputFileName() + QStringLiteral(" cannot be written") +
                         (why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why);
    const QString reason = printer_.outputFormat() == QPrinter::PdfFormat
                               ? file
                               : QStringLiteral("the printer ") + printer_.printerName() +
                                     QStringLiteral(" is not available.");
    dialogs_.message(PrintText::CouldNotPrint + reason, QString(), MessageIcon::Critical);
}
