// Delete Measure: the current measure, its header with every mark and all
// its entries, leaves the score; the measures behind it move down and are
// renumbered.
#include "editor/measurecommands.h"

#include "editor/editstate.h"
#include "editor/measureeditor.h"
#include "score/document.h"

#include <algorithm>

void MeasureCommands::mnuDelMeas_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    // The first column of a measure at the end is still being typed.
    if (st_.AppendMode == AppendAtEnd && doc_.CurEntry == st_.MeasFirst + 1)
        return;
    // A measure not yet counted is no part of the score yet.
    if (doc_.CurMeasure < 1 || doc_.CurMeasure > doc_.NumMeasures)
        return;
    if (locateMeasure(doc_, doc_.CurMeasure).first != st_.MeasFirst)
        return;
    if (doc_.NumMeasures == 1) {
        resetToEmptyScore();
        return;
    }
    st_.Saved = 0;
    // The header and its entries; an empty measure has MeasLast below its header.
    const int removedEnd = std::max<int>(st_.MeasLast, st_.MeasFirst);
    doc_.clearEntries(st_.MeasFirst, removedEnd);
    if (doc_.CurMeasure < doc_.NumMeasures)
        deleteInnerMeasure(removedEnd);
    else
        deleteLastMeasure();
}

void MeasureCommands::resetToEmptyScore()
{
    st_.Saved = 0;
    endTextMode();
    doc_.clearEntries(1, LastScoreIndex);
    ScoreEntry& header = *doc_.slot(1);
    header.Measure = 1;
    header.Kind = KindHeader;
    header.Beats = 4;
    header.BeatUnit = 4;
    st_.CursorX = FirstColumnX;
    st_.CursorY = stringLineY(doc_.NumStrings);
    resetToMeasure1(doc_, st_);
    doc_.CurEntry = 2;
    st_.MeasLast = 0;
    st_.ShownNoteValue = st_.NoteValue;
    host_.ShowNoteValue(st_.NoteValue);
    host_.DrawMeasure();
}

void MeasureCommands::deleteLastMeasure()
{
    doc_.LastEntry = static_cast<int16_t>(st_.MeasFirst - 1);
    --doc_.NumMeasures;
    doc_.CurMeasure = doc_.NumMeasures;
    // A pending header or a chord-only slot stranded above would leak into
    // later columns.
    doc_.clearEntries(doc_.LastEntry + 1, LastScoreIndex);
    const MeasureSpan span = locateMeasure(doc_, doc_.CurMeasure);
    if (st_.AppendMode == AppendAtEnd) {
        // Still appending, now on the last column of the measure before.
        st_.MeasFirst = static_cast<int16_t>(span.first);
        st_.MeasLast = doc_.LastEntry;
        doc_.CurEntry = doc_.LastEntry;
        st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
        st_.CursorY = stringLineY(doc_.NumStrings);
        appendToEmptyLastMeasure(span);
        host_.DrawMeasure();
        host_.focusStaffBox();
        return;
    }
    showMeasure(span);
    appendToEmptyLastMeasure(span);
    host_.DrawMeasure();
}

void MeasureCommands::deleteInnerMeasure(int removedEnd)
{
    const int oldLast = doc_.LastEntry;
    for (int i = removedEnd + 1; i <= oldLast; ++i)
        --doc_.slot(i)->Measure;
    const int n = removedEnd - st_.MeasFirst + 1;
    doc_.LastEntry = static_cast<int16_t>(oldLast - n);
    --doc_.NumMeasures;
    doc_.moveEntries(removedEnd + 1, oldLast, -n);
    doc_.clearEntries(doc_.LastEntry + 1, LastScoreIndex);
    // The following measure, now under the deleted one's number.
    const MeasureSpan span = locateMeasure(doc_, doc_.CurMeasure);
    showMeasure(span);
    appendToEmptyLastMeasure(span);
    host_.DrawMeasure();
}

void MeasureCommands::appendToEmptyLastMeasure(const MeasureSpan& span)
{
    // Its append slot is the one place the cursor may write.
    if (span.hasEntries || doc_.CurMeasure != doc_.NumMeasures)
        return;
    st_.AppendMode = AppendAtEnd;
    st_.MeasFirst = static_cast<int16_t>(span.first);
    st_.MeasLast = static_cast<int16_t>(span.first - 1);
    doc_.CurEntry = static_cast<int16_t>(span.first + 1);
    doc_.LastEntry = static_cast<int16_t>(span.first);
    st_.CursorX = FirstColumnX;
}
