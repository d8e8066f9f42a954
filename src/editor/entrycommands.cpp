// Insert Note Before, Insert Note After and Delete Note: one column of the
// current measure opened or removed, the score's tail shifted by one place.
#include "editor/measurecommands.h"

#include "editor/editstate.h"
#include "editor/measureeditor.h"
#include "score/document.h"
#include "score/notation.h"

#include <algorithm>

int MeasureCommands::cursorColumnsEnd() const
{
    // A chord typed on the append slot can leave MeasLast one past LastEntry:
    // that slot is no column of the score.
    const int last = std::min<int>(st_.MeasLast, doc_.LastEntry);
    const int cur = doc_.CurEntry;
    if (cur <= st_.MeasFirst || cur > last)
        return 0;
    const int kind = doc_.entry(cur).Kind;
    if (kind != KindEmpty && !isNoteKind(kind) && !isRestKind(kind))
        return 0;
    return last;
}

void MeasureCommands::insertColumn(bool after)
{
    if (st_.AppendMode == AppendAtEnd)
        return;
    const int last = cursorColumnsEnd();
    if (last == 0)
        return;
    if (!doc_.hasRoom(1)) {
        scoreFull();
        return;
    }
    st_.Saved = 0;
    doc_.moveEntries(doc_.CurEntry, doc_.LastEntry, 1);
    if (after)
        ++doc_.CurEntry;
    // The new column is a copy of its neighbour without fret texts.
    for (QString& text : doc_.slot(doc_.CurEntry)->Frets)
        text.clear();
    ++doc_.LastEntry;
    st_.MeasLast = static_cast<int16_t>(last + 1);
    int x = FirstColumnX;
    for (int i = st_.MeasFirst + 1; i <= st_.MeasLast; ++i) {
        if (ScoreEntry* e = doc_.slot(i)) {
            e->XPos = clamp16(x);
            x += CellPoints * e->Width;
        }
    }
    // Before: the blank column takes the old column's x, where the cursor is.
    if (after)
        st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
    host_.DrawMeasure();
}

void MeasureCommands::mnuNoteBefore_Click()
{
    insertColumn(false);
}

void MeasureCommands::mnuInsNoteAfter_Click()
{
    insertColumn(true);
}

void MeasureCommands::mnuDelNote_Click()
{
    if (st_.AppendMode == AppendAtEnd)
        return;
    const int last = cursorColumnsEnd();
    if (last == 0)
        return;
    st_.Saved = 0;
    // The measure's only column goes with its measure.
    if (last == st_.MeasFirst + 1) {
        mnuDelMeas_Click();
        return;
    }
    if (doc_.CurEntry == doc_.LastEntry) {
        *doc_.slot(doc_.CurEntry) = ScoreEntry{};
        --doc_.LastEntry;
        --doc_.CurEntry;
    } else {
        const bool lastColumn = doc_.CurEntry == last;
        doc_.moveEntries(doc_.CurEntry + 1, doc_.LastEntry, -1);
        *doc_.slot(doc_.LastEntry) = ScoreEntry{};
        --doc_.LastEntry;
        if (lastColumn)
            --doc_.CurEntry;
    }
    st_.MeasLast = static_cast<int16_t>(last - 1);
    host_.DrawMeasure();
    st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
}
