// The mouse in the staff box and the note-value toolbar.
#include "editor/measureeditor.h"

#include "editor/editstate.h"
#include "score/document.h"
#include "score/notation.h"

namespace {
// Time-signature clicks: left of this x, on a measure without entries.
constexpr double TimeSignatureClickX = 18;
// A click this far right of the last column's start is beyond the columns.
constexpr int LastColumnReach = 18;

// Time-signature click bands in y (both bounds excluded), by string count.
struct TimeSignatureBands {
    int numStrings;
    double upperLow, upperHigh, lowerLow, lowerHigh;
};
// Each row gives, for one string count, the open y ranges of the upper (beats) and lower (beat
// unit) numerals. A string count with no row changes nothing, yet the click still counts as
// handled.
constexpr TimeSignatureBands timeSignatureBands[] = {
    {6, 36, 54, 58, 75},
    {5, 34, 49, 51, 65},
    {4, 36, 46, 48, 59},
};
} // namespace

// True only when locateMeasure finds the current measure starting at the shown header and that
// measure holds entries. A pending measure, or a span that disagrees with MeasFirst, counts as
// empty.
bool MeasureEditor::measureHasEntries() const
{
    const MeasureSpan span = locateMeasure(doc_, doc_.CurMeasure);
    return span.found && span.first == st_.MeasFirst && span.hasEntries;
}

// Any click left of x 18 on an empty measure is taken: the signature may change, it is stored, and
// the box is repainted even if no band was hit.
bool MeasureEditor::timeSignatureClick(double x, double y)
{
    if (x >= TimeSignatureClickX || measureHasEntries())
        return false;
    for (const TimeSignatureBands& b : timeSignatureBands) {
        if (b.numStrings != doc_.NumStrings)
            continue;
        if (y > b.lowerLow && y < b.lowerHigh) {
            // Lower numeral: a signature in eighths becomes 4/4, and anything else becomes 3/8.
            const bool compound = st_.MeasBeatUnit == 8;
            st_.MeasBeatUnit = compound ? 4 : 8;
            st_.MeasBeats = compound ? 4 : 3;
        } else if (y > b.upperLow && y < b.upperHigh) {
            // Upper numeral: in eighths it steps by 3 through 3, 6, 9, 12 and back to 3. In any
            // other unit it steps by 1 through 2 to 6, so 6/4 becomes 2/4.
            if (st_.MeasBeatUnit == 8) {
                st_.MeasBeats =
                    static_cast<int16_t>(st_.MeasBeats + 3 > 12 ? 3 : st_.MeasBeats + 3);
            } else {
                st_.MeasBeats = static_cast<int16_t>(st_.MeasBeats + 1 > 6 ? 2 : st_.MeasBeats + 1);
            }
        }
    }
    // The signature is stored only when MeasFirst holds a header. Otherwise only the edit state
    // carries it.
    if (doc_.entry(st_.MeasFirst).isHeader()) {
        ScoreEntry& header = *doc_.slot(st_.MeasFirst);
        header.Beats = st_.MeasBeats;
        header.BeatUnit = st_.MeasBeatUnit;
    }
    host_.StaffBox_Paint();
    return true;
}

// A click more than 18 points past the last column's start goes to the append slot when that
// column is the score's last and the measure is not full, and to the last column otherwise. Any
// other click goes to the rightmost column whose XPos is left of x, so with columns at 30, 50 and
// 70, x 60 picks 50.
void MeasureEditor::chooseColumn(double x)
{
    const int last = st_.MeasLast;
    if (x > doc_.entry(last).XPos + LastColumnReach) {
        if (last == doc_.LastEntry && !measureFull()) {
            st_.AppendMode = AppendAtEnd;
            st_.CursorX = columnEndX(doc_.LastEntry);
            doc_.CurEntry = static_cast<int16_t>(doc_.LastEntry + 1);
        } else {
            if (st_.AppendMode == AppendAtEnd)
                st_.AppendMode = AppendEditing;
            st_.CursorX = doc_.entry(last).XPos;
            doc_.CurEntry = static_cast<int16_t>(last);
        }
        return;
    }
    const int first = st_.MeasFirst + 1;
    doc_.CurEntry = static_cast<int16_t>(first);
    if (x < doc_.entry(first).XPos) {
        st_.CursorX = FirstColumnX;
    } else {
        st_.CursorX = doc_.entry(first).XPos;
        for (int k = first; k < last; ++k) {
            if (x > doc_.entry(k + 1).XPos) {
                doc_.CurEntry = static_cast<int16_t>(k + 1);
                st_.CursorX = doc_.entry(k + 1).XPos;
            }
        }
    }
    // Landing before the score's last entry turns appending into editing.
    if (doc_.CurEntry < doc_.LastEntry && st_.AppendMode == AppendAtEnd)
        st_.AppendMode = AppendEditing;
}

void MeasureEditor::chooseString(double y)
{
    if (y > bottomLineY()) {
        st_.CursorY = bottomLineY();
        return;
    }
    st_.CursorY = stringLineY(MaxStrings);
    for (int k = 1; k < MaxStrings; ++k) {
        if (y <= stringLineY(k)) {
            st_.CursorY = stringLineY(k);
            break;
        }
    }
}

void MeasureEditor::StaffBox_MouseDown(double x, double y)
{
    // A typed bracket label is committed before the cursor moves away.
    if (st_.EntryMode == EntryBracket)
        commitBracketBox();
    eraseCursor();
    if (timeSignatureClick(x, y))
        return;
    if (st_.EntryMode != EntryInsertPending)
        st_.EntryMode = EntryNotes;
    if (measureHasEntries()) {
        chooseColumn(x);
        // A kind with no shown value gives 0, and then the toolbar's value stands.
        if (const int v = shownValueOf(doc_.entry(doc_.CurEntry).Kind)) {
            st_.NoteValue = static_cast<int16_t>(v);
            showToolbarValue(v);
        } else {
            st_.NoteValue = st_.ShownNoteValue;
        }
    } else {
        st_.CursorX = FirstColumnX;
    }
    chooseString(y);
}

void MeasureEditor::Toolbar1_ButtonClick(int index)
{
    // Indexes outside the note-value buttons are ignored.
    if (index < FirstNoteValue || index > LastNoteValue)
        return;
    st_.NoteValue = static_cast<int16_t>(index);
    showToolbarValue(index);
    if (doc_.mayWrite(doc_.CurEntry)) {
        ScoreEntry& e = *doc_.slot(doc_.CurEntry);
        int16_t kind = e.Kind;
        // Kinds below 12 take the value itself, rests take the matching rest, and every other kind
        // is kept.
        if (e.Kind < 12)
            kind = st_.NoteValue;
        else if (isRestKind(e.Kind))
            kind = restForNote(st_.NoteValue);
        // Retyping a stored entry changes the score; choosing a value on the
        // append slot does not.
        if (kind != e.Kind && doc_.CurEntry <= doc_.LastEntry && e.Measure > 0)
            st_.Saved = 0;
        e.Kind = kind;
    }
    host_.DrawMeasure();
}
