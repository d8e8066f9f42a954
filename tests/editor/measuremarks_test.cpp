/*
 * Drives the measure editor's mark commands through EditorFixture and checks three things: what
 * each command writes into the measure header, what it draws on the recording surface, and how
 * many full redraws the host sees. Bar-line, road-map, line-break, remark and bracket commands
 * each run on a fresh fixture. Saved is set to 1 beforehand so the tests can see the command drop
 * it to 0. A shared Command table lets one loop send bar-line and road-map codes through their
 * string commands and the rest through member pointers. The last test runs all fifteen under a
 * pending insertion and with MeasFirst off a header.
 */
#include "editorfixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
// One editor command. When a bar-line code or a road-map mark is set, that code is what runs;
// otherwise the member function in run is called.
struct Command {
    const char* name;
    void (MeasureEditor::*run)();
    const char* barCode; // bar-line commands
    const char* navMark; // road-map commands
};

void runCommand(EditorFixture& f, const Command& c)
{
    // The code fields are tested before run, so table rows with a code may leave run null. Only
    // the two menu commands added in the last test fill run.
    if (c.barCode)
        f.ed.barLineCommand(QString::fromLatin1(c.barCode));
    else if (c.navMark)
        f.ed.roadMapCommand(QString::fromLatin1(c.navMark));
    else
        (f.ed.*c.run)();
}

const Command barCommands[] = {
    {"Repeat Sign", nullptr, "99", nullptr},
    {"Repeat Start", nullptr, "98", nullptr},
    {"Double Bar", nullptr, "94", nullptr},
    {"Begin Double Bar", nullptr, "95", nullptr},
};
const Command roadMapCommands[] = {
    {"Sign", nullptr, nullptr, "87"},         {"Coda", nullptr, nullptr, "84"},
    {"fine", nullptr, nullptr, "83"},         {"D.S.", nullptr, nullptr, "81"},
    {"D.C.", nullptr, nullptr, "82"},         {"D.S. al Fine", nullptr, nullptr, "89"},
    {"D.C. al Fine", nullptr, nullptr, "86"}, {"D.S. al Coda", nullptr, nullptr, "88"},
    {"D.C. al Coda", nullptr, nullptr, "85"},
};

// What a bar-line command draws when it sets its code on a measure that is
// not full (the closing bar at 350).
QStringList barOps(const QString& code, int n)
{
    // The vertical lines run from y 36 down to 8n + 28, so 60, 68 and 76 for four, five and six
    // strings. The two dots sit at y1 and y2, for example 47 and 67 for six strings.
    const QString b = QString::number(8 * n + 28);
    const int y1 = n == 4 ? 43 : 47;
    const int y2 = n == 4 ? 56 : (n == 5 ? 65 : 67);
    const auto line = [&](int x, int w) {
        return QString("line %1,36 %1,%2 w%3").arg(x).arg(b).arg(w);
    };
    const auto dots = [&](int x) {
        return QStringList{QString("circle %1,%2 r2 a1 filled").arg(x).arg(y1),
                           QString("circle %1,%2 r2 a1 filled").arg(x).arg(y2)};
    };
    if (code == "99")
        return QStringList{line(350, 3), line(347, 1)} + dots(343);
    if (code == "94")
        return {line(350, 3), line(347, 1)};
    if (code == "98")
        return QStringList{line(23, 3), line(27, 1)} + dots(32);
    return {line(23, 3), line(27, 1), line(350, 1)};
}
} // namespace

