#include "editor/measureeditor.h"

#include "editor/editstate.h"
#include "editor/staffboxdraw.h"
#include "platform/dialogs.h"
#include "platform/surface.h"
#include "score/document.h"
#include "score/notation.h"
#include "score/numericvalue.h"

#include <cmath>

namespace {

// Longest fret text typing may build: its column width (length + 1) must
// still fit in 16 bits.
constexpr int MaxFretTextLength = 32766;
// Points between two string lines.
constexpr int StringSpacing = 8;
// The echo prints 6 points above the cursor's lower end.
constexpr int EchoRise = 6;
// Time-signature clicks: left of this x, on a measure without entries.
constexpr double TimeSignatureClickX = 18;
// A click this far right of the last column's start is beyond the columns.
constexpr int LastColumnReach = 18;

bool isFretCharacter(QChar c)
{
    static const QString accepted = QStringLiteral("0123456789-=^<>/()xX");
    return accepted.contains(c);
}

// The duration keys: NoteValue after "+", "." and "*" by NoteValue before
// (index 1..11); 0 leaves the value as it is.
constexpr int16_t plusKey[12] = {0, 2, 4, 4, 7, 7, 7, 2, 2, 7, 7, 7};
constexpr int16_t dotKey[12] = {0, 5, 5, 5, 5, 5, 8, 8, 8, 8, 8, 8};
constexpr int16_t starKey[12] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 0, 0, 0};

// Time-signature click bands in y (both bounds excluded), by string count.
struct TimeSignatureBands {
    int numStrings;
    double upperLow, upperHigh, lowerLow, lowerHigh;
};
constexpr TimeSignatureBands timeSignatureBands[] = {
    {6, 36, 54, 58, 75},
    {5, 34, 49, 51, 65},
    {4, 36, 46, 48, 59},
};

int16_t noteValueIndex(int v)
{
    return static_cast<int16_t>(v >= FirstNoteValue && v <= LastNoteValue ? v : 0);
}

} // namespace

MeasureSpan locateMeasure(const Document& doc, int n)
{
    MeasureSpan span;
    const int end = std::min(doc.LastEntry + 1, LastScoreIndex);
    for (int i = 1; i <= end; ++i) {
        if (doc.entry(i).Measure != n)
            continue;
        int last = i;
        while (last < end && doc.entry(last + 1).Measure == n)
            ++last;
        span.found = true;
        span.first = i;
        span.hasEntries = last > i;
        span.last = span.hasEntries ? last : i - 1;
        break;
    }
    return span;
}

int shownValueOf(int kind)
{
    if (isNoteKind(kind))
        return kind;
    if (isRestKind(kind))
        return noteForRest(kind);
    return 0;
}

MeasureEditor::MeasureEditor(Document& doc, EditState& st, Surface& box, EditorHost& host,
                             Dialogs& dialogs)
    : doc_(doc), st_(st), box_(box), host_(host), dialogs_(dialogs)
{
}

// ---- Small shared steps ----

int MeasureEditor::cursorString() const
{
    return static_cast<int>(std::nearbyint((st_.CursorY - 28) / 8.0));
}

void MeasureEditor::eraseCursor()
{
    ::eraseCursor(box_, st_);
}

void MeasureEditor::showNoteValue(int value)
{
    if (value < FirstNoteValue || value > LastNoteValue)
        return;
    st_.ShownNoteValue = static_cast<int16_t>(value);
    host_.ShowNoteValue(value);
}

void MeasureEditor::showEntryValue(int index)
{
    if (const int v = shownValueOf(doc_.entry(index).Kind))
        showNoteValue(v);
}

void MeasureEditor::scoreFull()
{
    dialogs_.message(ScoreFullMessage, QString(), MessageIcon::None);
}

int MeasureEditor::bottomLineY() const
{
    return stringLineY(doc_.NumStrings);
}

