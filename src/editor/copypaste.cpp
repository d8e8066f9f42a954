// Copy and Paste of whole measures: the copy box writes a range of measures
// to the copy buffer; Paste puts them behind the last measure or right after
// the current one, renumbering them and every measure behind them.
#include "editor/measurecommands.h"

#include "editor/editstate.h"
#include "editor/measureeditor.h"
#include "editor/workingfiles.h"
#include "score/document.h"
#include "score/numericvalue.h"

#include <algorithm>
#include <span>

bool MeasureCommands::copyMeasures(const QString& startText, const QString& endText)
{
    // Compared as decimal numbers: "2.5" to "3" is measure 3 alone.
    const double start = numericValue(startText);
    const double end = numericValue(endText);
    const double pastLast = doc_.NumMeasures + 1.0;
    if (!(start > 0 && start <= end && start < pastLast && end < pastLast))
        return false;
    const int last = doc_.LastEntry;
    int i = 1;
    while (i <= last && doc_.entry(i).Measure < start)
        ++i;
    const int from = i;
    while (i <= last && doc_.entry(i).Measure <= end)
        ++i;
    const std::span<const ScoreEntry> copied(doc_.Score.data() + from, i - from);
    if (const auto failure = writeWorkingFile(CopyBuffName, copied)) {
        showError(*failure);
        return false;
    }
    return true;
}

void MeasureCommands::mnuPaste_Click()
{
    if (st_.EntryMode != EntryNotes)
        return;
    // The copy buffer is read and checked whole before anything changes.
    std::vector<ScoreEntry> copies;
    if (const auto failure = readWorkingFile(CopyBuffName, copies, NotCopiedMeasures)) {
        showError(*failure);
        return;
    }
    if (copies.empty() || !copies.front().isHeader()) {
        showError(couldNotReadMessage(workingFilePath(CopyBuffName), NotCopiedMeasures));
        return;
    }
    const bool onLastMeasure = doc_.CurMeasure == doc_.NumMeasures;
    const bool atEnd =
        st_.AppendMode == AppendAtEnd || (st_.AppendMode == AppendEditing && onLastMeasure);
    // After the current measure: never inside its header, never past the
    // score's last entry.
    const int p = atEnd ? doc_.LastEntry
                        : std::max<int>(std::min(st_.MeasLast, doc_.LastEntry), st_.MeasFirst);
    std::vector<ScoreEntry> tail;
    if (!atEnd)
        tail.assign(doc_.Score.begin() + p + 1,
                    doc_.Score.begin() + std::max(p, int{doc_.LastEntry}) + 1);
    if (copies.size() > static_cast<size_t>(LastScoreIndex) ||
        p + static_cast<int>(copies.size() + tail.size()) > LastScoreIndex) {
        scoreFull();
        return;
    }
    if (atEnd) {
        st_.Saved = 0;
        st_.AppendMode = AppendAtEnd;
        pasteAtEnd(copies);
        return;
    }
    // Temp.Dat keeps the tail on disk too; the merge takes it from memory.
    if (const auto failure = writeWorkingFile(TempDatName, tail)) {
        showError(*failure);
        return;
    }
    st_.Saved = 0;
    pasteAfter(p, copies, tail);
}

void MeasureCommands::placeRenumbered(const ScoreEntry& record, int& running)
{
    ++doc_.CurEntry;
    if (record.isHeader())
        ++running;
    ScoreEntry& e = *doc_.slot(doc_.CurEntry);
    e = record;
    e.Measure = clamp16(running);
    doc_.LastEntry = doc_.CurEntry;
    doc_.NumMeasures = e.Measure;
}

void MeasureCommands::pasteAtEnd(const std::vector<ScoreEntry>& copies)
{
    // A pending empty header just above LastEntry gives its place and its
    // number to the first pasted header.
    int running = doc_.NumMeasures;
    doc_.CurEntry = doc_.LastEntry;
    for (const ScoreEntry& record : copies)
        placeRenumbered(record, running);
    doc_.CurEntry = doc_.LastEntry;
    doc_.CurMeasure = doc_.NumMeasures;
    st_.MeasLast = doc_.LastEntry;
    int first = doc_.LastEntry;
    while (first > 1 && !doc_.entry(first).isHeader())
        --first;
    st_.MeasFirst = static_cast<int16_t>(first);
    st_.AppendMode = AppendEditing;
    showPastedMeasure();
}

void MeasureCommands::pasteAfter(int p, const std::vector<ScoreEntry>& copies,
                                 const std::vector<ScoreEntry>& tail)
{
    int running = doc_.CurMeasure;
    doc_.NumMeasures = doc_.CurMeasure;
    doc_.CurEntry = static_cast<int16_t>(p);
    doc_.LastEntry = static_cast<int16_t>(p);
    // The last pasted measure becomes the current one.
    for (const ScoreEntry& record : copies) {
        placeRenumbered(record, running);
        if (record.isHeader())
            st_.MeasFirst = doc_.CurEntry;
        st_.MeasLast = doc_.CurEntry;
    }
    for (const ScoreEntry& record : tail)
        placeRenumbered(record, running);
    doc_.CurMeasure = doc_.entry(st_.MeasFirst).Measure;
    doc_.CurEntry = st_.MeasLast;
    showPastedMeasure();
}

void MeasureCommands::showPastedMeasure()
{
    const MeasureSpan span = locateMeasure(doc_, doc_.CurMeasure);
    if (!span.hasEntries) {
        // A header alone: the cursor goes to its first slot, not onto the
        // header, and at the end of the score to its append slot.
        showMeasure(span);
        appendToEmptyLastMeasure(span);
        host_.DrawMeasure();
        return;
    }
    host_.DrawMeasure();
    // The next digit replaces the shown column's text.
    st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
}
