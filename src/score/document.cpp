#include "score/document.h"

namespace {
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
