// The measure commands beside the measure editor of EditorFixture: scores
// typed through the editor, a short text form of a score for before/after
// tables, and the score-invariant checker run after every command.
#pragma once

#include "editor/measurecommands.h"
#include "editor/workingfiles.h"
#include "editorfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

// The data folder in a folder of the test's own, for files a test looks at
// or damages; pointAtFile() makes the data folder a regular file, so that no
// working file can be written or read there.
class DataFolder {
  public:
    DataFolder() : previous_(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", home_.path().toLocal8Bit());
    }
    ~DataFolder() { qputenv("XDG_DATA_HOME", previous_); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    QString path(const QString& name) const { return workingFilePath(name); }
    void pointAtFile()
    {
        const QString org = home_.path() + QStringLiteral("/Brindlecove");
        QDir().mkpath(org);
        QFile file(org + QStringLiteral("/Brindlecove"));
        file.open(QIODevice::WriteOnly);
        file.write("not a folder");
    }
    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

  private:
    QTemporaryDir home_;
    QByteArray previous_;
};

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
