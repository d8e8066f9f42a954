// Measure navigation: Next, Previous, the measure-number box and Append.
#include "editor/measureeditor.h"

#include "editor/editstate.h"
#include "platform/dialogs.h"
#include "score/document.h"
#include "score/notation.h"
#include "score/numericvalue.h"

#include <cmath>

void MeasureEditor::setCurrentMeasure(const MeasureSpan& span)
{
    st_.MeasFirst = static_cast<int16_t>(span.first);
    st_.MeasLast = static_cast<int16_t>(span.last);
}

// Resets the score to a pending measure 1. NumMeasures and LastEntry are 0, and MeasLast 0 sitting
// below MeasFirst 1 marks the measure as having no columns. CurEntry 2 is the append slot right
// after the header.
void MeasureEditor::setUpFirstMeasure()
{
    // A score without measures gets New's measure 1, pending at index 1.
    if (!doc_.entry(1).isHeader()) {
        // Only a slot that is not yet a header is rebuilt as a 4/4 header, so an existing header
        // at index 1 keeps its marks and time signature.
        ScoreEntry& header = *doc_.slot(1);
        header = ScoreEntry{};
        header.Measure = 1;
        header.Kind = KindHeader;
        header.Beats = 4;
        header.BeatUnit = 4;
    }
    const ScoreEntry& header = doc_.entry(1);
    st_.MeasFirst = 1;
    st_.MeasLast = 0;
    st_.MeasFill = 0;
    st_.MeasBeats = header.Beats;
    st_.MeasBeatUnit = header.BeatUnit;
    st_.MeasCapacity = measureCapacity(st_.MeasBeats, st_.MeasBeatUnit);
    st_.BarX = OpenMeasureEndX;
    st_.AppendMode = AppendAtEnd;
    doc_.NumMeasures = 0;
    doc_.CurMeasure = 1;
    doc_.CurEntry = 2;
    doc_.LastEntry = 0;
    st_.CursorX = FirstColumnX;
    st_.CursorY = bottomLineY();
    host_.DrawEmptyStaff();
}

void MeasureEditor::endTextMode()
{
    if (st_.EntryMode == EntryBracket)
        host_.closeBracketBox();
    st_.EntryMode = EntryNotes;
    host_.DrawMeasure();
}

// The new measure needs two free slots, one for its header and one for its first column. Without
// them scoreFull runs and nothing changes. MeasLast = MeasFirst - 1 marks the new measure as
// empty, and the time signature carries over from the edit state.
void MeasureEditor::openNewMeasure()
{
    if (!doc_.hasRoom(2)) {
        scoreFull();
        return;
    }
    ++doc_.CurMeasure;
    st_.MeasFirst = static_cast<int16_t>(doc_.LastEntry + 1);
    st_.MeasLast = static_cast<int16_t>(st_.MeasFirst - 1);
    doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
    ScoreEntry& header = *doc_.slot(st_.MeasFirst);
    // A header left pending here before keeps its marks; anything else in
    // the two slots is stale.
    if (!(header.isHeader() && header.Measure == doc_.CurMeasure))
        header = ScoreEntry{};
    header.Measure = doc_.CurMeasure;
    header.Kind = KindHeader;
    header.Beats = st_.MeasBeats;
    header.BeatUnit = st_.MeasBeatUnit;
    *doc_.slot(doc_.CurEntry) = ScoreEntry{};
    st_.BarX = OpenMeasureEndX;
    st_.CursorX = FirstColumnX;
    host_.DrawEmptyStaff();
    host_.setTimer1Enabled(true);
    host_.focusStaffBox();
    st_.MeasFill = 0;
}

