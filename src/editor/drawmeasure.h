// The one redraw of the staff box: lays out the current measure (widths,
// positions, beam codes, fill, closing bar x) and draws it.
#pragma once

class MeasureView;
class Surface;
struct Document;
struct EditState;
struct ScoreEntry;

// The width the layout gives a column, in cells: the staff width of its
// kind (its own Width for a kind without one), widened to one cell more
// than the longest of its chord and fret texts.
int columnWidth(const ScoreEntry& e);

// Lays out the current measure: writes Width, XPos and BeamCode of its
// entries (and the header's BeamCode 0), and MeasFill and BarX of the state.
// MeasFirst, MeasLast and MeasCapacity must be set.
void layoutMeasure(Document& doc, EditState& st);

// Redraws the current measure (MeasFirst..MeasLast) in the staff box.
// Writes MeasBeats, MeasBeatUnit, MeasCapacity, MeasFill, BarX and the
// layout fields of the measure's entries, normalises the header's BarCode
// and moves a lone "/" fret text to string 3. CurEntry is not changed.
void DrawMeasure(Document& doc, EditState& st, Surface& box, MeasureView& view);
