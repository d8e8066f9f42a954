// The text entry modes: chord names, left- and right-hand fingering and
// repeat-bracket labels, typed in modes of their own.
#include "editor/measureeditor.h"

#include "editor/editstate.h"
#include "editor/typedtext.h"
#include "platform/surface.h"
#include "score/document.h"
#include "score/notation.h"

namespace {
// The cursor's line in chord mode, and where chord characters print.
constexpr int ChordLineY = 18;
constexpr int ChordTopY = 12;
constexpr int ChordAdvance = 10;
// Bracket characters typed in the staff box.
constexpr int BracketTopY = 6;
constexpr int BracketAdvance = 8;
// Printable characters a chord name takes.
constexpr char16_t FirstChordChar = 32;
constexpr char16_t LastChordChar = 126;
// The fingering lines, below the rhythm row, and how far above the cursor's
// lower end each character prints.
constexpr int leftHandLineY(int numStrings)
{
    return numStrings * 8 + 68;
}
constexpr int rightHandLineY(int numStrings)
{
    return numStrings * 10 + 44;
}
constexpr int LeftHandRise = 8;
constexpr int RightHandRise = 16;
} // namespace

ScoreEntry* MeasureEditor::textEntry(bool reportFull)
{
    if (doc_.CurEntry > LastScoreIndex) {
        if (reportFull)
            scoreFull();
        return nullptr;
    }
    return doc_.mayWrite(doc_.CurEntry) ? doc_.slot(doc_.CurEntry) : nullptr;
}

void MeasureEditor::startTextMode(int16_t mode)
{
    // Bracket mode leaves the cursor on its string line too.
    if (st_.EntryMode == EntryNotes || st_.EntryMode == EntryBracket)
        st_.SavedCursorY = st_.CursorY;
    if (st_.EntryMode == EntryBracket)
        host_.closeBracketBox();
    st_.EntryMode = mode;
}

bool leaveTextMode(EditState& st, EditorHost& host, const std::function<void()>& eraseCursor)
{
    switch (st.EntryMode) {
    case EntryChord:
    case EntryLeftHand:
    case EntryRightHand:
        if (eraseCursor)
            eraseCursor();
        // Back to the string line the mode started from.
        st.CursorY = st.SavedCursorY;
        break;
    case EntryBracket:
        if (eraseCursor)
            eraseCursor();
        host.closeBracketBox();
        break;
    default:
        return false;
    }
    st.EntryMode = EntryNotes;
    return true;
}

void MeasureEditor::endAnyTextMode()
{
    leaveTextMode(st_, host_, [this] { eraseCursor(); });
}

// ---- Chord names ----

void MeasureEditor::mnuChord_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    ScoreEntry* e = textEntry(true);
    if (!e || !host_.focusStaffBoxForTyping())
        return;
    startTextMode(EntryChord);
    st_.Saved = 0;
    // The chord name is typed anew each time.
    if (!e->Chord.isEmpty()) {
        e->Chord.clear();
        host_.DrawMeasure();
    }
    eraseCursor();
    st_.CursorY = ChordLineY;
    // A new column gets its x here.
    e->XPos = clamp16(st_.CursorX);
}

void MeasureEditor::EnterChordKey(QChar key)
{
    const char16_t c = key.unicode();
    ScoreEntry* e = textEntry(false);
    if (c == KeyCode::Enter) {
        eraseCursor();
        st_.CursorY = st_.SavedCursorY;
        st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
        // A chord on the empty append slot shows with the measure; the slot
        // is counted only once a fret or rest is written on it.
        if (e && st_.MeasLast < doc_.CurEntry)
            st_.MeasLast = doc_.CurEntry;
        st_.EntryMode = EntryNotes;
        host_.DrawMeasure();
        return;
    }
    if (!e)
        return;
    if (c == KeyCode::Backspace) {
        if (e->Chord.isEmpty())
            return;
        e->Chord.chop(1);
        host_.DrawMeasure();
        box_.moveTo(e->XPos, ChordTopY);
        box_.print(e->Chord);
        st_.CursorX = e->XPos + ChordAdvance * static_cast<int>(e->Chord.size());
        return;
    }
    if (c < FirstChordChar || c > LastChordChar || !isStorableCharacter(key))
        return;
    eraseCursor();
    box_.moveTo(st_.CursorX, ChordTopY);
    box_.print(QString(key));
    e->Chord += key;
    st_.CursorX += ChordAdvance;
}

