// Beam grouping: gives every note of a measure its BeamCode (plain stem,
// flag, beam back to the group's start, second beam, stub, dot) from the
// note values of its beat group. Runs once per entry, in order, during the
// layout pass of the measure redraw.
#pragma once

#include <cstdint>

struct Document;

// The grouping's counters; the redraw resets them before its layout pass.
struct BeamState {
    int BeamCount = 0;    // beamable notes in the current group (0 = no group)
    int BeamPrev = 0;     // index of the last beamable note of the group
    int TripletCount = 0; // triplet elements since the last reset
    int EighthCount = 0;  // simple time only: 8ths since the last reset
};

// Groups entry cur, with measFill the units of the measure before it.
// Writes the BeamCode of cur, of st.BeamPrev, and of cur-1 or cur-2.
void FindBeams(Document& doc, int cur, int measFill, BeamState& st);
// Simple time (BeatUnit 4, beats of 12 units). Writes cur and st.BeamPrev.
void FindBeams4(Document& doc, int cur, int measFill, BeamState& st);
// Compound time (beats of 18 units). Writes cur, st.BeamPrev and cur-2.
void FindBeams8(Document& doc, int cur, int measFill, BeamState& st);
