/*
 * Sets NumMeasures and LastEntry to 0 while CurMeasure and MeasFirst point at 1. The capacity of
 * 48 is 4/4 in 48ths, four beats of 12.
 */
#include "editor/editstate.h"

#include "score/document.h"

namespace {
// The same note-value code as EditState's default NoteValue.
constexpr int16_t QuarterNote = 7;
} // namespace

void resetToMeasure1(Document& doc, EditState& st)
{
    doc.CurMeasure = 1;
    doc.NumMeasures = 0;
    doc.LastEntry = 0;
    st.MeasFirst = 1;
    st.NoteValue = QuarterNote;
    st.MeasBeats = 4;
    st.MeasBeatUnit = 4;
    st.MeasCapacity = 48;
    st.MeasFill = 0;
    st.AppendMode = AppendAtEnd;
    st.EntryMode = EntryNotes;
}
