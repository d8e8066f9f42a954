// Insert Measure: the tail of the score, from the current measure on, is
// parked in memory and in Temp.Sav, and an empty measure opens in its place.
// OK puts the tail back behind the new measure, Cancel in its old place.
#include "editor/measurecommands.h"

#include "editor/editstate.h"
#include "editor/measureeditor.h"
#include "editor/workingfiles.h"
#include "score/document.h"

void MeasureCommands::mnuInsMeas_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    const int first = st_.MeasFirst;
    const int last = doc_.LastEntry;
    // A measure not yet counted has nothing to park.
    if (doc_.CurMeasure > doc_.NumMeasures || first > last || !doc_.entry(first).isHeader())
        return;
    // The new header and its first column.
    if (!doc_.hasRoom(2)) {
        scoreFull();
        return;
    }
    std::vector<ScoreEntry> tail(doc_.Score.begin() + first, doc_.Score.begin() + last + 1);
    // The file is written before anything changes: a failure changes nothing.
    if (const auto failure = writeWorkingFile(TempSavName, tail)) {
        showError(*failure);
        return;
    }
    endTextMode();
    st_.Saved = 0;
    host_.setNavCaptions(QStringLiteral("OK"), QStringLiteral("Cancel"));
    doc_.clearEntries(first, LastScoreIndex);
    doc_.LastEntry = static_cast<int16_t>(first - 1);
    doc_.NumMeasures = static_cast<int16_t>(tail.front().Measure - 1);
    doc_.CurMeasure = static_cast<int16_t>(doc_.NumMeasures + 1);
    doc_.CurEntry = static_cast<int16_t>(first + 1);
    st_.MeasLast = static_cast<int16_t>(first - 1);
    ScoreEntry& header = *doc_.slot(first);
    header.Measure = doc_.CurMeasure;
    header.Kind = KindHeader;
    header.Beats = st_.MeasBeats;
    header.BeatUnit = st_.MeasBeatUnit;
    parkedTail_ = std::move(tail);
    st_.CursorX = FirstColumnX;
    host_.DrawEmptyStaff();
    st_.BarX = OpenMeasureEndX;
    host_.setTimer1Enabled(true);
    host_.focusStaffBox();
    st_.MeasFill = 0;
    st_.EntryMode = EntryInsertPending;
    st_.AppendMode = AppendAtEnd;
    host_.disableRefresh();
}

void MeasureCommands::insertMeasureOk()
{
    if (st_.EntryMode != EntryInsertPending)
        return;
    // Checked before the buttons change: a refused OK stays pending.
    if (!doc_.hasRoom(static_cast<int>(parkedTail_.size()))) {
        scoreFull();
        return;
    }
    host_.enableRefresh();
    host_.setNavCaptions(QStringLiteral("Next"), QStringLiteral("Previous"));
    // The tail moves up one measure exactly when the new header is in use.
    const int shift = doc_.LastEntry >= st_.MeasFirst ? 1 : 0;
    restoreTail(doc_.LastEntry + 1, shift);
    showMeasure(locateMeasure(doc_, doc_.CurMeasure));
    // The focus stays on the button.
    host_.DrawMeasure();
}

void MeasureCommands::insertMeasureCancel()
{
    if (st_.EntryMode != EntryInsertPending)
        return;
    doc_.clearEntries(st_.MeasFirst, LastScoreIndex);
    restoreTail(st_.MeasFirst, 0);
    showMeasure(locateMeasure(doc_, doc_.CurMeasure));
    host_.setNavCaptions(QStringLiteral("Next"), QStringLiteral("Previous"));
    host_.DrawMeasure();
    host_.focusStaffBox();
}

void MeasureCommands::restoreTail(int at, int shift)
{
    st_.EntryMode = EntryNotes;
    st_.AppendMode = AppendBrowsing;
    for (const ScoreEntry& record : parkedTail_) {
        ScoreEntry& e = *doc_.slot(at);
        e = record;
        e.Measure = static_cast<int16_t>(e.Measure + shift);
        doc_.LastEntry = static_cast<int16_t>(at);
        doc_.NumMeasures = e.Measure;
        ++at;
    }
    parkedTail_.clear();
    removeWorkingFile(TempSavName);
    doc_.CurMeasure = doc_.entry(st_.MeasFirst).Measure;
}
