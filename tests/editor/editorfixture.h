// The measure editor on a fresh Document in New's state, with the real
// measure redraw on the recording surface, a fake window around the staff
// box and scripted dialogs.
#pragma once

#include "editor/measureeditor.h"
#include "editor/staffboxdraw.h"
#include "measurefixture.h"
#include "support/scripteddialogs.h"

#include <functional>
#include <vector>

// Where the fake host last sent the focus: None until focusStaffBox or focusNext sets it.
enum class FocusTarget { None, StaffBox, Next };

// Records each host call in public fields for the tests to check. The three drawing calls run the
// real measure and staff-box drawing on the recording surface, using the fixture's document and
// edit state.
class FakeEditorHost : public EditorHost {
    Document& doc_;
    EditState& st_;
    RecordingSurface& box_;

  public:
    FakeEditorHost(Document& doc, EditState& st, RecordingSurface& box)
        : doc_(doc), st_(st), box_(box), view(box, st, doc)
    {
    }
    void DrawMeasure() override
    {
        // Counted before drawing, so a test can compare redraws before and after a key; Enter on
        // an existing column adds exactly one.
        ++redraws;
        ::DrawMeasure(doc_, st_, box_, view);
    }
    void DrawEmptyStaff() override
    {
        ++emptyStaffs;
        clearStaffBox(box_, st_, doc_.NumStrings, doc_.BodyFontName);
    }
    void StaffBox_Paint() override
    {
        ++paints;
        paintStaffBox(box_, st_, doc_.NumStrings, doc_.BodyFontName);
    }
    void ShowNoteValue(int value) override { shown.push_back(value); }
    void setTimer1Enabled(bool on) override { timer = on; }
    // Sets the focus, redraws the measure and turns the timer on, so newScore's call leaves one
    // redraw counted and the timer true.
    void focusStaffBox() override
    {
        focus = FocusTarget::StaffBox;
        DrawMeasure();
        timer = true;
    }
    void focusNext() override { focus = FocusTarget::Next; }
    // Returns false and leaves the focus alone while staffBoxHidden is set. Otherwise it
    // refocuses, and so redraws, only when the staff box does not already hold the focus.
    bool focusStaffBoxForTyping() override
    {
        if (staffBoxHidden)
            return false;
        if (focus != FocusTarget::StaffBox)
            focusStaffBox();
        return true;
    }
    void enableRefresh() override { refreshEnabled = true; }
    void disableRefresh() override { refreshEnabled = false; }
    void setNavCaptions(const QString& next, const QString& previous) override
    {
        nextCaption = next;
        previousCaption = previous;
    }
    void setMeasNumCaption(const QString& text) override { view.measNum = text; }
    void setLastNoteCaption(const QString& text) override { view.setLastNoteCaption(text); }
    int mainTextWidth(const QString& text) const override { return view.mainTextWidth(text); }
    void openBracketBox(const QString& text) override
    {
        bracketOpen = true;
        bracketText = text;
    }
    // Closes the box but keeps its text, unlike closeBracketBox, which clears it too.
    QString takeBracketBoxText() override
    {
        bracketOpen = false;
        return bracketText;
    }
    void closeBracketBox() override
    {
        bracketOpen = false;
        bracketText.clear();
    }
    void setLineBreakText(const QString& text) override { view.lineBreak = text; }
    // Counts first, then passes on to onInsertOk only when a test has set it.
    void insertMeasureOk() override
    {
        ++insertOks;
        if (onInsertOk)
            onInsertOk();
    }
    void insertMeasureCancel() override
    {
        ++insertCancels;
        if (onInsertCancel)
            onInsertCancel();
    }

    FakeMeasureView view;
    int redraws = 0;
    int emptyStaffs = 0;
    int paints = 0;
    std::vector<int> shown;
    bool timer = true;
    FocusTarget focus = FocusTarget::None;
    bool staffBoxHidden = false; // as the Large View hides it
    bool refreshEnabled = false;
    QString nextCaption;
    QString previousCaption;
    QString bracketText;
    bool bracketOpen = false;
    int insertOks = 0;
    int insertCancels = 0;
    // Where OK and Cancel go on, as the window passes them on.
    std::function<void()> onInsertOk;
    std::function<void()> onInsertCancel;
};

// Members are built in declaration order, so doc, st and box exist before host and ed take
// references to them; moving host or ed above them would bind those references to unbuilt objects.
struct EditorFixture {
    explicit EditorFixture(int numStrings = 6)
    {
        // Set before newScore, which derives CursorY from the string count.
        doc->NumStrings = static_cast<int16_t>(numStrings);
        box.setFontBold(true);
        newScore();
    }

    // New's state: measure 1 pending at index 1, the cursor on its first slot.
    void newScore()
    {
        // The header goes into slot 1 while LastEntry and NumMeasures stay 0: the measure is
        // counted only once its first column, at CurEntry 2, is typed. Saved starts at 1 so tests
        // can see typing clear it.
        doc->clearScore();
        st = EditState{};
        st.Saved = 1;
        st.CursorY = stringLineY(doc->NumStrings);
        doc->CurMeasure = 1;
        doc->NumMeasures = 0;
        doc->CurEntry = 2;
        doc->LastEntry = 0;
        ScoreEntry& h = *doc->slot(1);
        h.Measure = 1;
        h.Kind = KindHeader;
        h.Beats = 4;
        h.BeatUnit = 4;
        // Focusing the staff box also draws the empty measure.
        host.focusStaffBox();
    }

    // Types each character; "\r" is Enter, "\b" Backspace (key-down, then
    // key-press, as the keyboard sends it).
    void type(const QString& keys)
    {
        for (QChar c : keys) {
            // Only Backspace gets a key code on key-down; every other character, Enter included,
            // sends 0 there and arrives through key-press alone.
            ed.StaffBox_KeyDown(c == u'\b' ? KeyCode::Backspace : 0);
            ed.StaffBox_KeyPress(c.unicode());
        }
    }
    // Key-down only, for navigation keys such as Left that have no character.
    void key(int code) { ed.StaffBox_KeyDown(code); }

    // Types one column per text on the cursor's string, each completed by Enter.
    void columns(std::initializer_list<const char*> frets)
    {
        for (const char* f : frets)
            type(QString::fromLatin1(f) + u'\r');
    }

    ScoreEntry& at(int i) { return *doc->slot(i); }

    std::unique_ptr<Document> doc = std::make_unique<Document>();
    EditState st;
    RecordingSurface box;
    FakeEditorHost host{*doc, st, box};
    ScriptedDialogs dialogs;
    MeasureEditor ed{*doc, st, box, host, dialogs};
};
