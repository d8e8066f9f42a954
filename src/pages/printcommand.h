// File > Print: the print dialog, then one complete print job per copy, then
// the measure redrawn, whatever the outcome. One printer is kept for the
// run, so that the dialog shows the last printer, paper and count again.
#pragma once

#include "pages/pagestyle.h"

#include <QPrinter>
#include <functional>

class Dialogs;
struct Document;

namespace PrintText {
inline const QString NoRoom = QStringLiteral("The margins leave no room to print.");
inline const QString CouldNotPrint = QStringLiteral("Could not print: ");
inline const QString FinishInsertion =
    QStringLiteral("Finish the inserted measure (OK or Cancel) first.");
} // namespace PrintText

// What the print command needs from the main window.
struct PrintHooks {
    // An inserted measure waits for OK or Cancel: the score lacks its tail.
    std::function<bool()> insertionPending;
    // The staff box's redraw of the current measure.
    std::function<void()> drawMeasure;
    // Width in twips of a text in the main window's font.
    TextWidthFn mainTextWidth;
};

class PrintCommand {
  public:
    PrintCommand(Document& doc, Dialogs& dialogs, PrintHooks hooks);

    QPrinter& printer() { return printer_; }

    void mnuPrint_Click();

  private:
    void print();
    // Runs the jobs; false when one could not begin, or the file could not
    // be written (the message is shown).
    bool runJobs(int copies);
    bool runJobsIntoOneFile(int copies);
    // The message that nothing was printed; why, when known, is the reason
    // the output file cannot be written.
    void couldNotPrint(const QString& why = {});

    Document& doc_;
    Dialogs& dialogs_;
    PrintHooks hooks_;
    QPrinter printer_{QPrinter::HighResolution};
};
