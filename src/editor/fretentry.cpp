// Fret entry: fret characters and technique marks typed column by column,
// the duration keys, and Enter completing a column.
#include "editor/measureeditor.h"

#include "editor/drawmeasure.h"
#include "editor/editstate.h"
#include "platform/surface.h"
#include "score/document.h"
#include "score/notation.h"

#include <algorithm>

namespace {
// Longest fret text typing may build: its column width (length + 1) must
// still fit in 16 bits.
constexpr int MaxFretTextLength = 32766;
// The echo prints 6 points above the cursor's lower end.
constexpr int EchoRise = 6;

bool isFretCharacter(QChar c)
{
    static const QString accepted = QStringLiteral("0123456789-=^<>/()xX");
    return accepted.contains(c);
}

// The duration keys: NoteValue after "+", "." and "*" by NoteValue before
// (index 1..11); 0 leaves the value as it is.
constexpr int16_t plusKey[12] = {0, 2, 4, 4, 7, 7, 7, 2, 2, 7, 7, 7};
constexpr int16_t dotKey[12] = {0, 5, 5, 5, 5, 5, 8, 8, 8, 8, 8, 8};
constexpr int16_t starKey[12] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 0, 0, 0};

int16_t noteValueIndex(int v)
{
    return static_cast<int16_t>(v >= FirstNoteValue && v <= LastNoteValue ? v : 0);
}
} // namespace

void MeasureEditor::EnterTabKey(QChar key)
{
    const char16_t c = key.unicode();
    if (c == u'+' || c == u'.' || c == u'*') {
        const int16_t* table = c == u'+' ? plusKey : (c == u'.' ? dotKey : starKey);
        if (const int16_t v = table[noteValueIndex(st_.NoteValue)]) {
            st_.NoteValue = v;
            showToolbarValue(v);
        }
        return;
    }
    if (isFretCharacter(key)) {
        if (!prepareColumn())
            return;
        int s = cursorString();
        if (s < 1 || s > doc_.NumStrings)
            s = doc_.NumStrings;
        ScoreEntry& e = *doc_.slot(doc_.CurEntry);
        QString& text = e.Frets[static_cast<size_t>(s)];
        const bool replace = e.XPos == st_.CursorX;
        if (!replace && text.size() >= MaxFretTextLength)
            return;
        e.Kind = st_.NoteValue;
        e.Beats = st_.MeasBeats;
        e.BeatUnit = st_.MeasBeatUnit;
        if (st_.AppendMode == AppendAtEnd) {
            // The column is in use, and its measure counted, from its first character.
            st_.MeasLast = doc_.CurEntry;
            doc_.LastEntry = doc_.CurEntry;
            doc_.NumMeasures = doc_.CurMeasure;
        }
        eraseCursor();
        host_.setTimer1Enabled(false);
        box_.moveTo(st_.CursorX, st_.CursorY - EchoRise);
        box_.print(QString(key));
        if (replace)
            text = QString(key);
        else
            text += key;
        e.Measure = doc_.CurMeasure;
        if (e.XPos == 0)
            e.XPos = clamp16(st_.CursorX);
        // The column is whole from its first character: one left without
        // Enter, never redrawn, is saved with the width the redraw gives it.
        e.Width = clamp16(columnWidth(e));
        st_.CursorX += CellPoints;
        host_.setTimer1Enabled(true);
        return;
    }
    if (c == KeyCode::Enter) {
        if (st_.AppendMode == AppendAtEnd) {
            completeColumn();
        } else {
            // An empty measure has no column under the cursor: its first column's x.
            st_.CursorX =
                st_.MeasLast > st_.MeasFirst ? doc_.entry(doc_.CurEntry).XPos : FirstColumnX;
            host_.DrawMeasure();
        }
    }
}

bool MeasureEditor::prepareColumn()
{
    if (doc_.CurEntry > LastScoreIndex) {
        scoreFull();
        return false;
    }
    return openFirstColumn() && doc_.mayWrite(doc_.CurEntry);
}

bool MeasureEditor::openFirstColumn()
{
    // Only in a measure without columns, shown outside append mode: its
    // first slot holds the next header, or, for the last measure, lies just
    // past the score's end, where nothing written would be kept.
    if (st_.AppendMode == AppendAtEnd)
        return true;
    const int first = st_.MeasFirst + 1;
    const bool empty = doc_.CurEntry == first && st_.MeasFirst <= doc_.LastEntry &&
                       (first > doc_.LastEntry || doc_.entry(first).isHeader());
    if (!empty)
        return true;
    if (!doc_.hasRoom(1)) {
        scoreFull();
        return false;
    }
    if (first <= doc_.LastEntry)
        doc_.moveEntries(first, doc_.LastEntry, 1);
    *doc_.slot(first) = ScoreEntry{};
    ++doc_.LastEntry;
    st_.MeasLast = doc_.CurEntry;
    return true;
}

void MeasureEditor::completeColumn()
{
    if (!doc_.mayWrite(doc_.CurEntry))
        return;
    ScoreEntry& e = *doc_.slot(doc_.CurEntry);
    if (std::all_of(e.Frets.begin() + 1, e.Frets.end(),
                    [](const QString& t) { return t.isEmpty(); }))
        return;
    e.Measure = doc_.CurMeasure;
    e.Kind = st_.NoteValue;
    e.Width = clamp16(columnWidth(e));
    e.Beats = st_.MeasBeats;
    e.BeatUnit = st_.MeasBeatUnit;
    st_.MeasLast = doc_.CurEntry;
    doc_.NumMeasures = doc_.CurMeasure;
    host_.DrawMeasure();
    doc_.CurEntry = st_.MeasLast;
    doc_.LastEntry = st_.MeasLast;
    // The cursor follows the completed column as the redraw laid it out.
    if (measureFull()) {
        host_.setTimer1Enabled(false);
        st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
        host_.focusNext();
    } else {
        st_.CursorX = columnEndX(doc_.CurEntry);
        ++doc_.CurEntry;
    }
}