TEST(MeasureMarks, BarLineCommandsSetAndClear)
{
    for (int n : {4, 5, 6}) {
        for (const Command& c : barCommands) {
            // The priors include a single space, which counts as a set code and is cleared like
            // the real ones.
            for (const QString prior : {"", "99", "94", "98", "95", " "}) {
                SCOPED_TRACE(
                    QString("%1 N%2 over '%3'").arg(c.name).arg(n).arg(prior).toStdString());
                EditorFixture f(n);
                f.at(1).BarCode = prior;
                f.st.Saved = 1;
                // Fill style None and a cleared log, so the checks below see only the command's
                // own drawing and that it leaves the fill Solid and the width 1.
                f.box.setFillStyle(FillStyle::None);
                f.box.clearLog();
                const int redraws = f.host.redraws;
                runCommand(f, c);
                EXPECT_EQ(f.st.Saved, 0);
                if (prior.isEmpty()) {
                    EXPECT_EQ(f.at(1).BarCode, c.barCode);
                    // Setting a code draws the bar straight onto the box, with no full redraw.
                    EXPECT_EQ(f.host.redraws, redraws);
                    EXPECT_EQ(f.box.log(), barOps(c.barCode, n));
                    EXPECT_EQ(f.box.drawWidth(), 1);
                    EXPECT_EQ(f.box.fillStyle(), FillStyle::Solid);
                } else {
                    // Any code is cleared, never switched.
                    EXPECT_EQ(f.at(1).BarCode, "");
                    // Clearing instead asks the host for exactly one full redraw.
                    EXPECT_EQ(f.host.redraws, redraws + 1);
                }
            }
        }
    }
}

TEST(MeasureMarks, RepeatSignOnAFullMeasureStandsAtItsClosingBar)
{
    EditorFixture f;
    f.type("0");
    f.ed.Toolbar1_ButtonClick(KindWhole);
    f.type("\r");
    // One whole-note column fills the 4/4 measure, so BarX moves to 48 + 96 = 144. The repeat sign
    // is then drawn there, lines at 144 and 141 and dots at 137, rather than at 350.
    ASSERT_EQ(f.st.BarX, 48 + 96);
    f.box.clearLog();
    f.ed.barLineCommand(BarCodeRepeatEnd);
    EXPECT_THAT(f.box.log(),
                ElementsAre("line 144,36 144,76 w3", "line 141,36 141,76 w1",
                            "circle 137,47 r2 a1 filled", "circle 137,67 r2 a1 filled"));
}

TEST(MeasureMarks, RoadMapCommandsSetReplaceAndClear)
{
    for (const Command& c : roadMapCommands) {
        const QString code = c.navMark;
        // Only the Coda and Sign codes are glyphs drawn directly; the other marks are shown as
        // text through a full redraw.
        const bool glyph = code == "84" || code == "87";
        // Three priors per command: none; the same code, which toggles the mark off; and a
        // different code, which is replaced. The D.S. command gets 84 instead of 81 so that this
        // prior differs from its own code.
        for (const QString& prior : {QString(), code, QString(code == "81" ? "84" : "81")}) {
            SCOPED_TRACE(QString("%1 over '%2'").arg(c.name, prior).toStdString());
            EditorFixture f;
            f.at(1).Frets[NavMarkSlot] = prior;
            f.st.Saved = 1;
            f.box.clearLog();
            const int redraws = f.host.redraws;
            runCommand(f, c);
            EXPECT_EQ(f.st.Saved, 0);
            if (prior == code) {
                EXPECT_EQ(f.at(1).Frets[NavMarkSlot], "");
                EXPECT_EQ(f.host.redraws, redraws + 1);
                continue;
            }
            EXPECT_EQ(f.at(1).Frets[NavMarkSlot], code);
            if (glyph) {
                // Printed straight onto the box, over what is shown.
                EXPECT_EQ(f.host.redraws, redraws);
                EXPECT_THAT(
                    f.box.log(),
                    ElementsAre(QString("text 12,12 Tab 10 b '%1'").arg(code == "84" ? "@" : "$")));
                // Whatever font the glyph goes out in, the box must end with Arial as its font
                // name.
                EXPECT_EQ(f.box.fontName(), "Arial");
            } else {
                EXPECT_EQ(f.host.redraws, redraws + 1);
                // Text marks are checked only by their navMarkInfo text appearing somewhere in the
                // redraw.
                EXPECT_THAT(f.box.texts(), Contains(navMarkInfo(code)->text.toString()));
            }
        }
    }
}

