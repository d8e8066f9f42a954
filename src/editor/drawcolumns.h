// The drawing pass of the measure redraw: each column of the measure in the
// staff box (chord name, fret texts with slides, marks, ties and dots, rhythm
// slash, stem with flag or beams, rests, triplet brackets, fingering).
#pragma once

class Surface;
struct Document;

// Draws entries first .. last of the measure, already laid out. Writes to
// the score only to move a lone "/" fret text to string 3.
void drawColumns(Document& doc, Surface& box, int first, int last, int measBeatUnit);