void MeasureEditor::cmdNext_Click()
{
    // OK of a pending insertion: a refused OK must leave the buttons as they are.
    if (st_.EntryMode == EntryInsertPending) {
        host_.insertMeasureOk();
        return;
    }
    host_.enableRefresh();
    host_.setNavCaptions(QStringLiteral("Next"), QStringLiteral("Previous"));
    if (isTextMode(st_.EntryMode))
        endTextMode();
    // While editing, Next steps to the following measure. On the last measure it switches to
    // AppendAtEnd and stays there.
    if (st_.AppendMode == AppendEditing) {
        if (doc_.CurMeasure < doc_.NumMeasures)
            ++doc_.CurMeasure;
        else
            st_.AppendMode = AppendAtEnd;
        const MeasureSpan span = locateMeasure(doc_, doc_.CurMeasure);
        if (span.found)
            setCurrentMeasure(span);
        if (st_.AppendMode == AppendEditing) {
            doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
            st_.CursorX = firstColumnX();
            st_.CursorY = lowestTextLineY(doc_.CurEntry, bottomLineY());
            host_.DrawMeasure();
            // Reaching a last measure that is not full turns editing into appending: the cursor
            // goes past its last column, or stays on the first slot if the measure is empty.
            if (doc_.CurMeasure == doc_.NumMeasures && !measureFull()) {
                st_.AppendMode = AppendAtEnd;
                if (span.hasEntries) {
                    st_.MeasLast = doc_.LastEntry;
                    doc_.CurEntry = static_cast<int16_t>(doc_.LastEntry + 1);
                    st_.CursorX = columnEndX(doc_.LastEntry);
                }
                host_.focusStaffBox();
                return;
            }
        } else {
            // In the at-end case the current entry is the last column, or the first slot when the
            // measure has none.
            doc_.CurEntry =
                span.hasEntries ? st_.MeasLast : static_cast<int16_t>(st_.MeasFirst + 1);
            if (!span.hasEntries)
                st_.CursorX = FirstColumnX;
        }
        host_.focusStaffBox();
    } else if (st_.AppendMode == AppendBrowsing) {
        // While browsing, Next wraps from the last measure back to measure 1. If the measure is
        // not found, the previous number is restored.
        if (doc_.NumMeasures == 0) {
            setUpFirstMeasure();
        } else {
            const int16_t previous = doc_.CurMeasure;
            ++doc_.CurMeasure;
            if (doc_.CurMeasure > doc_.NumMeasures)
                doc_.CurMeasure = 1;
            const MeasureSpan span = locateMeasure(doc_, doc_.CurMeasure);
            if (span.found)
                setCurrentMeasure(span);
            else
                doc_.CurMeasure = previous;
            host_.DrawMeasure();
            doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
            st_.CursorX = firstColumnX();
            st_.CursorY = lowestTextLineY(doc_.CurEntry, bottomLineY());
            host_.focusStaffBox();
        }
    }
    // A new measure opens only once the current one holds a typed column (CurEntry is past its
    // first slot) or is full. An empty last measure stays open.
    if (st_.AppendMode == AppendAtEnd && (doc_.CurEntry > st_.MeasFirst + 1 || measureFull()))
        openNewMeasure();
    else if (st_.AppendMode == AppendAtEnd && doc_.CurEntry > LastScoreIndex)
        scoreFull(); // an empty last measure with no slot left for a column
    if (isNoteKind(doc_.entry(doc_.CurEntry).Kind))
        showToolbarValue(doc_.entry(doc_.CurEntry).Kind);
    host_.focusStaffBox();
}