int MeasureEditor::lowestTextLineY(int index, int fallback) const
{
    const ScoreEntry& e = doc_.entry(index);
    int y = fallback;
    for (int k = 1; k <= MaxStrings; ++k)
        if (!e.Frets[static_cast<size_t>(k)].isEmpty())
            y = stringLineY(k);
    return y;
}

int MeasureEditor::columnStartX(const MeasureSpan& span, int index) const
{
    return span.hasEntries ? doc_.entry(index).XPos : FirstColumnX;
}

int MeasureEditor::columnEndX(int index) const
{
    const ScoreEntry& e = doc_.entry(index);
    return e.XPos + CellPoints * e.Width;
}

bool MeasureEditor::measureFull() const
{
    return st_.MeasFill >= st_.MeasCapacity;
}

// ---- Keys ----

void MeasureEditor::StaffBox_KeyPress(int ch)
{
    st_.Saved = 0;
    box_.moveTo(st_.CursorX, st_.CursorY);
    switch (st_.EntryMode) {
    case EntryNotes:
    case EntryInsertPending:
        EnterTabKey(QChar(static_cast<char16_t>(ch)));
        break;
    default:
        // The chord, fingering and bracket texts have routines of their own.
        break;
    }
}

void MeasureEditor::StaffBox_KeyDown(int code)
{
    eraseCursor();
    if (st_.EntryMode == EntryChord)
        return;
    const int s = cursorString();
    const bool onString = s >= 1 && s <= doc_.NumStrings;
    const bool fretMode = st_.EntryMode == EntryNotes || st_.EntryMode == EntryInsertPending;
    switch (code) {
    case KeyCode::Delete:
        if (st_.EntryMode == EntryNotes && onString && doc_.mayWrite(doc_.CurEntry)) {
            st_.Saved = 0;
            doc_.slot(doc_.CurEntry)->Frets[static_cast<size_t>(s)].clear();
            host_.DrawMeasure();
        }
        break;
    case KeyCode::Backspace:
        if (!fretMode || !onString)
            break;
        if (st_.AppendMode == AppendBrowsing) {
            if (!doc_.mayWrite(doc_.CurEntry))
                break;
            st_.Saved = 0;
            ScoreEntry& e = *doc_.slot(doc_.CurEntry);
            e.Frets[static_cast<size_t>(s)].clear();
            st_.CursorX = e.XPos;
            host_.DrawMeasure();
        } else if (st_.AppendMode == AppendAtEnd) {
            backspaceAppending();
        }
        break;
    case KeyCode::Up:
    case KeyCode::Down: {
        st_.CursorY += code == KeyCode::Up ? -StringSpacing : StringSpacing;
        const int x = doc_.entry(doc_.CurEntry).XPos;
        if (x > 0)
            st_.CursorX = x;
        // Up wraps only above string 1, Down only below the lowest string.
        if (code == KeyCode::Up && st_.CursorY < stringLineY(1))
            st_.CursorY = bottomLineY();
        if (code == KeyCode::Down && st_.CursorY > bottomLineY())
            st_.CursorY = stringLineY(1);
        break;
    }
    case KeyCode::Left:
        moveLeft();
        break;
    case KeyCode::Right:
        moveRight();
        break;
    default:
        break;
    }
}

