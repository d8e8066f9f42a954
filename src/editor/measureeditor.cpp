// The measure editor's shared steps and the measure lookup.
#include "editor/measureeditor.h"

#include "editor/editstate.h"
#include "editor/staffboxdraw.h"
#include "platform/dialogs.h"
#include "score/document.h"
#include "score/notation.h"

#include <algorithm>
#include <cmath>

// Scans from index 1 for the first entry that carries n, taking it as the header, and then extends
// while the next entry carries n too. For example, with Measure 3 at indices 5, 6 and 7 this gives
// first 5, last 7 and hasEntries. With a header alone at 5 it gives last 4 and hasEntries false.
// When nothing matches, found stays false.
MeasureSpan locateMeasure(const Document& doc, int n)
{
    MeasureSpan span;
    const int end = std::min(doc.LastEntry + 1, LastScoreIndex);
    for (int i = 1; i <= end; ++i) {
        if (doc.entry(i).Measure != n)
            continue;
        int last = i;
        while (last < end && doc.entry(last + 1).Measure == n)
            ++last;
        span.found = true;
        span.first = i;
        span.hasEntries = last > i;
        span.last = span.hasEntries ? last : i - 1;
        break;
    }
    return span;
}

int shownValueOf(int kind)
{
    if (isNoteKind(kind))
        return kind;
    if (isRestKind(kind))
        return noteForRest(kind);
    return 0;
}

MeasureEditor::MeasureEditor(Document& doc, EditState& st, Surface& box, EditorHost& host,
                             Dialogs& dialogs)
    : doc_(doc), st_(st), box_(box), host_(host), dialogs_(dialogs)
{
}

// ---- Small shared steps ----

int MeasureEditor::cursorString() const
{
    // nearbyint uses the default rounding mode, so 44 gives (44 - 28) / 8 = 2. 32 gives 0.5, which
    // rounds to 0, and 36 gives exactly 1.
    return static_cast<int>(std::nearbyint((st_.CursorY - 28) / 8.0));
}

void MeasureEditor::eraseCursor()
{
    ::eraseCursor(box_, st_);
}

void MeasureEditor::showToolbarValue(int value)
{
    // A value outside the range leaves both ShownNoteValue and the toolbar as they were.
    if (value < FirstNoteValue || value > LastNoteValue)
        return;
    st_.ShownNoteValue = static_cast<int16_t>(value);
    host_.ShowNoteValue(value);
}

void MeasureEditor::showEntryValue(int index)
{
    if (const int v = shownValueOf(doc_.entry(index).Kind))
        showToolbarValue(v);
}

void MeasureEditor::scoreFull()
{
    dialogs_.message(ScoreFullMessage, QString(), MessageIcon::Warning);
}

int MeasureEditor::bottomLineY() const
{
    return stringLineY(doc_.NumStrings);
}

int MeasureEditor::lowestTextLineY(int index, int fallback) const
{
    const ScoreEntry& e = doc_.entry(index);
    int y = fallback;
    // Each string with text overwrites y, so the highest-numbered such string wins, and fallback
    // is kept only when all are empty.
    for (int k = 1; k <= MaxStrings; ++k)
        if (!e.Frets[static_cast<size_t>(k)].isEmpty())
            y = stringLineY(k);
    return y;
}

int MeasureEditor::firstColumnX() const
{
    return st_.MeasLast > st_.MeasFirst ? doc_.entry(st_.MeasFirst + 1).XPos : FirstColumnX;
}

int MeasureEditor::columnEndX(int index) const
{
    const ScoreEntry& e = doc_.entry(index);
    // Width counts cells, so for example XPos 48 with Width 3 ends at 48 + 3 * CellPoints.
    return e.XPos + CellPoints * e.Width;
}

bool MeasureEditor::measureFull() const
{
    // The check uses >= rather than ==, so a fill that has passed the capacity also counts as
    // full.
    return st_.MeasFill >= st_.MeasCapacity;
}
