// The score in playing order: repeats taken, endings chosen by pass, the
// D.S. and D.C. jumps, the Coda and the Fine followed. The order depends on
// the score alone, so one walk serves every string of a build.
#pragma once

#include <vector>

struct Document;

struct WalkResult {
    // Indices of the entries the entry step runs on, in playing order.
    std::vector<int> visits;
    // True when the repeats and jumps never end and the walk was cut short.
    bool cut = false;
};

// Walks the score with a position of its own; the editor's CurEntry is
// neither read nor changed. The walk stops after 16 x LastEntry + 1000
// visits, or as soon as its whole state comes round again, with cut set.
WalkResult walkScore(const Document& doc);