void MeasureEditor::backspaceAppending()
{
    int t = doc_.CurEntry;
    if (doc_.entry(t).Measure == 0) {
        // Nothing typed in the append slot: the column before it goes, and
        // on a measure's first slot there is none.
        if (doc_.CurEntry <= st_.MeasFirst + 1)
            return;
        st_.Saved = 0;
        --doc_.CurEntry;
        --doc_.LastEntry;
        t = doc_.CurEntry;
    }
    if (!doc_.mayWrite(t))
        return;
    *doc_.slot(t) = ScoreEntry{};
    --doc_.CurEntry;
    st_.MeasLast = doc_.CurEntry;
    host_.DrawMeasure();
    doc_.CurEntry = static_cast<int16_t>(st_.MeasLast + 1);
    if (st_.MeasLast > st_.MeasFirst)
        doc_.LastEntry = st_.MeasLast;
    else if (doc_.NumMeasures >= doc_.CurMeasure)
        doc_.LastEntry = st_.MeasFirst;
    else
        doc_.LastEntry = static_cast<int16_t>(st_.MeasFirst - 1);
    if (doc_.CurEntry != st_.MeasFirst + 1) {
        st_.CursorX = columnEndX(doc_.CurEntry - 1);
    } else {
        st_.CursorX = FirstColumnX;
        st_.MeasLast = static_cast<int16_t>(st_.MeasFirst - 1);
    }
}

void MeasureEditor::moveLeft()
{
    if (doc_.CurEntry <= st_.MeasFirst + 1)
        return;
    if (st_.AppendMode == AppendAtEnd)
        st_.AppendMode = AppendEditing;
    --doc_.CurEntry;
    st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
    showEntryValue(doc_.CurEntry);
    st_.CursorY = lowestTextLineY(doc_.CurEntry, st_.CursorY);
}

void MeasureEditor::moveRight()
{
    if (st_.AppendMode == AppendAtEnd)
        return;
    if (st_.AppendMode == AppendBrowsing && doc_.CurEntry + 1 > st_.MeasLast)
        return;
    if (st_.AppendMode == AppendEditing && doc_.CurEntry == doc_.LastEntry) {
        if (!measureFull()) {
            st_.CursorX = columnEndX(doc_.CurEntry);
            ++doc_.CurEntry;
            st_.AppendMode = AppendAtEnd;
        }
        return;
    }
    if (doc_.CurEntry < st_.MeasLast)
        ++doc_.CurEntry;
    showEntryValue(doc_.CurEntry);
    st_.CursorY = lowestTextLineY(doc_.CurEntry, st_.CursorY);
    st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
}

// ---- Fret entry ----

void MeasureEditor::EnterTabKey(QChar key)
{
    const char16_t c = key.unicode();
    if (c == u'+' || c == u'.' || c == u'*') {
        const int16_t* table = c == u'+' ? plusKey : (c == u'.' ? dotKey : starKey);
        if (const int16_t v = table[noteValueIndex(st_.NoteValue)]) {
            st_.NoteValue = v;
            showNoteValue(v);
        }
        return;
    }
    if (isFretCharacter(key)) {
        if (doc_.CurEntry > LastScoreIndex) {
            scoreFull();
            return;
        }
        if (!doc_.mayWrite(doc_.CurEntry))
            return;
        int s = cursorString();
        if (s < 1 || s > doc_.NumStrings)
            s = doc_.NumStrings;
        ScoreEntry& e = *doc_.slot(doc_.CurEntry);
        QString& text = e.Frets[static_cast<size_t>(s)];
        const bool replace = e.XPos == st_.CursorX;
        if (!replace && text.size() >= MaxFretTextLength)
            return;
        e.Kind = st_.NoteValue;
        e.Beats = st_.MeasBeats;
        e.BeatUnit = st_.MeasBeatUnit;
        if (st_.AppendMode == AppendAtEnd) {
            // The column is in use, and its measure counted, from its first character.
            st_.MeasLast = doc_.CurEntry;
            doc_.LastEntry = doc_.CurEntry;
            doc_.NumMeasures = doc_.CurMeasure;
        }
        eraseCursor();
        host_.setTimer1Enabled(false);
        box_.moveTo(st_.CursorX, st_.CursorY - EchoRise);
        box_.print(QString(key));
        if (replace)
            text = QString(key);
        else
            text += key;
        e.Measure = doc_.CurMeasure;
        if (e.XPos == 0)
            e.XPos = clamp16(st_.CursorX);
        st_.CursorX += CellPoints;
        host_.setTimer1Enabled(true);
        return;
    }
    if (c == KeyCode::Enter) {
        if (st_.AppendMode == AppendAtEnd) {
            completeColumn();
        } else {
            st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
            host_.DrawMeasure();
        }
    }
}

