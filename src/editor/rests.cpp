// The rest commands: a whole column written in one step.
#include "editor/measureeditor.h"

#include "editor/editstate.h"
#include "score/document.h"
#include "score/notation.h"

// The rest column keeps the measure's signature and has no beam, fret texts or bar code. It
// returns false, leaving Saved untouched, when prepareColumn refuses.
bool MeasureEditor::writeRest(int16_t kind)
{
    // A measure without columns takes the rest as its first column, as it
    // takes a fret.
    if (!prepareColumn())
        return false;
    st_.Saved = 0;
    ScoreEntry& e = *doc_.slot(doc_.CurEntry);
    e.Measure = doc_.CurMeasure;
    e.Beats = st_.MeasBeats;
    e.BeatUnit = st_.MeasBeatUnit;
    e.BeamCode = BeamNone;
    for (QString& text : e.Frets)
        text.clear();
    e.BarCode.clear();
    e.Kind = kind;
    e.Width = static_cast<int16_t>(staffWidth(kind));
    // At the end, the rest becomes the score's last entry. A full measure stops Timer1 and hands
    // the focus to Next; otherwise the cursor moves to the new append slot.
    if (st_.AppendMode == AppendAtEnd) {
        st_.MeasLast = doc_.CurEntry;
        doc_.NumMeasures = doc_.CurMeasure;
        host_.DrawMeasure();
        doc_.LastEntry = doc_.CurEntry;
        if (measureFull()) {
            host_.setTimer1Enabled(false);
            host_.focusNext();
        } else {
            st_.CursorX = columnEndX(doc_.CurEntry);
            ++doc_.CurEntry;
        }
        return true;
    }
    eraseCursor();
    host_.DrawMeasure();
    if (doc_.CurEntry + 1 == doc_.LastEntry && doc_.LastEntry <= st_.MeasLast) {
        st_.CursorX = columnEndX(doc_.CurEntry);
        doc_.CurEntry = doc_.LastEntry;
    } else {
        // Otherwise the cursor moves to the next column, but never past the measure's last one.
        if (doc_.CurEntry < st_.MeasLast)
            ++doc_.CurEntry;
        st_.CursorY = lowestTextLineY(doc_.CurEntry, st_.CursorY);
        st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
    }
    if (doc_.CurEntry == doc_.LastEntry)
        st_.AppendMode = AppendAtEnd;
    return true;
}

bool MeasureEditor::mnuRest_Click()
{
    return writeRest(restForNote(st_.NoteValue));
}

// Half and whole rests also move the focus: to Next when the measure is full, and back to the
// staff box otherwise.
bool MeasureEditor::writeLongRest(int16_t kind)
{
    if (!writeRest(kind))
        return false;
    // The redraw counts an inner measure as full: the focus goes to Next there.
    if (measureFull())
        host_.focusNext();
    else
        host_.focusStaffBox();
    return true;
}

bool MeasureEditor::mnuHalfRest_Click()
{
    return writeLongRest(KindHalfRest);
}

bool MeasureEditor::mnuWholeRest_Click()
{
    return writeLongRest(KindWholeRest);
}

void MeasureEditor::cmdRest_Click()
{
    // Unlike the menu entries, the button always returns the focus to the staff box.
    mnuRest_Click();
    host_.focusStaffBox();
}