// ---- Fingering ----

void MeasureEditor::mnuFingering_Click(int16_t mode)
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    ScoreEntry* e = textEntry(true);
    if (!e || !host_.focusStaffBoxForTyping())
        return;
    st_.Saved = 0;
    startTextMode(mode);
    const bool right = mode == EntryRightHand;
    (right ? e->RightHand : e->LeftHand).set(QString());
    host_.DrawMeasure();
    eraseCursor();
    st_.CursorY = right ? rightHandLineY(doc_.NumStrings) : leftHandLineY(doc_.NumStrings);
    e->XPos = clamp16(st_.CursorX);
    st_.CursorX = e->XPos + CellPoints;
    if (right)
        box_.moveTo(st_.CursorX, st_.CursorY);
}

void MeasureEditor::mnuLHEdit_Click()
{
    mnuFingering_Click(EntryLeftHand);
}

void MeasureEditor::mnuRHEdit_Click()
{
    mnuFingering_Click(EntryRightHand);
}

void MeasureEditor::enterFingeringKey(QChar key, int rise, OneChar ScoreEntry::*field)
{
    const char16_t c = key.unicode();
    const bool ends = c == KeyCode::Enter || c == KeyCode::Backspace;
    // A character the files cannot carry (Escape among them) leaves the mode open.
    if (!ends && !isStorableCharacter(key))
        return;
    eraseCursor();
    if (!ends) {
        if (ScoreEntry* e = textEntry(false)) {
            box_.moveTo(st_.CursorX, st_.CursorY - rise);
            box_.print(QString(key));
            (e->*field).set(QString(key));
        }
    }
    st_.EntryMode = EntryNotes;
    st_.CursorY = st_.SavedCursorY;
}

void MeasureEditor::EnterLeftHandKey(QChar key)
{
    enterFingeringKey(key, LeftHandRise, &ScoreEntry::LeftHand);
}

void MeasureEditor::EnterRightHandKey(QChar key)
{
    enterFingeringKey(key, RightHandRise, &ScoreEntry::RightHand);
}

// ---- Repeat-bracket labels ----

void MeasureEditor::EnterBracketKey(QChar key)
{
    const char16_t c = key.unicode();
    if (c == KeyCode::Enter) {
        eraseCursor();
        // On the append slot, which has no x yet, the cursor goes to the slot's x.
        const int x = doc_.entry(doc_.CurEntry).XPos;
        if (x != 0)
            st_.CursorX = x;
        else
            st_.CursorX =
                doc_.CurEntry > st_.MeasFirst + 1 ? columnEndX(doc_.CurEntry - 1) : FirstColumnX;
        host_.closeBracketBox();
        st_.EntryMode = EntryNotes;
        host_.DrawMeasure();
        return;
    }
    ScoreEntry* header = currentHeader();
    if (!header)
        return;
    QString& label = header->Frets[BracketTextSlot];
    if (c == KeyCode::Backspace) {
        if (label.isEmpty())
            return;
        label.chop(1);
        st_.CursorX -= BracketAdvance;
        host_.DrawMeasure();
        return;
    }
    if (!isStorableCharacter(key))
        return;
    eraseCursor();
    box_.moveTo(st_.CursorX, BracketTopY);
    box_.print(QString(key));
    label += key;
    st_.CursorX += BracketAdvance;
}

void MeasureEditor::commitBracketBox()
{
    const QString text = storableText(host_.takeBracketBoxText());
    if (ScoreEntry* header = currentHeader())
        header->Frets[BracketTextSlot] = text;
    // The focus event redraws the measure with the bracket and its label.
    host_.focusStaffBox();
    st_.EntryMode = EntryNotes;
}

void MeasureEditor::txtRptBracket_KeyDown(int code)
{
    if (code == KeyCode::Enter)
        commitBracketBox();
}