void MeasureEditor::completeColumn()
{
    if (!doc_.mayWrite(doc_.CurEntry))
        return;
    ScoreEntry& e = *doc_.slot(doc_.CurEntry);
    int width = staffWidth(st_.NoteValue);
    bool hasText = false;
    for (int k = 1; k <= MaxStrings; ++k) {
        const QString& text = e.Frets[static_cast<size_t>(k)];
        hasText = hasText || !text.isEmpty();
        if (text.size() >= width)
            width = static_cast<int>(text.size()) + 1;
    }
    if (!hasText)
        return;
    e.Measure = doc_.CurMeasure;
    e.Kind = st_.NoteValue;
    e.Width = clamp16(width);
    e.Beats = st_.MeasBeats;
    e.BeatUnit = st_.MeasBeatUnit;
    st_.MeasLast = doc_.CurEntry;
    doc_.NumMeasures = doc_.CurMeasure;
    host_.DrawMeasure();
    doc_.CurEntry = st_.MeasLast;
    doc_.LastEntry = st_.MeasLast;
    // The cursor follows the completed column as the redraw laid it out.
    if (measureFull()) {
        host_.setTimer1Enabled(false);
        st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
        host_.focusNext();
    } else {
        st_.CursorX = columnEndX(doc_.CurEntry);
        ++doc_.CurEntry;
    }
}

// ---- Measure navigation ----

void MeasureEditor::setCurrentMeasure(const MeasureSpan& span)
{
    st_.MeasFirst = static_cast<int16_t>(span.first);
    st_.MeasLast = static_cast<int16_t>(span.last);
}

void MeasureEditor::setUpFirstMeasure()
{
    // A score without measures gets New's measure 1, pending at index 1.
    if (!doc_.entry(1).isHeader()) {
        ScoreEntry& header = *doc_.slot(1);
        header = ScoreEntry{};
        header.Measure = 1;
        header.Kind = KindHeader;
        header.Beats = 4;
        header.BeatUnit = 4;
    }
    const ScoreEntry& header = doc_.entry(1);
    st_.MeasFirst = 1;
    st_.MeasLast = 0;
    st_.MeasFill = 0;
    st_.MeasBeats = header.Beats;
    st_.MeasBeatUnit = header.BeatUnit;
    st_.MeasCapacity = measureCapacity(st_.MeasBeats, st_.MeasBeatUnit);
    st_.BarX = OpenMeasureEndX;
    st_.AppendMode = AppendAtEnd;
    doc_.NumMeasures = 0;
    doc_.CurMeasure = 1;
    doc_.CurEntry = 2;
    doc_.LastEntry = 0;
    st_.CursorX = FirstColumnX;
    st_.CursorY = bottomLineY();
    host_.DrawEmptyStaff();
}

void MeasureEditor::endTextMode()
{
    if (st_.EntryMode == EntryBracket)
        host_.closeBracketBox();
    st_.EntryMode = EntryNotes;
    host_.DrawMeasure();
}

void MeasureEditor::openNewMeasure()
{
    if (!doc_.hasRoom(2)) {
        scoreFull();
        return;
    }
    ++doc_.CurMeasure;
    st_.MeasFirst = static_cast<int16_t>(doc_.LastEntry + 1);
    st_.MeasLast = static_cast<int16_t>(st_.MeasFirst - 1);
    doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
    ScoreEntry& header = *doc_.slot(st_.MeasFirst);
    // A header left pending here before keeps its marks; anything else in
    // the two slots is stale.
    if (!(header.isHeader() && header.Measure == doc_.CurMeasure))
        header = ScoreEntry{};
    header.Measure = doc_.CurMeasure;
    header.Kind = KindHeader;
    header.Beats = st_.MeasBeats;
    header.BeatUnit = st_.MeasBeatUnit;
    *doc_.slot(doc_.CurEntry) = ScoreEntry{};
    st_.BarX = OpenMeasureEndX;
    st_.CursorX = FirstColumnX;
    host_.DrawEmptyStaff();
    host_.setTimer1Enabled(true);
    host_.focusStaffBox();
    st_.MeasFill = 0;
}

