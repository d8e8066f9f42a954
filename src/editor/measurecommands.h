// The Edit menu's measure commands: blank columns inserted and columns
// deleted in the current measure, Delete Measure, Insert Measure with its
// OK and Cancel, and whole measures copied and pasted through the working
// files. Like the measure editor, they work on the document and the editing
// state and reach the window through EditorHost.
#pragma once

#include "score/scoreentry.h"

#include <QString>
#include <vector>

class Dialogs;
class EditorHost;
struct Document;
struct EditState;
struct MeasureSpan;

// Why a paste refuses a copy buffer that is no run of copied measures.
inline const QString NotCopiedMeasures = QStringLiteral("The file does not hold copied measures.");

class MeasureCommands {
  public:
    MeasureCommands(Document& doc, EditState& st, EditorHost& host, Dialogs& dialogs);

    // Columns of the current measure.
    void mnuNoteBefore_Click();
    void mnuInsNoteAfter_Click();
    void mnuDelNote_Click();
    void mnuDelMeas_Click();

    // Insert Measure parks the score's tail, from the current measure on, and
    // opens an empty measure in its place; OK (the Next button) puts the tail
    // back behind the new measure, Cancel (Previous) in its old place.
    void mnuInsMeas_Click();
    void insertMeasureOk();
    void insertMeasureCancel();
    // New and Open end a pending insertion: its parked tail is dropped.
    void dropInsertion() { parkedTail_.clear(); }
    const std::vector<ScoreEntry>& parkedTail() const { return parkedTail_; }

    // The copy box's Ok: writes the measures from start to end (the texts'
    // numeric values) to the copy buffer. True when it was written, so that
    // Paste may be enabled; an invalid range writes nothing and says nothing.
    bool copyMeasures(const QString& startText, const QString& endText);
    void mnuPaste_Click();

  private:
    void scoreFull();
    void showError(const QString& message);
    // Ends a chord, fingering or bracket mode: note entry again, the string
    // line the mode started from, the bracket box hidden without its text.
    void endTextMode();
    void insertColumn(bool after);
    // The last column of the current measure when the cursor stands on one of
    // its note, rest or empty columns; 0 when it does not.
    int cursorColumnsEnd() const;
    void resetToEmptyScore();
    void deleteLastMeasure();
    void deleteInnerMeasure(int removedEnd);
    // Makes the measure found the current one, the cursor on its first
    // column (x 48 when it has none).
    void showMeasure(const MeasureSpan& span);
    // After Delete Measure: an empty last measure gets its append slot.
    void appendToEmptyLastMeasure(const MeasureSpan& span);
    // Puts a record at CurEntry + 1 with the running measure number, which a
    // header advances first.
    void placeRenumbered(const ScoreEntry& record, int& running);
    void pasteAtEnd(const std::vector<ScoreEntry>& copies);
    void pasteAfter(int p, const std::vector<ScoreEntry>& copies,
                    const std::vector<ScoreEntry>& tail);
    // Redraws the current measure after a paste, the cursor on CurEntry; an
    // empty measure is shown as Delete Measure shows one.
    void showPastedMeasure();
    // Puts the parked tail back from index at, its numbers raised by shift,
    // and ends the pending insertion.
    void restoreTail(int at, int shift);

    Document& doc_;
    EditState& st_;
    EditorHost& host_;
    Dialogs& dialogs_;
    // The tail parked by a pending Insert Measure; OK and Cancel put back
    // this copy, never the file's.
    std::vector<ScoreEntry> parkedTail_;
};
