// The measure commands' shared steps.
#include "editor/measurecommands.h"

#include "editor/editstate.h"
#include "editor/measureeditor.h"
#include "platform/dialogs.h"
#include "score/document.h"

MeasureCommands::MeasureCommands(Document& doc, EditState& st, EditorHost& host, Dialogs& dialogs)
    : doc_(doc), st_(st), host_(host), dialogs_(dialogs)
{
}

void MeasureCommands::scoreFull()
{
    dialogs_.message(ScoreFullMessage, QString(), MessageIcon::Warning);
}

void MeasureCommands::showError(const QString& message)
{
    dialogs_.message(message, QString(), MessageIcon::Critical);
}

// No erase callback is passed, so the cursor is left on the box as it is.
void MeasureCommands::endTextMode()
{
    leaveTextMode(st_, host_);
}

void MeasureCommands::showMeasure(const MeasureSpan& span)
{
    // span.found is not checked here; the indices are taken as given.
    st_.MeasFirst = static_cast<int16_t>(span.first);
    st_.MeasLast = static_cast<int16_t>(span.last);
    doc_.CurEntry = static_cast<int16_t>(span.first + 1);
    // CurEntry points at the slot just after the header, which is the first column when the
    // measure has one.
    st_.CursorX = span.hasEntries ? doc_.entry(doc_.CurEntry).XPos : FirstColumnX;
}