void MeasureEditor::cmdNext_Click()
{
    host_.enableRefresh();
    host_.setNavCaptions(QStringLiteral("Next"), QStringLiteral("Previous"));
    if (st_.EntryMode == EntryChord || st_.EntryMode == EntryLeftHand ||
        st_.EntryMode == EntryRightHand || st_.EntryMode == EntryBracket)
        endTextMode();
    if (st_.EntryMode == EntryInsertPending) {
        host_.insertMeasureOk();
        return;
    }
    if (st_.AppendMode == AppendEditing) {
        if (doc_.CurMeasure < doc_.NumMeasures)
            ++doc_.CurMeasure;
        else
            st_.AppendMode = AppendAtEnd;
        const MeasureSpan span = locateMeasure(doc_, doc_.CurMeasure);
        if (span.found)
            setCurrentMeasure(span);
        if (st_.AppendMode == AppendEditing) {
            doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
            st_.CursorX = columnStartX(span, doc_.CurEntry);
            st_.CursorY = lowestTextLineY(doc_.CurEntry, bottomLineY());
            host_.DrawMeasure();
            if (doc_.CurMeasure == doc_.NumMeasures && !measureFull()) {
                st_.AppendMode = AppendAtEnd;
                if (span.hasEntries) {
                    st_.MeasLast = doc_.LastEntry;
                    doc_.CurEntry = static_cast<int16_t>(doc_.LastEntry + 1);
                    st_.CursorX = columnEndX(doc_.LastEntry);
                }
                host_.focusStaffBox();
                return;
            }
        } else {
            doc_.CurEntry = span.hasEntries ? st_.MeasLast : static_cast<int16_t>(st_.MeasFirst + 1);
            if (!span.hasEntries)
                st_.CursorX = FirstColumnX;
        }
        host_.focusStaffBox();
    } else if (st_.AppendMode == AppendBrowsing) {
        if (doc_.NumMeasures == 0) {
            setUpFirstMeasure();
        } else {
            const int16_t previous = doc_.CurMeasure;
            ++doc_.CurMeasure;
            if (doc_.CurMeasure > doc_.NumMeasures)
                doc_.CurMeasure = 1;
            const MeasureSpan span = locateMeasure(doc_, doc_.CurMeasure);
            if (span.found)
                setCurrentMeasure(span);
            else
                doc_.CurMeasure = previous;
            host_.DrawMeasure();
            doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
            st_.CursorX = st_.MeasLast > st_.MeasFirst ? doc_.entry(doc_.CurEntry).XPos : FirstColumnX;
            st_.CursorY = lowestTextLineY(doc_.CurEntry, bottomLineY());
            host_.focusStaffBox();
        }
    }
    if (st_.AppendMode == AppendAtEnd && (doc_.CurEntry > st_.MeasFirst + 1 || measureFull()))
        openNewMeasure();
    if (isNoteKind(doc_.entry(doc_.CurEntry).Kind))
        showNoteValue(doc_.entry(doc_.CurEntry).Kind);
    host_.focusStaffBox();
}

