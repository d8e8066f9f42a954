#include "pages/printcommand.h"

#include "pages/printjob.h"
#include "pages/printmetrics.h"
#include "platform/dialogs.h"
#include "platform/printersurface.h"
#include "platform/regularfile.h"
#include "score/document.h"

#include <QPdfWriter>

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
            couldNotPrint();
            return false;
        }
        PrintScore(doc_, sheet, hooks_.mainTextWidth);
        sheet.endDoc();
    }
    return true;
}

// A file holds all copies in sequence: each copy but the last ends with a
// new page instead of the end of the document. The PDF goes to a new file
// beside the target, which takes the target's place only when the document
// ended and every byte was written: a full disk or a file-size limit leaves
// an earlier file of that name as it was. The printer writes its file in
// place and keeps its write errors to itself, so a PDF writer with the
// printer's settings writes through a device of our own.
bool PrintCommand::runJobsIntoOneFile(int copies)
{
    ReplacingFile file(printer_.outputFileName());
    if (!file.open(QIODevice::WriteOnly)) {
        couldNotPrint(file.result().error);
        return false;
    }
    QPdfWriter pdf(&file);
    pdf.setResolution(printer_.resolution());
    pdf.setPageLayout(printer_.pageLayout());
    pdf.setPdfVersion(printer_.pdfVersion());
    pdf.setTitle(printer_.docName());
    pdf.setCreator(printer_.creator());
    bool ended = false;
    {
        PrinterSurface sheet(pdf);
        if (!sheet.isActive()) {
            couldNotPrint(file.result().error);
            return false;
        }
        for (int copy = 0; copy < copies; ++copy) {
            if (copy > 0)
                sheet.newPage();
            PrintScore(doc_, sheet, hooks_.mainTextWidth);
        }
        ended = sheet.endDoc();
    }
    if (!ended) {
        couldNotPrint(file.result().error);
        return false;
    }
    if (const FileResult written = file.commit(Durability::Synced); !written.ok()) {
        couldNotPrint(written.error);
        return false;
    }
    return true;
}

void PrintCommand::couldNotPrint(const QString& why)
{
    const QString file = printer_.outputFileName() + QStringLiteral(" cannot be written") +
                         (why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why);
    const QString reason = printer_.outputFormat() == QPrinter::PdfFormat
                               ? file
                               : QStringLiteral("the printer ") + printer_.printerName() +
                                     QStringLiteral(" is not available.");
    dialogs_.message(PrintText::CouldNotPrint + reason, QString(), MessageIcon::Critical);
}
