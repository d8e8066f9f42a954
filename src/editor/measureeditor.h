// The measure editor: what the keys, the mouse, the note-value toolbar, the
// rest commands and the measure navigation do to the score and the editing
// state. It works on the document and the state alone; the window around the
// staff box is reached through EditorHost, so tests drive it without widgets.
#pragma once

#include "editor/measureview.h"
#include "score/scoreentry.h"

#include <QString>
#include <cstdint>
#include <functional>

class Dialogs;
class Surface;
struct Document;
struct EditState;

// Key codes of the staff box's key-down event, and the characters of its
// key-press event that are not printable.
namespace KeyCode {
inline constexpr int Backspace = 8;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
} // namespace KeyCode

// What the measure editor needs from the window around the staff box: what
// the measure redraw needs, and the window's own controls.
class EditorHost : public MeasureView {
  public:
    // The one redraw of the current measure.
    virtual void DrawMeasure() = 0;
    virtual void StaffBox_Paint() = 0;
    // Presses exactly the toolbar button of the value (1..11).
    virtual void ShowNoteValue(int value) = 0;
    virtual void setTimer1Enabled(bool on) = 0;
    // Focus moves; each does nothing while the Large View hides its target.
    // The staff box's runs its got-focus steps (redraw, cursor timer on).
    virtual void focusStaffBox() = 0;
    virtual void focusNext() = 0;
    // Before a text mode starts, so that what is typed reaches it: the staff
    // box takes the focus (with its got-focus steps) unless it has it. False
    // while it cannot take it (the Large View hides it).
    virtual bool focusStaffBoxForTyping() = 0;
    // Next and Previous: "Refresh" enabled; Next also sets the two captions.
    virtual void enableRefresh() = 0;
    // Insert Measure: no page layout while the score's tail is parked.
    virtual void disableRefresh() {}
    virtual void setNavCaptions(const QString& next, const QString& previous) = 0;
    // The repeat-bracket box: opening it with a text and the focus (in the
    // small view); its text, taken when the box stops taking input; and
    // closing it, dropping what was not stored. Taking and closing hide and
    // disable the box, the focus moved to the staff box first if it held it.
    virtual void openBracketBox(const QString& text) = 0;
    virtual QString takeBracketBoxText() = 0;
    virtual void closeBracketBox() = 0;
    // OK and Cancel of a pending inserted measure (the measure commands').
    // OK runs Next's first step itself, once the parked tail fits.
    virtual void insertMeasureOk() {}
    virtual void insertMeasureCancel() {}
};

// Where a measure stands in the score.
struct MeasureSpan {
    bool found = false;
    int first = 0; // its header
    int last = 0;  // its last entry; first - 1 when it has none
    bool hasEntries = false;
};
// Finds the first run of entries that carry measure n, from index 1 to
// LastEntry + 1 and never past the score's last index (a header that Next
// has opened may stand at LastEntry + 1, not yet counted in LastEntry).
MeasureSpan locateMeasure(const Document& doc, int n);

// The note value an entry shows on the toolbar: a note's Kind, a rest's
// note value; 0 for an entry without a value.
int shownValueOf(int kind);

// Ends a chord, fingering or bracket mode: the cursor back on the string line
// the mode started from, or the bracket box closed with its text dropped;
// EntryMode 1. eraseCursor, when given, runs first. False in any other mode,
// which is left alone.
bool leaveTextMode(EditState& st, EditorHost& host, const std::function<void()>& eraseCursor = {});

class MeasureEditor {
  public:
    MeasureEditor(Document& doc, EditState& st, Surface& box, EditorHost& host, Dialogs& dialogs);

    // The staff box's keyboard: key-down for every key, key-press for each
    // typed character (Enter 13, Backspace 8, Escape 27).
    void StaffBox_KeyDown(int code);
    void StaffBox_KeyPress(int ch);
    // Fret entry: one typed character in note entry.
    void EnterTabKey(QChar key);

    // Measure navigation.
    void cmdNext_Click();
    void cmdPrevious_Click();
    void lblMeasNum_Click();
    void mnuAppend_Click();