void MeasureEditor::cmdPrevious_Click()
{
    host_.enableRefresh();
    if (st_.EntryMode == EntryChord || st_.EntryMode == EntryBracket)
        endTextMode();
    if (st_.EntryMode == EntryInsertPending) {
        host_.insertMeasureCancel();
        return;
    }
    if (doc_.NumMeasures == 0)
        return;
    const MeasureSpan span =
        locateMeasure(doc_, doc_.CurMeasure < 2 ? doc_.NumMeasures : doc_.CurMeasure - 1);
    if (!span.found)
        return;
    if (st_.AppendMode == AppendAtEnd)
        st_.AppendMode = AppendEditing;
    doc_.CurMeasure = static_cast<int16_t>(doc_.CurMeasure < 2 ? doc_.NumMeasures : doc_.CurMeasure - 1);
    setCurrentMeasure(span);
    st_.CursorY = lowestTextLineY(st_.MeasFirst + 1, bottomLineY());
    host_.DrawMeasure();
    doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
    if (doc_.CurMeasure != doc_.NumMeasures || measureFull()) {
        st_.CursorX = columnStartX(span, doc_.CurEntry);
    } else {
        st_.AppendMode = AppendAtEnd;
        st_.CursorX = FirstColumnX;
        if (span.hasEntries) {
            st_.CursorX = columnEndX(st_.MeasLast);
            doc_.CurEntry = static_cast<int16_t>(st_.MeasLast + 1);
        }
    }
    if (isNoteKind(doc_.entry(doc_.CurEntry).Kind))
        showNoteValue(doc_.entry(doc_.CurEntry).Kind);
    host_.focusStaffBox();
}

void MeasureEditor::lblMeasNum_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    const QString answer = dialogs_.inputText(QStringLiteral("Measure Number"), QString(),
                                              u' ' + QString::number(doc_.CurMeasure));
    const double n = std::nearbyint(numericValue(answer));
    const bool named = n >= 1 && n <= doc_.NumMeasures;
    // A pending measure (or a score without one) stays as it is when the
    // answer names no measure.
    if (!named && doc_.CurMeasure > doc_.NumMeasures)
        return;
    if (st_.AppendMode == AppendAtEnd)
        st_.AppendMode = AppendEditing;
    const int16_t target = named ? static_cast<int16_t>(n) : doc_.CurMeasure;
    const MeasureSpan span = locateMeasure(doc_, target);
    if (span.found) {
        doc_.CurMeasure = target;
        setCurrentMeasure(span);
    }
    doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
    st_.CursorX = st_.MeasLast > st_.MeasFirst ? doc_.entry(doc_.CurEntry).XPos : FirstColumnX;
    host_.focusStaffBox();
    host_.DrawMeasure();
}

void MeasureEditor::mnuAppend_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    // Where the score's end holds no column yet, Append goes to the first
    // slot of that measure and opens nothing.
    const MeasureSpan last = locateMeasure(doc_, doc_.NumMeasures);
    const bool noMeasure = doc_.NumMeasures == 0;
    const bool pendingShown = doc_.CurMeasure > doc_.NumMeasures;
    if (noMeasure || pendingShown || (last.found && !last.hasEntries)) {
        st_.Saved = 0;
        st_.EntryMode = EntryNotes;
        if (noMeasure) {
            setUpFirstMeasure();
        } else if (!pendingShown) {
            doc_.CurMeasure = doc_.NumMeasures;
            setCurrentMeasure(last);
        }
        st_.AppendMode = AppendAtEnd;
        doc_.CurEntry = static_cast<int16_t>(st_.MeasFirst + 1);
        st_.CursorX = FirstColumnX;
        host_.focusStaffBox();
        return;
    }
    const bool opens = doc_.LastEntry > st_.MeasFirst + 1 || measureFull();
    if (opens && !doc_.hasRoom(2)) {
        scoreFull();
        return;
    }
    st_.Saved = 0;
    doc_.CurEntry = doc_.LastEntry;
    doc_.CurMeasure = doc_.NumMeasures;
    host_.setMeasNumCaption(u' ' + QString::number(doc_.NumMeasures + 1));
    st_.AppendMode = AppendAtEnd;
    st_.EntryMode = EntryNotes;
    cmdNext_Click();
}

// ---- Rests ----

