// A short text form of a score for before/after tables, and the checker of
// the invariants that every editing command keeps.
#pragma once

#include "editor/editstate.h"
#include "editor/measureeditor.h"
#include "score/document.h"
#include "score/notation.h"
#include "score/scorefile.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <string>

// The used entries as text: "|n" for the header of measure n, then one
// word per column: the fret text on the lowest string (where the fixture
// types), "r" for a rest, "_" for a column without text, and "?m" for an
// entry whose number m differs from its measure's.
inline QString scoreText(const Document& doc, int numStrings = 6)
{
    QStringList words;
    int measure = 0;
    for (int i = 1; i <= doc.LastEntry; ++i) {
        const ScoreEntry& e = doc.entry(i);
        if (e.isHeader()) {
            measure = e.Measure;
            words << u'|' + QString::number(e.Measure);
            continue;
        }
        QString w = isRestKind(e.Kind) ? QStringLiteral("r") : e.Frets[numStrings];
        if (w.isEmpty())
            w = QStringLiteral("_");
        if (e.Measure != measure)
            w += u'?' + QString::number(e.Measure);
        words << w;
    }
    return words.join(u' ');
}

// The words of `count` measures of four columns each, numbered from 1,
// then `more`; with LastEntry 5 x count + the words of `more`.
inline QString measuresOfFour(int count, const QString& more = QString())
{
    QString words;
    for (int m = 1; m <= count; ++m)
        words += QStringLiteral("|%1 1 2 3 4 ").arg(m);
    return words + more;
}

// The score as Save writes it and Open reads it back.
inline std::unique_ptr<Document> savedAndReadBack(const Document& doc)
{
    auto back = std::make_unique<Document>();
    back->NumStrings = doc.NumStrings;
    readScoreText(*back, scoreFileText(doc));
    return back;
}

// The first column (no header) without a width, or 0 when every column has one.
inline int firstColumnWithoutWidth(const Document& doc)
{
    for (int i = 1; i <= doc.LastEntry; ++i)
        if (!doc.entry(i).isHeader() && doc.entry(i).Width == 0)
            return i;
    return 0;
}

// What breaks the score's layout and the editor's hold on it, or "" when
// nothing does: a header opens each measure, the measures are numbered
// 1..NumMeasures in order, nothing lies above LastEntry but a pending
// header, and MeasFirst/MeasLast/CurEntry delimit the current measure.
inline std::string invariantViolation(const Document& doc, const EditState& st)
{
    int measure = 0;
    for (int i = 1; i <= doc.LastEntry; ++i) {
        const ScoreEntry& e = doc.entry(i);
        const std::string at = " at " + std::to_string(i);
        if (e.isHeader() && e.Measure != measure + 1)
            return "header numbered " + std::to_string(e.Measure) + at;
        if (!e.isHeader() && e.Measure != measure)
            return "entry of measure " + std::to_string(e.Measure) + " in measure " +
                   std::to_string(measure) + at;
        measure = e.Measure;
    }
    if (measure != doc.NumMeasures)
        return "NumMeasures " + std::to_string(doc.NumMeasures) + ", last measure " +
               std::to_string(measure);
    const ScoreEntry& above = doc.entry(doc.LastEntry + 1);
    if (!(above == ScoreEntry{}) && !(above.isHeader() && above.Measure == measure + 1))
        return "stale entry at LastEntry + 1";
    for (int i = doc.LastEntry + 2; i <= LastScoreIndex; ++i)
        if (!(doc.entry(i) == ScoreEntry{}))
            return "stale entry at " + std::to_string(i);
    const MeasureSpan span = locateMeasure(doc, doc.CurMeasure);
    if (!span.found || span.first != st.MeasFirst)
        return "MeasFirst " + std::to_string(st.MeasFirst) + " is not measure " +
               std::to_string(doc.CurMeasure);
    if (span.last != st.MeasLast)
        return "MeasLast " + std::to_string(st.MeasLast) + ", measure ends at " +
               std::to_string(span.last);
    if (doc.CurEntry <= st.MeasFirst || doc.CurEntry > std::max(span.last, span.first) + 1)
        return "CurEntry " + std::to_string(doc.CurEntry) + " outside the measure";
    return {};
}
