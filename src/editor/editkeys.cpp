// The staff box's keys: key-press dispatch by entry mode, and the cursor
// keys, Backspace and Delete of key-down.
#include "editor/measureeditor.h"

#include "editor/editstate.h"
#include "platform/surface.h"
#include "score/document.h"
#include "score/notation.h"

namespace {
// Points between two string lines.
constexpr int StringSpacing = 8;
} // namespace

void MeasureEditor::StaffBox_KeyPress(int ch)
{
    st_.Saved = 0;
    box_.moveTo(st_.CursorX, st_.CursorY);
    const QChar key(static_cast<char16_t>(ch));
    switch (st_.EntryMode) {
    case EntryNotes:
    case EntryInsertPending:
        EnterTabKey(key);
        break;
    case EntryChord:
        EnterChordKey(key);
        break;
    case EntryLeftHand:
        EnterLeftHandKey(key);
        break;
    case EntryRightHand:
        EnterRightHandKey(key);
        break;
    case EntryBracket:
        EnterBracketKey(key);
        break;
    default:
        break;
    }
}

// Erases the cursor before any handling. In chord entry the keys do nothing more.
void MeasureEditor::StaffBox_KeyDown(int code)
{
    eraseCursor();
    if (st_.EntryMode == EntryChord)
        return;
    const int s = cursorString();
    const bool onString = s >= 1 && s <= doc_.NumStrings;
    const bool fretMode = st_.EntryMode == EntryNotes || st_.EntryMode == EntryInsertPending;
    switch (code) {
    case KeyCode::Delete:
        // Delete works only in note entry, not while an insert is pending. It clears the text on
        // the cursor's string and keeps the column.
        if (st_.EntryMode == EntryNotes && onString && doc_.mayWrite(doc_.CurEntry)) {
            st_.Saved = 0;
            doc_.slot(doc_.CurEntry)->Frets[static_cast<size_t>(s)].clear();
            host_.DrawMeasure();
        }
        break;
    case KeyCode::Backspace:
        if (!fretMode || !onString)
            break;
        // In editing mode away from the end, Backspace does nothing.
        if (st_.AppendMode == AppendBrowsing) {
            if (!doc_.mayWrite(doc_.CurEntry))
                break;
            st_.Saved = 0;
            ScoreEntry& e = *doc_.slot(doc_.CurEntry);
            e.Frets[static_cast<size_t>(s)].clear();
            st_.CursorX = e.XPos;
            host_.DrawMeasure();
        } else if (st_.AppendMode == AppendAtEnd) {
            backspaceAppending();
        }
        break;
    case KeyCode::Up:
    case KeyCode::Down: {
        st_.CursorY += code == KeyCode::Up ? -StringSpacing : StringSpacing;
        const int x = doc_.entry(doc_.CurEntry).XPos;
        // An entry with x 0, such as an unlaid append slot, keeps the cursor's current x.
        if (x > 0)
            st_.CursorX = x;
        // Up wraps only above string 1, Down only below the lowest string.
        if (code == KeyCode::Up && st_.CursorY < stringLineY(1))
            st_.CursorY = bottomLineY();
        if (code == KeyCode::Down && st_.CursorY > bottomLineY())
            st_.CursorY = stringLineY(1);
        break;
    }
    case KeyCode::Left:
        moveLeft();
        break;
    case KeyCode::Right:
        moveRight();
        break;
    default:
        break;
    }
}

void MeasureEditor::backspaceAppending()
{
    int t = doc_.CurEntry;
    // Measure 0 marks an append slot with nothing typed in it.
    if (doc_.entry(t).Measure == 0) {
        // Nothing typed in the append slot: the column before it goes, and
        // on a measure's first slot there is none.
        if (doc_.CurEntry <= st_.MeasFirst + 1)
            return;
        st_.Saved = 0;
        // Steps back onto the last column and pulls LastEntry back with it. With MeasFirst 10,
        // columns 11–13 and an empty slot 14, this step makes both 13.
        --doc_.CurEntry;
        --doc_.LastEntry;
        t = doc_.CurEntry;
    }
    if (!doc_.mayWrite(t))
        return;
    *doc_.slot(t) = ScoreEntry{};
    --doc_.CurEntry;
    st_.MeasLast = doc_.CurEntry;
    host_.DrawMeasure();
    // The former column's place becomes the new append slot: 13 in the example, with LastEntry 12.
    doc_.CurEntry = static_cast<int16_t>(st_.MeasLast + 1);
    if (st_.MeasLast > st_.MeasFirst)
        doc_.LastEntry = st_.MeasLast;
    else if (doc_.NumMeasures >= doc_.CurMeasure)
        doc_.LastEntry = st_.MeasFirst;
    else
        doc_.LastEntry = static_cast<int16_t>(st_.MeasFirst - 1);
    if (doc_.CurEntry != st_.MeasFirst + 1) {
        st_.CursorX = columnEndX(doc_.CurEntry - 1);
    } else {
        st_.CursorX = FirstColumnX;
        // An empty measure keeps MeasLast one below its header.
        st_.MeasLast = static_cast<int16_t>(st_.MeasFirst - 1);
    }
}

void MeasureEditor::moveLeft()
{
    if (doc_.CurEntry <= st_.MeasFirst + 1)
        return;
    // Leaving the append slot turns appending into editing.
    if (st_.AppendMode == AppendAtEnd)
        st_.AppendMode = AppendEditing;
    --doc_.CurEntry;
    st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
    showEntryValue(doc_.CurEntry);
    st_.CursorY = lowestTextLineY(doc_.CurEntry, st_.CursorY);
}

void MeasureEditor::moveRight()
{
    if (st_.AppendMode == AppendAtEnd)
        return;
    if (st_.AppendMode == AppendBrowsing && doc_.CurEntry + 1 > st_.MeasLast)
        return;
    if (st_.AppendMode == AppendEditing && doc_.CurEntry == doc_.LastEntry) {
        // At the last column, Right steps into a new append slot past its end, but only while the
        // measure has room. A full measure keeps the cursor where it is.
        if (!measureFull()) {
            st_.CursorX = columnEndX(doc_.CurEntry);
            ++doc_.CurEntry;
            st_.AppendMode = AppendAtEnd;
        }
        return;
    }
    // Never moves past MeasLast, but still refreshes the shown value and the cursor.
    if (doc_.CurEntry < st_.MeasLast)
        ++doc_.CurEntry;
    showEntryValue(doc_.CurEntry);
    st_.CursorY = lowestTextLineY(doc_.CurEntry, st_.CursorY);
    st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
}