bool MeasureEditor::writeRest(int16_t kind)
{
    if (doc_.CurEntry > LastScoreIndex) {
        scoreFull();
        return false;
    }
    if (!doc_.mayWrite(doc_.CurEntry))
        return false;
    st_.Saved = 0;
    ScoreEntry& e = *doc_.slot(doc_.CurEntry);
    e.Measure = doc_.CurMeasure;
    e.Beats = st_.MeasBeats;
    e.BeatUnit = st_.MeasBeatUnit;
    e.BeamCode = 0;
    for (QString& text : e.Frets)
        text.clear();
    e.BarCode.clear();
    e.Kind = kind;
    e.Width = static_cast<int16_t>(staffWidth(kind));
    if (st_.AppendMode == AppendAtEnd) {
        st_.MeasLast = doc_.CurEntry;
        doc_.NumMeasures = doc_.CurMeasure;
        host_.DrawMeasure();
        doc_.LastEntry = doc_.CurEntry;
        if (measureFull()) {
            host_.setTimer1Enabled(false);
            host_.focusNext();
        } else {
            st_.CursorX = columnEndX(doc_.CurEntry);
            ++doc_.CurEntry;
        }
        return true;
    }
    eraseCursor();
    host_.DrawMeasure();
    if (doc_.CurEntry + 1 == doc_.LastEntry && doc_.LastEntry <= st_.MeasLast) {
        st_.CursorX = columnEndX(doc_.CurEntry);
        doc_.CurEntry = doc_.LastEntry;
    } else {
        if (doc_.CurEntry < st_.MeasLast)
            ++doc_.CurEntry;
        st_.CursorY = lowestTextLineY(doc_.CurEntry, st_.CursorY);
        st_.CursorX = doc_.entry(doc_.CurEntry).XPos;
    }
    if (doc_.CurEntry == doc_.LastEntry)
        st_.AppendMode = AppendAtEnd;
    return true;
}

bool MeasureEditor::mnuRest_Click()
{
    return writeRest(restForNote(st_.NoteValue));
}

bool MeasureEditor::mnuHalfRest_Click()
{
    if (!writeRest(KindHalfRest))
        return false;
    if (measureFull())
        host_.focusNext();
    else
        host_.focusStaffBox();
    return true;
}

bool MeasureEditor::mnuWholeRest_Click()
{
    if (!writeRest(KindWholeRest))
        return false;
    if (measureFull())
        host_.focusNext();
    else
        host_.focusStaffBox();
    return true;
}

void MeasureEditor::cmdRest_Click()
{
    mnuRest_Click();
    host_.focusStaffBox();
}

// ---- Mouse and toolbar ----

bool MeasureEditor::measureHasEntries() const
{
    const MeasureSpan span = locateMeasure(doc_, doc_.CurMeasure);
    return span.found && span.first == st_.MeasFirst && span.hasEntries;
}

bool MeasureEditor::timeSignatureClick(double x, double y)
{
    if (x >= TimeSignatureClickX || measureHasEntries())
        return false;
    for (const TimeSignatureBands& b : timeSignatureBands) {
        if (b.numStrings != doc_.NumStrings)
            continue;
        if (y > b.lowerLow && y < b.lowerHigh) {
            const bool compound = st_.MeasBeatUnit == 8;
            st_.MeasBeatUnit = compound ? 4 : 8;
            st_.MeasBeats = compound ? 4 : 3;
        } else if (y > b.upperLow && y < b.upperHigh) {
            if (st_.MeasBeatUnit == 8) {
                st_.MeasBeats = static_cast<int16_t>(st_.MeasBeats + 3 > 12 ? 3 : st_.MeasBeats + 3);
            } else {
                st_.MeasBeats = static_cast<int16_t>(st_.MeasBeats + 1 > 6 ? 2 : st_.MeasBeats + 1);
            }
        }
    }
    if (doc_.entry(st_.MeasFirst).isHeader()) {
        ScoreEntry& header = *doc_.slot(st_.MeasFirst);
        header.Beats = st_.MeasBeats;
        header.BeatUnit = st_.MeasBeatUnit;
    }
    host_.StaffBox_Paint();
    return true;
}

