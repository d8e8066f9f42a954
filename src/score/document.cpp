/*
 * Bounds-checked access to the fixed score array: reads outside 0..1500 give a shared empty entry,
 * and writes give nullptr. Block clears and moves clip or refuse their ranges before touching
 * Score, and never reach entry 0, the title entry.
 */
#include "score/document.h"

#include <algorithm>

namespace {
// Every out-of-range entry() call returns this one entry, so a bad index never yields a reference
// past the array.
const ScoreEntry EmptyEntry{};
}

ScoreEntry* Document::slot(int i)
{
    if (i < 0 || i > LastScoreIndex)
        return nullptr;
    return &Score[static_cast<std::size_t>(i)];
}

const ScoreEntry& Document::entry(int i) const
{
    if (i < 0 || i > LastScoreIndex)
        return EmptyEntry;
    return Score[static_cast<std::size_t>(i)];
}

bool Document::mayWrite(int i) const
{
    return i >= 1 && i <= LastScoreIndex && Score[static_cast<std::size_t>(i)].Kind != KindHeader;
}

void Document::clearEntries(int first, int last)
{
    // Clipping means a range of 0..2000 clears 1..1500; a range wholly outside the array returns
    // without a change.
    first = std::max(first, 1);
    last = std::min(last, LastScoreIndex);
    if (first > last)
        return;
    std::fill(Score.begin() + first, Score.begin() + last + 1, ScoreEntry{});
}

bool Document::moveEntries(int first, int last, int by)
{
    if (first > last || by == 0)
        return true;
    if (first < 1 || last > LastScoreIndex || first + by < 1 || last + by > LastScoreIndex)
        return false;
    const auto begin = Score.begin() + first;
    const auto end = Score.begin() + last + 1;
    // Upward from the top end, downward from the bottom end, so that no entry
    // is overwritten before it has moved.
    if (by > 0)
        std::copy_backward(begin, end, end + by);
    else
        std::copy(begin, end, begin + by);
    return true;
}
