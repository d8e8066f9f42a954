// The measure commands beside the measure editor of EditorFixture, with
// scores typed through the editor or put in place as Open reads them.
#pragma once

#include "editor/measurecommands.h"
#include "editor/workingfiles.h"
#include "editorfixture.h"
#include "support/datafolder.h"
#include "support/scorebuilder.h"
#include "support/scorechecks.h"

#include <algorithm>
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
    // Puts a score in place as Open reads it: "|n" opens the next 4/4
    // measure, every other word is a quarter-note column 24 points wide with
    // the word on the lowest string ("r" a quarter rest, "_" a column without
    // text). The editor is left as it was: show a measure with edit() or
    // browse().
    void load(const QString& words)
    {
        ScoreBuilder b(doc->NumStrings);
        int x = FirstColumnX;
        for (const QString& w : words.split(u' ', Qt::SkipEmptyParts)) {
            if (w.startsWith(u'|')) {
                b.measure();
                x = FirstColumnX;
                continue;
            }
            const bool rest = w == u"r";
            b.note(rest ? KindQuarterRest : KindQuarter,
                   rest || w == u"_" ? FretTexts{} : FretTexts{{6, w}});
            b.last().Width = 4;
            b.last().XPos = static_cast<int16_t>(x);
            x += 24;
        }
        const Document& built = b.doc();
        doc->clearScore();
        std::copy(built.Score.begin() + 1, built.Score.begin() + built.LastEntry + 1,
                  doc->Score.begin() + 1);
        doc->LastEntry = built.LastEntry;
        doc->NumMeasures = built.NumMeasures;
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
    std::vector<QString> messages() const { return dialogs.messageTexts(); }

    DataFolder data;
    MeasureCommands cmd{*doc, st, host, dialogs};
};