void MeasureEditor::chooseColumn(double x)
{
    const int last = st_.MeasLast;
    if (x > doc_.entry(last).XPos + LastColumnReach) {
        if (last == doc_.LastEntry && !measureFull()) {
            st_.AppendMode = AppendAtEnd;
            st_.CursorX = columnEndX(doc_.LastEntry);
            doc_.CurEntry = static_cast<int16_t>(doc_.LastEntry + 1);
        } else {
            if (st_.AppendMode == AppendAtEnd)
                st_.AppendMode = AppendEditing;
            st_.CursorX = doc_.entry(last).XPos;
            doc_.CurEntry = static_cast<int16_t>(last);
        }
        return;
    }
    const int first = st_.MeasFirst + 1;
    doc_.CurEntry = static_cast<int16_t>(first);
    if (x < doc_.entry(first).XPos) {
        st_.CursorX = FirstColumnX;
    } else {
        st_.CursorX = doc_.entry(first).XPos;
        for (int k = first; k < last; ++k) {
            if (x > doc_.entry(k + 1).XPos) {
                doc_.CurEntry = static_cast<int16_t>(k + 1);
                st_.CursorX = doc_.entry(k + 1).XPos;
            }
        }
    }
    if (doc_.CurEntry < doc_.LastEntry && st_.AppendMode == AppendAtEnd)
        st_.AppendMode = AppendEditing;
}

void MeasureEditor::chooseString(double y)
{
    if (y > bottomLineY()) {
        st_.CursorY = bottomLineY();
        return;
    }
    st_.CursorY = stringLineY(MaxStrings);
    for (int k = 1; k < MaxStrings; ++k) {
        if (y <= stringLineY(k)) {
            st_.CursorY = stringLineY(k);
            break;
        }
    }
}

void MeasureEditor::StaffBox_MouseDown(double x, double y)
{
    if (st_.EntryMode == EntryBracket) {
        const QString text = host_.takeBracketBoxText();
        if (doc_.entry(st_.MeasFirst).isHeader())
            doc_.slot(st_.MeasFirst)->Frets[BracketTextSlot] = text;
        host_.focusStaffBox();
        st_.EntryMode = EntryNotes;
    }
    eraseCursor();
    if (timeSignatureClick(x, y))
        return;
    if (st_.EntryMode != EntryInsertPending)
        st_.EntryMode = EntryNotes;
    if (measureHasEntries()) {
        chooseColumn(x);
        if (const int v = shownValueOf(doc_.entry(doc_.CurEntry).Kind)) {
            st_.NoteValue = static_cast<int16_t>(v);
            showNoteValue(v);
        } else {
            st_.NoteValue = st_.ShownNoteValue;
        }
    } else {
        st_.CursorX = FirstColumnX;
    }
    chooseString(y);
}

void MeasureEditor::Toolbar1_ButtonClick(int index)
{
    if (index < FirstNoteValue || index > LastNoteValue)
        return;
    st_.NoteValue = static_cast<int16_t>(index);
    showNoteValue(index);
    if (doc_.mayWrite(doc_.CurEntry)) {
        ScoreEntry& e = *doc_.slot(doc_.CurEntry);
        int16_t kind = e.Kind;
        if (e.Kind < 12)
            kind = st_.NoteValue;
        else if (isRestKind(e.Kind))
            kind = restForNote(st_.NoteValue);
        // Retyping a stored entry changes the score; choosing a value on the
        // append slot does not.
        if (kind != e.Kind && doc_.CurEntry <= doc_.LastEntry && e.Measure > 0)
            st_.Saved = 0;
        e.Kind = kind;
    }
    host_.DrawMeasure();
}