TEST(MeasureMarks, HardLineBreak)
{
    EditorFixture f;
    f.st.Saved = 1;
    f.host.view.lineBreak = "";
    int redraws = f.host.redraws;
    // The command toggles the line-break slot. Setting NL updates the caption with no redraw;
    // clearing blanks the caption and costs one redraw. Both mark the score modified.
    f.ed.mnuHardBrk_Click();
    EXPECT_EQ(f.at(1).Frets[LineBreakSlot], "NL");
    EXPECT_EQ(f.host.view.lineBreak, "Line Break");
    EXPECT_EQ(f.host.redraws, redraws);
    EXPECT_EQ(f.st.Saved, 0);
    f.st.Saved = 1;
    f.ed.mnuHardBrk_Click();
    EXPECT_EQ(f.at(1).Frets[LineBreakSlot], "");
    EXPECT_EQ(f.host.view.lineBreak, "");
    EXPECT_EQ(f.host.redraws, redraws + 1);
    EXPECT_EQ(f.st.Saved, 0);
}

TEST(MeasureMarks, Remarks)
{
    struct Case {
        const char* prior;
        std::function<void(ScriptedDialogs&)> answer;
        const char* stored;
    };
    // A new answer replaces the remark and an empty one clears it. Cancel keeps the prior text,
    // including one that starts with a slash. Quotes and the CR LF ending are stripped from a
    // typed answer.
    const Case cases[] = {
        {"old", [](ScriptedDialogs& d) { d.answerText("Slowly"); }, "Slowly"},
        {"old", [](ScriptedDialogs& d) { d.answerText(""); }, ""},
        {"old", [](ScriptedDialogs& d) { d.answerTextCancel(); }, "old"},
        {"", [](ScriptedDialogs& d) { d.answerText("say \"hi\"\r\n"); }, "say hi"},
        {"/at the end", [](ScriptedDialogs& d) { d.answerTextCancel(); }, "/at the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EditorFixture f;
        f.at(1).Frets[RemarkSlot] = c.prior;
        f.st.Saved = 1;
        c.answer(f.dialogs);
        // Focus starts elsewhere so the test can see the command move it to the staff box.
        f.host.focus = FocusTarget::None;
        f.box.clearLog();
        const int redraws = f.host.redraws;
        f.ed.mnuRemarks_Click();
        const auto calls = f.dialogs.callsOf(ScriptedDialogs::Kind::EditText);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, "Remarks: ");
        EXPECT_EQ(calls[0].title, "");
        EXPECT_EQ(calls[0].proposed, c.prior);
        EXPECT_EQ(f.at(1).Frets[RemarkSlot], c.stored);
        EXPECT_EQ(f.st.Saved, 0);
        // Printed over the box at once, then the focus moves (and redraws).
        ASSERT_FALSE(f.box.log().isEmpty());
        // The stored text, unchanged or empty alike, is the first op drawn, at 48,4.
        EXPECT_EQ(f.box.log().first(), QString("text 48,4 Arial 10 b '%1'").arg(c.stored));
        EXPECT_EQ(f.host.focus, FocusTarget::StaffBox);
        EXPECT_EQ(f.host.redraws, redraws + 1);
    }
}

