// The measure marks: bar lines, road-map marks, repeat brackets, hard line
// breaks and remarks, all kept in the current measure's header.
#include "editor/measureeditor.h"

#include "editor/editstate.h"
#include "editor/markdrawing.h"
#include "editor/typedtext.h"
#include "platform/dialogs.h"
#include "platform/surface.h"
#include "score/document.h"
#include "score/notation.h"

namespace {
const QString LineBreakCode = QStringLiteral("NL");
const QString LineBreakCaption = QStringLiteral("Line Break");
const QString RemarksPrompt = QStringLiteral("Remarks: ");
} // namespace

ScoreEntry* MeasureEditor::currentHeader()
{
    // Marks are written into a header only, never into the title entry.
    ScoreEntry* header = st_.MeasFirst >= 1 ? doc_.slot(st_.MeasFirst) : nullptr;
    return header && header->isHeader() ? header : nullptr;
}

bool MeasureEditor::clearMark(QString& mark)
{
    if (mark.isEmpty())
        return false;
    mark.clear();
    host_.DrawMeasure();
    return true;
}

void MeasureEditor::barLineCommand(const QString& code)
{
    ScoreEntry* header = currentHeader();
    if (!header)
        return;
    st_.Saved = 0;
    // Any bar code is cleared rather than switched.
    if (clearMark(header->BarCode))
        return;
    header->BarCode = code;
    // The closing line of the last redraw stays where it is.
    drawBarLines(box_, code, st_.BarX, doc_.NumStrings, false);
    box_.setFillStyle(FillStyle::Solid);
}

void MeasureEditor::roadMapCommand(const QString& code)
{
    ScoreEntry* header = currentHeader();
    if (!header)
        return;
    st_.Saved = 0;
    QString& mark = header->Frets[NavMarkSlot];
    if (mark == code && clearMark(mark))
        return;
    const NavMarkInfo* info = navMarkInfo(code);
    if (info && info->glyph) {
        // Drawn over whatever mark is shown, until the next redraw.
        drawRoadMapMark(box_, code, doc_.BodyFontName);
        mark = code;
        return;
    }
    mark = code;
    host_.DrawMeasure();
}

void MeasureEditor::mnuHardBrk_Click()
{
    ScoreEntry* header = currentHeader();
    if (!header)
        return;
    st_.Saved = 0;
    // Clearing redraws, which empties hdbkbox.
    if (clearMark(header->Frets[LineBreakSlot]))
        return;
    header->Frets[LineBreakSlot] = LineBreakCode;
    host_.setLineBreakText(LineBreakCaption);
}

void MeasureEditor::mnuRemarks_Click()
{
    ScoreEntry* header = currentHeader();
    if (!header)
        return;
    st_.Saved = 0;
    QString& remark = header->Frets[RemarkSlot];
    // Cancel keeps the remark; OK with an empty text clears it.
    if (const auto answer = dialogs_.editText(RemarksPrompt, QString(), storableText(remark)))
        remark = storableText(*answer);
    box_.moveTo(FirstColumnX, RemarkY);
    box_.print(remark);
    host_.focusStaffBox();
}

void MeasureEditor::mnuRepeatEnds_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    ScoreEntry* header = currentHeader();
    if (!header)
        return;
    st_.Saved = 0;
    QString& label = header->Frets[BracketTextSlot];
    if (clearMark(label))
        return;
    // A chord or fingering mode puts the cursor back on its string line first.
    endAnyTextMode();
    st_.EntryMode = EntryBracket;
    drawBracketLines(box_, st_.BarX);
    host_.openBracketBox(label);
}
