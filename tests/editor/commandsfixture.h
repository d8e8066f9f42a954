// The measure commands beside the measure editor of EditorFixture, with
// scores typed through the editor or put in place as Open reads them.
#pragma once

#include "editor/measurecommands.h"
#include "editor/workingfiles.h"
#include "editorfixture.h"
#include "support/datafolder.h"
#include "support/scorechecks.h"

#include <string>

struct CommandsFixture : EditorFixture {
    explicit CommandsFixture(int numStrings = 6) : EditorFixture(numStrings)
    {
        host.onInsertOk = [this] { cmd.insertMeasureOk(); };
        host.onInsertCancel = [this] { cmd.insertMeasureCancel(); };
    }

    // Types a score: words are columns (each completed by Enter), "|" opens
    // the next measure with Next, "r" writes a rest. The cursor stays
    // appending at the end.
    void build(const QString& words)
    {
        for (const QString& w : words.split(u' ', Qt::SkipEmptyParts)) {
            if (w == u"|")
                ed.cmdNext_Click();
            else if (w == u"r")
                ed.mnuRest_Click();
            else
                type(w + u'\r');
        }
    }
    // Puts a score in place as Open reads it: "|n" a 4/4 header, every
    // other word a quarter-note column 24 points wide with the word on the
    // lowest string ("r" a quarter rest, "_" a column without text). The
    // editor is left as it was: show a measure with edit() or browse().
    void load(const QString& words)
    {
        doc->clearScore();
        int i = 0;
        int16_t m = 0;
        int x = FirstColumnX;
        for (const QString& w : words.split(u' ', Qt::SkipEmptyParts)) {
            ScoreEntry& e = *doc->slot(++i);
            e.Beats = 4;
            e.BeatUnit = 4;
            if (w.startsWith(u'|')) {
                m = static_cast<int16_t>(w.mid(1).toInt());
                e.Measure = m;
                e.Kind = KindHeader;
                x = FirstColumnX;
                continue;
            }
            e.Measure = m;
            e.Kind = w == u"r" ? KindQuarterRest : KindQuarter;
            e.Width = 4;
            e.XPos = static_cast<int16_t>(x);
            x += 24;
            if (w != u"r" && w != u"_")
                e.Frets[6] = w;
        }
        doc->LastEntry = static_cast<int16_t>(i);
        doc->NumMeasures = m;
    }
    // Measure n shown while editing (the measure-number box), the cursor on
    // column c (1 = first).
    void edit(int n, int c = 1)
    {
        dialogs.answerInput(QString::number(n));
        ed.lblMeasNum_Click();
        for (int i = 1; i < c; ++i)
            key(KeyCode::Right);
    }
    // Measure n shown while browsing, as after Open, the cursor on column c.
    void browse(int n, int c = 1)
    {
        st.AppendMode = AppendBrowsing;
        doc->CurMeasure = static_cast<int16_t>(n - 1);
        ed.cmdNext_Click();
        for (int i = 1; i < c; ++i)
            key(KeyCode::Right);
    }
    QString text() const { return scoreText(*doc); }
    std::string violation() const { return invariantViolation(*doc, st); }
    std::vector<QString> messages() const
    {
        std::vector<QString> out;
        for (const auto& c : dialogs.callsOf(ScriptedDialogs::Kind::Message))
            out.push_back(c.text);
        return out;
    }

    DataFolder data;
    MeasureCommands cmd{*doc, st, host, dialogs};
};