TEST(MeasureMarks, RepeatBrackets)
{
    // Opens bracket mode: the bracket drawn in the current width and the box
    // open, empty.
    EditorFixture f;
    f.st.Saved = 1;
    f.box.setDrawWidth(2);
    f.box.clearLog();
    f.ed.mnuRepeatEnds_Click();
    EXPECT_EQ(f.st.EntryMode, EntryBracket);
    EXPECT_EQ(f.st.Saved, 0);
    // The bracket is a vertical stroke at x 6 from y 30 up to 6, then a horizontal one across to
    // the closing bar at x 350, both in the width set beforehand.
    EXPECT_THAT(f.box.log(), ElementsAre("line 6,30 6,6 w2", "line 6,6 350,6 w2"));
    EXPECT_TRUE(f.host.bracketOpen);
    EXPECT_EQ(f.host.bracketText, "");

    // On a labelled measure it clears the label and opens nothing.
    EditorFixture g;
    g.at(1).Frets[BracketTextSlot] = "1.";
    const int redraws = g.host.redraws;
    // With a label present the command only clears it and redraws; it does not enter bracket mode.
    g.ed.mnuRepeatEnds_Click();
    EXPECT_EQ(g.at(1).Frets[BracketTextSlot], "");
    EXPECT_EQ(g.host.redraws, redraws + 1);
    EXPECT_EQ(g.st.EntryMode, EntryNotes);
    EXPECT_FALSE(g.host.bracketOpen);

    // While an inserted measure is pending nothing happens at all.
    EditorFixture h;
    // A pending insertion blocks this command entirely, down to leaving Saved at 1.
    h.st.EntryMode = EntryInsertPending;
    h.st.Saved = 1;
    h.at(1).Frets[BracketTextSlot] = "2.";
    h.ed.mnuRepeatEnds_Click();
    EXPECT_EQ(h.at(1).Frets[BracketTextSlot], "2.");
    EXPECT_EQ(h.st.Saved, 1);
    EXPECT_EQ(h.st.EntryMode, EntryInsertPending);

    // From chord mode the cursor goes back to its string line first.
    EditorFixture k;
    // After chord mode, entering bracket mode ends with CursorY at 76.
    k.ed.mnuChord_Click();
    k.ed.mnuRepeatEnds_Click();
    EXPECT_EQ(k.st.EntryMode, EntryBracket);
    EXPECT_EQ(k.st.CursorY, 76);
}

TEST(MeasureMarks, FifteenCommandsActInEveryModeAndNoneWritesOutsideAHeader)
{
    // Four bar-line, nine road-map and two menu commands make the fifteen. The Remarks dialog is
    // answered with r in advance so that it writes too.
    std::vector<Command> all(std::begin(barCommands), std::end(barCommands));
    all.insert(all.end(), std::begin(roadMapCommands), std::end(roadMapCommands));
    all.push_back({"Hard Line Break", &MeasureEditor::mnuHardBrk_Click, nullptr, nullptr});
    all.push_back({"Remarks", &MeasureEditor::mnuRemarks_Click, nullptr, nullptr});
    for (const Command& c : all) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.st.EntryMode = EntryInsertPending;
        f.dialogs.answerText("r");
        const ScoreEntry before = f.at(1);
        runCommand(f, c);
        // Unlike mnuRepeatEnds, each of these still changes the header while an insertion is
        // pending.
        EXPECT_FALSE(f.at(1) == before);
        EXPECT_EQ(f.st.Saved, 0);

        // MeasFirst on an entry that is not a header: nothing is written.
        EditorFixture g;
        g.columns({"3"});
        // Entry 2 is the typed column, not a header, so nothing may be written and Saved stays 1.
        // MeasFirst 0 then points at the title entry, which is also left untouched.
        g.st.MeasFirst = 2;
        g.st.Saved = 1;
        g.dialogs.answerText("r");
        const Document doc = *g.doc;
        runCommand(g, c);
        EXPECT_TRUE(g.doc->Score == doc.Score);
        EXPECT_EQ(g.st.Saved, 1);
        g.st.MeasFirst = 0;
        runCommand(g, c);
        EXPECT_TRUE(g.doc->Score == doc.Score);
    }
    EditorFixture g;
    // mnuRepeatEnds aimed at the title entry opens neither bracket mode nor any dialog.
    g.st.MeasFirst = 0;
    g.ed.mnuRepeatEnds_Click();
    EXPECT_EQ(g.st.EntryMode, EntryNotes);
    EXPECT_FALSE(g.host.bracketOpen);
    EXPECT_THAT(g.dialogs.calls(), IsEmpty());
}