// Text modes end before a pending insertion is cancelled. Previous wraps from measure 1 to the
// last one, so at measure 1 of 5 it goes to 5.
void MeasureEditor::cmdPrevious_Click()
{
    host_.enableRefresh();
    if (st_.EntryMode == EntryChord || st_.EntryMode == EntryBracket)
        endTextMode();
    if (st_.EntryMode == EntryInsertPending) {
        host_.insertMeasureCancel();
        return;
    }
    if (doc_.NumMeasures == 0)
        return;
    const MeasureSpan span =
        locateMeasure(doc_, doc_.CurMeasure < 2 ? doc_.NumMeasures : doc_.CurMeasure - 1);
    if (!span.found)
        return;
    if (st_.AppendMode == AppendAtEnd)
        st_.AppendMode = AppendEditing;
    doc_.CurMeasure =
        static_cast<int16_t>(doc_.CurMeasure < 2 ? doc_.NumMeasures : doc_.CurMeasure - 1);
    setCurrentMeasure(span);
    st_.CursorY = lowestTextLineY(st_.MeasFirst + 1, bottomLineY());
    host_.DrawMeasure();
    doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
    // Arriving on a last measure that is not full switches to appending after its last column.
    if (doc_.CurMeasure != doc_.NumMeasures || measureFull()) {
        st_.CursorX = firstColumnX();
    } else {
        st_.AppendMode = AppendAtEnd;
        st_.CursorX = FirstColumnX;
        if (span.hasEntries) {
            st_.CursorX = columnEndX(st_.MeasLast);
            doc_.CurEntry = static_cast<int16_t>(st_.MeasLast + 1);
        }
    }
    if (isNoteKind(doc_.entry(doc_.CurEntry).Kind))
        showToolbarValue(doc_.entry(doc_.CurEntry).Kind);
    host_.focusStaffBox();
}

void MeasureEditor::lblMeasNum_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    const QString answer = dialogs_.inputText(QStringLiteral("Measure Number"), QString(),
                                              u' ' + QString::number(doc_.CurMeasure));
    // The answer is rounded to the nearest whole number and must name one of measures 1 to
    // NumMeasures. Otherwise, on a stored measure, the current measure is simply shown again.
    const double n = std::nearbyint(numericValue(answer));
    const bool named = n >= 1 && n <= doc_.NumMeasures;
    // A pending measure (or a score without one) stays as it is when the
    // answer names no measure.
    if (!named && doc_.CurMeasure > doc_.NumMeasures)
        return;
    if (st_.AppendMode == AppendAtEnd)
        st_.AppendMode = AppendEditing;
    const int16_t target = named ? static_cast<int16_t>(n) : doc_.CurMeasure;
    const MeasureSpan span = locateMeasure(doc_, target);
    if (span.found) {
        doc_.CurMeasure = target;
        setCurrentMeasure(span);
    }
    doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
    st_.CursorX = firstColumnX();
    host_.focusStaffBox();
    host_.DrawMeasure();
}

void MeasureEditor::mnuAppend_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    // Where the score's end holds no column yet, Append goes to the first
    // slot of that measure and opens nothing.
    const MeasureSpan last = locateMeasure(doc_, doc_.NumMeasures);
    const bool noMeasure = doc_.NumMeasures == 0;
    const bool pendingShown = doc_.CurMeasure > doc_.NumMeasures;
    // These three cases leave no column at the score's end, so Append moves to the header's first
    // slot instead of opening a measure.
    if (noMeasure || pendingShown || (last.found && !last.hasEntries)) {
        const int header = noMeasure ? 1 : (pendingShown ? st_.MeasFirst : last.first);
        // The header needs the slot after it for the first column.
        if (header + 1 > LastScoreIndex) {
            scoreFull();
            return;
        }
        st_.Saved = 0;
        st_.EntryMode = EntryNotes;
        if (noMeasure) {
            setUpFirstMeasure();
        } else if (!pendingShown) {
            doc_.CurMeasure = doc_.NumMeasures;
            setCurrentMeasure(last);
        }
        st_.AppendMode = AppendAtEnd;
        doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
        st_.CursorX = FirstColumnX;
        host_.focusStaffBox();
        return;
    }
    // cmdNext below opens a measure under this same condition (CurEntry is set to LastEntry).
    // Checking room here first leaves the state untouched when the score is full.
    const bool opens = doc_.LastEntry > st_.MeasFirst + 1 || measureFull();
    if (opens && !doc_.hasRoom(2)) {
        scoreFull();
        return;
    }
    st_.Saved = 0;
    doc_.CurEntry = doc_.LastEntry;
    doc_.CurMeasure = doc_.NumMeasures;
    // The caption shows the number the appended measure will get.
    host_.setMeasNumCaption(u' ' + QString::number(doc_.NumMeasures + 1));
    st_.AppendMode = AppendAtEnd;
    st_.EntryMode = EntryNotes;
    cmdNext_Click();
}
