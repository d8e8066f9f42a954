// The measure editor's state: what typing does, where the cursor stands and
// the bounds, time signature and fill of the current measure. One instance
// lives with the main window; every editing procedure works on it.
#pragma once

#include <cstdint>

struct Document;

// EntryMode values: what a typed character does.
enum : int16_t {
    EntryNotes = 1,
    EntryChord = 2,
    EntryInsertPending = 3,
    EntryLeftHand = 4,
    EntryRightHand = 5,
    EntryBracket = 6,
};

// The modes in which typing writes a chord name, a fingering or a bracket
// label instead of frets.
constexpr bool isTextMode(int16_t mode)
{
    return mode == EntryChord || mode == EntryLeftHand || mode == EntryRightHand ||
           mode == EntryBracket;
}

// AppendMode values.
enum : int16_t {
    AppendBrowsing = 0,
    AppendAtEnd = 1,
    AppendEditing = 2,
};

// Staff-box geometry, in points.
inline constexpr int FirstColumnX = 48;
inline constexpr int OpenMeasureEndX = 350; // end of a measure that is not full
constexpr int stringLineY(int k)
{
    return 28 + 8 * k;
}
// The rhythm row below the staff where stems end and beams lie.
constexpr int stemRowY(int numStrings)
{
    return 8 * numStrings + 60;
}

struct EditState {
    int16_t Saved = -1; // 1 nothing to save, 0 modified, -1 until the first New or Open
    int16_t EntryMode = EntryNotes;
    int16_t AppendMode = AppendAtEnd;
    // Cursor position in points; CursorY is the y of its lower end.
    int CursorX = FirstColumnX;
    int CursorY = stringLineY(6);
    int SavedCursorY = 0;
    int16_t CursorOn = 0; // -1 while the cursor line is drawn, else 0
    int16_t NoteValue = 7;
    // The note-value button the toolbar shows pressed (ShowNoteValue).
    int16_t ShownNoteValue = 7;
    // The current measure: its header at MeasFirst, its entries up to MeasLast.
    int16_t MeasFirst = 1;
    int16_t MeasLast = 0;
    int16_t MeasBeats = 4;
    int16_t MeasBeatUnit = 4;
    // In 48ths of a whole note; int, so a crafted time signature cannot overflow.
    int MeasCapacity = 48;
    int MeasFill = 0;
    // x of the closing bar line, from the last redraw.
    int BarX = OpenMeasureEndX;
};

// The counters and editing state of an empty score about to get measure 1
// in 4/4, appending quarter notes (the score itself is left alone).
void resetToMeasure1(Document& doc, EditState& st);