    // Rests. Each returns whether the rest was written.
    bool mnuRest_Click();
    bool mnuHalfRest_Click();
    bool mnuWholeRest_Click();
    void cmdRest_Click();

    // The mouse (x, y in points) and the note-value toolbar (1..11).
    void StaffBox_MouseDown(double x, double y);
    void Toolbar1_ButtonClick(int index);

    // Text entry modes: the commands, and the routines StaffBox_KeyPress
    // passes each character to in EntryMode 2, 4, 5 and 6.
    void mnuChord_Click();
    void mnuLHEdit_Click();
    void mnuRHEdit_Click();
    void EnterChordKey(QChar key);
    void EnterLeftHandKey(QChar key);
    void EnterRightHandKey(QChar key);
    void EnterBracketKey(QChar key);
    // The bracket box's keys: Enter (13) stores its text as the label.
    void txtRptBracket_KeyDown(int code);
    // Ends a text mode (EntryMode 2, 4, 5 or 6; others are left as they
    // are) without a redraw: the cursor erased, CursorY back on the saved
    // string line for 2, 4 and 5, the bracket box closed with its text
    // dropped for 6, EntryMode 1.
    void endAnyTextMode();

    // Measure marks on the current measure's header. A bar-line command
    // takes its BarCode ("94", "95", "98", "99"), a road-map command its
    // NavMark ("81" to "89").
    void barLineCommand(const QString& code);
    void roadMapCommand(const QString& code);
    void mnuHardBrk_Click();
    void mnuRemarks_Click();
    void mnuRepeatEnds_Click();

    // The string under the cursor: (CursorY - 28) / 8, rounded half to even.
    int cursorString() const;

  private:
    void eraseCursor();
    void showToolbarValue(int value);
    void showEntryValue(int index);
    void scoreFull();
    int bottomLineY() const;
    // The line of the lowest string with text of an entry, or fallback.
    int lowestTextLineY(int index, int fallback) const;
    // XPos of the current measure's first column, or the first column's x
    // when the measure is empty.
    int firstColumnX() const;
    int columnEndX(int index) const;
    bool measureFull() const;

    void backspaceAppending();
    void moveLeft();
    void moveRight();
    void completeColumn();
    // Before a fret or a rest is written at the cursor: "The score is full."
    // above the last index, an empty measure's first column opened; false
    // when nothing may be written there.
    bool prepareColumn();
    // Before a fret or a rest goes into a measure without columns, outside
    // append mode: an empty column opens at its first slot, the score's tail
    // moved up one place. False when there is no room ("The score is full.").
    bool openFirstColumn();
    void setCurrentMeasure(const MeasureSpan& span);
    void setUpFirstMeasure();
    void openNewMeasure();
    void endTextMode();
    bool writeRest(int16_t kind);
    // Half and whole rests, which end by choosing the focus by the fill.
    bool writeLongRest(int16_t kind);
    bool measureHasEntries() const;
    bool timeSignatureClick(double x, double y);
    void chooseColumn(double x);
    void chooseString(double y);
    // The entry under the cursor when a text may be written there; nullptr
    // (and "The score is full." above the last index) otherwise.
    ScoreEntry* textEntry(bool reportFull);
    // The current measure's header, or nullptr when MeasFirst holds none.
    ScoreEntry* currentHeader();
    // A mark that is set is cleared and the measure redrawn (true); an
    // empty one is left alone (false).
    bool clearMark(QString& mark);
    // The first steps of the chord and fingering commands: the string line
    // to come back to, and a bracket mode ended.
    void startTextMode(int16_t mode);
    void mnuFingering_Click(int16_t mode);
    void enterFingeringKey(QChar key, int rise, OneChar ScoreEntry::*field);
    // Stores the bracket box's text as the label and ends bracket mode.
    void commitBracketBox();

    Document& doc_;
    EditState& st_;
    Surface& box_;
    EditorHost& host_;
    Dialogs& dialogs_;
};
