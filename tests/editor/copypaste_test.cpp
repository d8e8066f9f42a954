// Copy and Paste of whole measures through the working files.
#include "commandsfixture.h"
#include "platform/textfile.h"
#include "score/entryrecord.h"
#include "support/testfiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {
// Entries run: headers at 1, 4, 7, 10 and 12, columns between them, LastEntry 14; measure 4 has a
// single column, so a shifted measure shows up in the texts.
const QString FiveMeasures = QStringLiteral("|1 1 2 |2 3 4 |3 5 6 |4 7 |5 8 9");

// Concatenates the written records of entries first to last inclusive, the byte form the copy
// buffer and Temp.Dat are compared against; first greater than last gives an empty array.
QByteArray recordBytes(const Document& doc, int first, int last)
{
    QString text;
    for (int i = first; i <= last; ++i)
        WriteEntryRecord(text, doc.entry(i));
    return text.toLatin1();
}

// The records of a whole score that CommandsFixture::load puts in place.
QByteArray loadedRecords(const QString& words)
{
    // A throwaway fixture, so the records can fill a copy buffer by hand without touching the
    // caller's score.
    CommandsFixture g;
    g.load(words);
    return recordBytes(*g.doc, 1, g.doc->LastEntry);
}

// The process's peak resident memory so far.
long peakMemoryKb()
{
    // Zeroed so a failing call leaves 0; ru_maxrss is a high-water mark in kilobytes on Linux, so
    // only growth between two reads means anything.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The measure number of every used entry, in order.
QString numbers(const Document& doc)
{
    // Only headers are counted, so this gives one number per measure, e.g. "1 2 3 4 5 6 7" after
    // two pastes into five measures.
    QStringList out;
    for (int i = 1; i <= doc.LastEntry; ++i)
        if (doc.entry(i).isHeader())
            out << QString::number(doc.entry(i).Measure);
    return out.join(u' ');
}

// The text form of measures given by the words of their columns, numbered
// from 1 ("" is a measure without columns).
QString numbered(const QStringList& measures)
{
    // For example {"1 2", "", "6"} gives "|1 1 2 |2 |3 6", the same form the fixture's text()
    // returns, so expected scores can be assembled from slices of a list.
    QStringList words;
    for (int m = 0; m < measures.size(); ++m) {
        words << u'|' + QString::number(m + 1);
        if (!measures[m].isEmpty())
            words << measures[m];
    }
    return words.join(u' ');
}
} // namespace

TEST(CopyMeasures, ValidRangesAndWhatTheyWrite)
{
    // first and last are the entry indices whose records the buffer must hold; invalid cases leave
    // them 0 because the buffer must keep "earlier" instead.
    struct Case {
        const char* start;
        const char* end;
        bool valid;
        int first, last; // the indices written
    };
    // Four measures: |1 at 1, |2 at 4, |3 at 7, |4 at 10; LastEntry 11.
    const Case cases[] = {
        {"1", "1", true, 1, 3},   {"2", "3", true, 4, 9},     {"1", "4", true, 1, 11},
        {"2.5", "3", true, 7, 9}, {"4", "4.9", true, 10, 11}, {" 3", "4 ", true, 7, 11},
        {"3", "2", false, 0, 0},  {"0", "2", false, 0, 0},    {"-1", "2", false, 0, 0},
        {"2", "5", false, 0, 0},  {"5", "5", false, 0, 0},    {"x", "2", false, 0, 0},
        {"", "", false, 0, 0},    {"1", "", false, 0, 0},     {"0.5", "1", true, 1, 3},
    };
    // The cases show a fractional start taken up to the next measure (2.5 gives 3, 0.5 gives 1)
    // and a fractional end taken down (4.9 gives 4); surrounding spaces are accepted, while
    // reversed, zero, negative, past-the-end, non-numeric and empty bounds are refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        CommandsFixture f;
        f.load(QStringLiteral("|1 1 2 |2 3 4 |3 5 6 |4 7"));
        f.browse(2);
        // A buffer already in place proves that a refused range leaves the file untouched rather
        // than emptied.
        f.data.write(CopyBuffName, "earlier");
        const auto before = f.doc->Score;
        EXPECT_EQ(f.cmd.copyMeasures(QString::fromLatin1(c.start), QString::fromLatin1(c.end)),
                  c.valid);
        EXPECT_EQ(f.data.bytes(CopyBuffName),
                  c.valid ? recordBytes(*f.doc, c.first, c.last) : QByteArray("earlier"));
        // Even a refused range raises no dialog: the return value is the only signal.
        EXPECT_TRUE(f.dialogs.calls().empty());
        // Copying must never alter the score, whether or not the range was valid.
        EXPECT_TRUE(f.doc->Score == before);
    }
    // A new score has no measure to copy.
    CommandsFixture g;
    // A new score has NumMeasures 0, so even measure 1 is out of range and no buffer file is
    // created.
    EXPECT_FALSE(g.cmd.copyMeasures(QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_FALSE(QFile::exists(g.data.path(CopyBuffName)));
}

TEST(CopyMeasures, TheFirstColumnCompleteMakesMeasureOneCopyable)
{
    CommandsFixture f;
    f.build(QStringLiteral("7"));
    // Typing one column and Enter makes measure 1 exist: header at entry 1, column at entry 2.
    EXPECT_TRUE(f.cmd.copyMeasures(QStringLiteral("1"), QStringLiteral("1")));
    // The byte check that follows pins the exact CRLF-terminated record text, so any change in how
    // records are written shows up here.
    EXPECT_EQ(f.data.bytes(CopyBuffName), recordBytes(*f.doc, 1, 2));
    // The bytes of a header and a column, as the records write them.
    EXPECT_TRUE(f.data.bytes(CopyBuffName)
                    .startsWith("1,999,0\r\n0,4,4,0\r\n0,\"\",\" \",\" \",\"\""
                                "\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\""
                                "\r\n\"\"\r\n1,7,48\r\n"));
}

TEST(PasteMeasures, AtTheEndAndAfterTheCurrentMeasure)
{
    struct Case {
        // curMeasure is the expected CurMeasure, the last pasted measure; tempDat is whether
        // Temp.Dat exists afterwards: the browsing cases and editing measure 1 leave one, editing
        // or appending at the last measure leaves none.
        const char* name;
        std::function<void(CommandsFixture&)> show;
        const char* after;
        int curMeasure;
        int16_t appendMode;
        bool tempDat;
    };
    // Each factory binds a measure number into a step that shows that measure.
    const auto browse = [](int n) { return [n](CommandsFixture& f) { f.browse(n); }; };
    const auto edit = [](int n) { return [n](CommandsFixture& f) { f.edit(n); }; };
    const Case cases[] = {
        {"after measure 4, browsing", browse(4), "|1 1 2 |2 3 4 |3 5 6 |4 7 |5 3 4 |6 5 6 |7 8 9",
         6, AppendBrowsing, true},
        {"after measure 1, editing", edit(1), "|1 1 2 |2 3 4 |3 5 6 |4 3 4 |5 5 6 |6 7 |7 8 9", 3,
         AppendEditing, true},
        {"browsing the last measure", browse(5), "|1 1 2 |2 3 4 |3 5 6 |4 7 |5 8 9 |6 3 4 |7 5 6",
         7, AppendBrowsing, true},
        {"editing the last measure", edit(5), "|1 1 2 |2 3 4 |3 5 6 |4 7 |5 8 9 |6 3 4 |7 5 6", 7,
         AppendEditing, false},
        {"appending to the last measure",
         [](CommandsFixture& f) {
             // Column 2 is measure 5's last column; Right then moves the cursor past it into the
             // append position.
             f.edit(5, 2);
             f.key(KeyCode::Right);
         },
         "|1 1 2 |2 3 4 |3 5 6 |4 7 |5 8 9 |6 3 4 |7 5 6", 7, AppendEditing, false},
        {"an empty measure 6 opened",
         [](CommandsFixture& f) {
             f.edit(5, 2);
             f.key(KeyCode::Right);
             // Next opens an empty measure 6 that is not yet counted; the expected text has seven
             // measures, so the paste takes its place instead of leaving it behind.
             f.ed.cmdNext_Click();
         },
         "|1 1 2 |2 3 4 |3 5 6 |4 7 |5 8 9 |6 3 4 |7 5 6", 7, AppendEditing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandsFixture f;
        f.load(FiveMeasures);
        // Measures 2 and 3 (entries 4 to 9, "3 4" and "5 6") are copied before any case shows its
        // measure, so every case pastes the same two measures.
        ASSERT_TRUE(f.cmd.copyMeasures(QStringLiteral("2"), QStringLiteral("3")));
        c.show(f);
        // Paste must leave the cursor on the same string row.
        const int16_t cursorY = f.st.CursorY;
        // Values other than the defaults, so the checks show that paste keeps NoteValue and clears
        // Saved.
        f.st.NoteValue = 4;
        f.st.Saved = 1;
        f.cmd.mnuPaste_Click();
        EXPECT_EQ(f.text(), c.after);
        EXPECT_EQ(f.doc->NumMeasures, 7);
        EXPECT_EQ(f.doc->CurMeasure, c.curMeasure);
        EXPECT_EQ(f.st.AppendMode, c.appendMode);
        EXPECT_EQ(f.st.Saved, 0);
        // The cursor stands on the last pasted measure's last column.
        EXPECT_EQ(f.doc->CurEntry, f.st.MeasLast);
        EXPECT_EQ(f.st.CursorX, f.at(f.doc->CurEntry).XPos);
        // The last pasted measure is "5 6", and 72 is the x of its second column, 24 points past
        // the first as load places them.
        EXPECT_EQ(f.st.CursorX, 72);
        EXPECT_EQ(f.st.CursorY, cursorY);
        EXPECT_EQ(f.st.NoteValue, 4);
        EXPECT_EQ(f.st.EntryMode, EntryNotes);
        // Temp.Dat's presence distinguishes the cases where a tail of later measures had to be set
        // aside.
        EXPECT_EQ(QFile::exists(f.data.path(TempDatName)), c.tempDat);
        EXPECT_TRUE(f.dialogs.callsOf(ScriptedDialogs::Kind::Message).empty());
        // An empty string means invariantViolation found no broken rule in the score and edit
        // state.
        EXPECT_EQ(f.violation(), "");
    }
}

TEST(PasteMeasures, TheTailIsKeptInTempDat)
{
    CommandsFixture f;
    f.load(FiveMeasures);
    f.browse(1);
    // Measure 5 is "8 9"; pasting it after measure 3 moves measures 4 and 5 (entries 10 to 14).
    f.cmd.copyMeasures(QStringLiteral("5"), QStringLiteral("5"));
    f.browse(3);
    // The tail's records are taken before the paste, because the paste moves those entries.
    const QByteArray tail = recordBytes(*f.doc, 10, 14);
    f.cmd.mnuPaste_Click();
    EXPECT_EQ(f.data.bytes(TempDatName), tail);
    EXPECT_EQ(f.text(), "|1 1 2 |2 3 4 |3 5 6 |4 8 9 |5 7 |6 8 9");
    // Browsing the last measure, the tail is empty.
    f.browse(6);
    f.cmd.mnuPaste_Click();
    EXPECT_EQ(f.data.bytes(TempDatName), QByteArray());
    // Each header was renumbered in turn: seven measures after two single-measure pastes into
    // five.
    EXPECT_EQ(numbers(*f.doc), "1 2 3 4 5 6 7");
}

TEST(PasteMeasures, TwiceAndOnAnEmptyMeasure)
{
    CommandsFixture f;
    // Measure 2 is a header with no columns.
    f.load(QStringLiteral("|1 1 |2 |3 3"));
    f.browse(1);
    f.cmd.copyMeasures(QStringLiteral("1"), QStringLiteral("1"));
    // The paste goes behind the empty measure's header, which keeps its number.
    f.browse(2);
    f.cmd.mnuPaste_Click();
    EXPECT_EQ(f.text(), "|1 1 |2 |3 1 |4 3");
    // The pasted measure becomes current, so the second paste goes after it, not after measure 2.
    EXPECT_EQ(f.doc->CurMeasure, 3);
    EXPECT_EQ(f.violation(), "");
    f.cmd.mnuPaste_Click();
    EXPECT_EQ(f.text(), "|1 1 |2 |3 1 |4 1 |5 3");
    EXPECT_EQ(f.doc->CurMeasure, 4);
    EXPECT_EQ(f.violation(), "");
}

TEST(PasteMeasures, OnANewScore)
{
    CommandsFixture f;
    // The buffer holds measures numbered 4 and 5; the paste renumbers them from 1.
    f.data.write(CopyBuffName, loadedRecords(QStringLiteral("|4 1 2 |5 3")));
    f.cmd.mnuPaste_Click();
    EXPECT_EQ(f.text(), "|1 1 2 |2 3");
    EXPECT_EQ(f.doc->CurMeasure, 2);
    // Entry 4 is measure 2's header: header 1 and two columns come first.
    EXPECT_EQ(f.st.MeasFirst, 4);
    EXPECT_EQ(f.st.AppendMode, AppendEditing);
    EXPECT_EQ(f.violation(), "");
}

TEST(PasteMeasures, ADamagedCopyBufferChangesNothing)
{
    // The records of a one-column measure, built in a throwaway fixture and used to assemble
    // damaged buffers.
    QString header;
    QString column;
    {
        CommandsFixture g;
        g.load(QStringLiteral("|1 1"));
        WriteEntryRecord(header, g.at(1));
        WriteEntryRecord(column, g.at(2));
    }
    struct Case {
        const char* name;
        // reason: an empty string means the text after the prefix comes from the system and is
        // only checked to be non-empty.
        std::optional<QByteArray> bytes; // none: missing
        QString reason;                  // "" for the system's
    };
    const Case cases[] = {
        {"missing", std::nullopt, QString()},
        {"empty", QByteArray(), NotCopiedMeasures},
        {"blank lines only", QByteArray("\r\n\r\n"), NotCopiedMeasures},
        {"truncated", (header + column).toLatin1().chopped(20), NotCopiedMeasures},
        {"no header first", (column + header).toLatin1(), NotCopiedMeasures},
        {"not records", QByteArray("hello\r\n"), NotCopiedMeasures},
    };
    // Each damaged buffer is tried both while appending at the end and while browsing an inner
    // measure.
    for (bool appending : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (appending ? ", appending" : ", browsing"));
            CommandsFixture f;
            f.load(FiveMeasures);
            if (appending) {
                f.edit(5, 2);
                // Right leaves measure 5's last column for the append position.
                f.key(KeyCode::Right);
            } else {
                f.browse(2);
            }
            if (c.bytes)
                f.data.write(CopyBuffName, *c.bytes);
            f.st.Saved = 1;
            const auto before = f.doc->Score;
            const EditState st = f.st;
            const int16_t cur = f.doc->CurEntry;
            f.cmd.mnuPaste_Click();
            ASSERT_EQ(f.messages().size(), 1u);
            const auto call = f.dialogs.callsOf(ScriptedDialogs::Kind::Message).front();
            // Every read failure message starts with the buffer's path and a blank line.
            const QString prefix = "Could not read " + f.data.path(CopyBuffName) + "\n\n";
            EXPECT_TRUE(call.text.startsWith(prefix)) << call.text.toStdString();
            if (c.reason.isEmpty()) {
                EXPECT_GT(call.text.size(), prefix.size());
            } else {
                EXPECT_EQ(call.text, prefix + c.reason);
            }
            EXPECT_EQ(call.icon, MessageIcon::Critical);
            EXPECT_EQ(call.title, "");
            EXPECT_TRUE(f.doc->Score == before);
            EXPECT_EQ(f.st.Saved, 1);
            EXPECT_EQ(f.st.AppendMode, st.AppendMode);
            EXPECT_EQ(f.doc->CurEntry, cur);
            // No Temp.Dat means the buffer was rejected before any tail was saved.
            EXPECT_FALSE(QFile::exists(f.data.path(TempDatName)));
        }
    }
}

TEST(PasteMeasures, NothingPastesPastTheLastEntry)
{
    // 296 measures of four columns: 1480 entries. Four more measures of
    // four fit exactly; one more column does not.
    const QString words = measuresOfFour(296);
    for (bool fits : {true, false}) {
        for (bool atEnd : {true, false}) {
            SCOPED_TRACE(std::string(fits ? "fits" : "too long") + (atEnd ? ", at the end" : ""));
            CommandsFixture f;
            f.load(words);
            f.cmd.copyMeasures(QStringLiteral("1"), QStringLiteral("4"));
            if (!fits)
                f.data.write(CopyBuffName, f.data.bytes(CopyBuffName) + recordBytes(*f.doc, 2, 2));
            // Both the append path and the insert-inside path must enforce the limit.
            if (atEnd)
                f.edit(296);
            else
                f.browse(100);
            f.st.Saved = 1;
            const auto before = f.doc->Score;
            f.cmd.mnuPaste_Click();
            if (fits) {
                EXPECT_EQ(f.doc->LastEntry, 1500);
                EXPECT_EQ(f.doc->NumMeasures, 300);
                EXPECT_TRUE(f.messages().empty());
                EXPECT_EQ(f.violation(), "");
            } else {
                // A refused paste reports the full score once and leaves the score and Saved as
                // they were.
                EXPECT_EQ(f.messages(), std::vector<QString>{"The score is full."});
                EXPECT_TRUE(f.doc->Score == before);
                EXPECT_EQ(f.st.Saved, 1);
            }
        }
    }
}

TEST(PasteMeasures, AFailedTempDatWriteChangesNothing)
{
    CommandsFixture f;
    f.load(FiveMeasures);
    f.browse(1);
    f.cmd.copyMeasures(QStringLiteral("2"), QStringLiteral("2"));
    // A folder where Temp.Dat would go: the save file cannot replace it.
    QDir().mkpath(f.data.path(TempDatName));
    f.browse(3);
    f.st.Saved = 1;
    const auto before = f.doc->Score;
    f.cmd.mnuPaste_Click();
    ASSERT_EQ(f.messages().size(), 1u);
    EXPECT_TRUE(
        f.messages().front().startsWith("Could not write " + f.data.path(TempDatName) + "\n\n"));
    EXPECT_TRUE(f.doc->Score == before);
    EXPECT_EQ(f.st.Saved, 1);
    // Measure 3 stays current because nothing was pasted.
    EXPECT_EQ(f.doc->CurMeasure, 3);
}

TEST(PasteMeasures, OnlyInNoteEntry)
{
    for (int16_t mode :
         {EntryChord, EntryInsertPending, EntryLeftHand, EntryRightHand, EntryBracket}) {
        CommandsFixture f;
        f.load(FiveMeasures);
        f.browse(1);
        f.cmd.copyMeasures(QStringLiteral("2"), QStringLiteral("3"));
        f.browse(4);
        f.st.EntryMode = mode;
        f.st.Saved = 1;
        const auto before = f.doc->Score;
        f.cmd.mnuPaste_Click();
        EXPECT_TRUE(f.doc->Score == before);
        EXPECT_EQ(f.st.Saved, 1);
        EXPECT_EQ(f.st.EntryMode, mode);
        EXPECT_FALSE(QFile::exists(f.data.path(TempDatName)));
    }
}

TEST(CopyMeasures, AFailedWriteSaysSoAndKeepsTheEarlierCopy)
{
    CommandsFixture f;
    f.load(FiveMeasures);
    f.browse(1);
    ASSERT_TRUE(f.cmd.copyMeasures(QStringLiteral("1"), QStringLiteral("1")));
    const QByteArray earlier = f.data.bytes(CopyBuffName);
    {
        DataFolder broken;
        // While broken is alive the copy buffer's path is broken's, so the write fails there and
        // f.data's earlier copy is never touched.
        broken.pointAtFile();
        EXPECT_FALSE(f.cmd.copyMeasures(QStringLiteral("2"), QStringLiteral("3")));
        ASSERT_EQ(f.messages().size(), 1u);
        EXPECT_TRUE(f.messages().front().startsWith("Could not write " + broken.path(CopyBuffName) +
                                                    "\n\n"));
        EXPECT_EQ(f.dialogs.calls().front().icon, MessageIcon::Critical);
    }
    // The failed copy left the earlier one in place, so the paste below still inserts measure 1's
    // "1 2".
    EXPECT_EQ(f.data.bytes(CopyBuffName), earlier);
    f.browse(5);
    f.cmd.mnuPaste_Click();
    EXPECT_EQ(f.text(), "|1 1 2 |2 3 4 |3 5 6 |4 7 |5 8 9 |6 1 2");
}

TEST(CopyMeasures, ACopyOntoWhatIsNoRegularFileLeavesItAndSaysWhy)
{
    // Each kind of non-regular node is placed at the buffer path; copying must refuse it, report
    // why, and leave the node as it was.
    for (const OddNode& node : oddNodes()) {
        SCOPED_TRACE(node.name);
        CommandsFixture f;
        f.load(FiveMeasures);
        f.browse(1);
        const QString path = f.data.path(CopyBuffName);
        ASSERT_TRUE(makeNode(node.kind, path));
        EXPECT_FALSE(f.cmd.copyMeasures(QStringLiteral("1"), QStringLiteral("2")));
        EXPECT_EQ(f.messages(),
                  std::vector<QString>{"Could not write " + path + "\n\n" +
                                       notRegularFileReason(nodeTarget(node.kind, path))});
        EXPECT_TRUE(nodeIsIntact(node.kind, path));
    }
}

TEST(CopyMeasures, ACopyPastTheFileSizeLimitSaysFileTooLargeAndKeepsTheEarlierCopy)
{
    // Exceeding the file size limit would otherwise raise SIGXFSZ and end the test; with the
    // signal ignored the write fails with EFBIG instead.
    ignoreFileSizeLimitSignal();
    CommandsFixture f;
    f.load(FiveMeasures);
    f.browse(1);
    ASSERT_TRUE(f.cmd.copyMeasures(QStringLiteral("1"), QStringLiteral("1")));
    const QByteArray earlier = f.data.bytes(CopyBuffName);
    {
        // One byte over the one-measure copy's size: a five-measure copy cannot fit, and the limit
        // is lifted when limit leaves scope.
        const FileSizeLimit limit(earlier.size() + 1);
        ASSERT_TRUE(limit.set());
        EXPECT_FALSE(f.cmd.copyMeasures(QStringLiteral("1"), QStringLiteral("5")));
    }
    // The message carries the system's text for EFBIG, and the buffer still holds the earlier
    // copy.
    EXPECT_EQ(f.messages(), std::vector<QString>{"Could not write " + f.data.path(CopyBuffName) +
                                                 "\n\n" + systemReason(EFBIG)});
    EXPECT_EQ(f.data.bytes(CopyBuffName), earlier);
}

TEST(PasteMeasures, ACopyBufferThatIsNoRegularFileOrTooLargeIsRefusedUnread)
{
    struct Case {
        std::string name;
        std::function<bool(const QString&)> make;
        std::function<QString(const QString&)> reason;
    };
    std::vector<Case> cases;
    // Here the reason names the path itself, not a link target.
    for (const OddNode& node : oddNodes())
        cases.push_back({node.name,
                         [kind = node.kind](const QString& p) { return makeNode(kind, p); },
                         [](const QString& p) { return notRegularFileReason(p); }});
    // Sparse: fifty megabytes that cost no disk.
    cases.push_back(
        {"50 MB",
         [](const QString& p) {
             QFile file(p);
             // 50 << 20 is 52428800 bytes; resize leaves a sparse file, so the test costs no disk
             // space.
             return file.open(QIODevice::WriteOnly) && file.resize(50 << 20);
         },
         [](const QString&) { return QStringLiteral("The file is larger than 16777216 bytes"); }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandsFixture f;
        f.load(FiveMeasures);
        f.browse(2);
        const QString path = f.data.path(CopyBuffName);
        ASSERT_TRUE(c.make(path));
        f.st.Saved = 1;
        const auto before = f.doc->Score;
        // Peak memory growing less than 8 MB (8 * 1024 KB) during the paste shows the 50 MB file
        // was rejected without being loaded.
        const long peakBefore = peakMemoryKb();
        f.cmd.mnuPaste_Click();
        // Nothing of the file was held in memory.
        EXPECT_LT(peakMemoryKb() - peakBefore, 8 * 1024);
        EXPECT_EQ(f.messages(),
                  std::vector<QString>{"Could not read " + path + "\n\n" + c.reason(path)});
        EXPECT_TRUE(f.doc->Score == before);
        EXPECT_EQ(f.st.Saved, 1);
        EXPECT_FALSE(QFile::exists(f.data.path(TempDatName)));
    }
}

TEST(PasteMeasures, AnEmptyMeasurePastedLastTakesTheCursorOffItsHeader)
{
    struct Case {
        const char* name;
        std::function<void(CommandsFixture&)> show;
        const char* after;
        int16_t appendMode;
    };
    const Case cases[] = {
        {"at the end", [](CommandsFixture& f) { f.edit(3); }, "|1 1 |2 |3 3 |4", AppendAtEnd},
        {"browsing the last measure", [](CommandsFixture& f) { f.browse(3); }, "|1 1 |2 |3 3 |4",
         AppendAtEnd},
        {"after measure 1", [](CommandsFixture& f) { f.browse(1); }, "|1 1 |2 |3 |4 3",
         AppendBrowsing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandsFixture f;
        f.load(QStringLiteral("|1 1 |2 |3 3"));
        // Measure 2 of "|1 1 |2 |3 3" has no columns, so only a header is copied.
        ASSERT_TRUE(f.cmd.copyMeasures(QStringLiteral("2"), QStringLiteral("2")));
        c.show(f);
        f.cmd.mnuPaste_Click();
        EXPECT_EQ(f.text(), c.after);
        EXPECT_EQ(f.violation(), "");
        // The pasted measure has no column, so the cursor stands one entry past its header, at the
        // first column's x.
        EXPECT_EQ(f.doc->CurEntry, f.st.MeasFirst + 1);
        EXPECT_EQ(f.st.CursorX, FirstColumnX);
        EXPECT_EQ(f.st.AppendMode, c.appendMode);
        if (c.appendMode == AppendAtEnd) {
            // Typing fills the pasted measure.
            f.type(QStringLiteral("5\r"));
            EXPECT_EQ(f.text(), QString::fromLatin1(c.after) + " 5");
            EXPECT_EQ(f.violation(), "");
        }
    }
}

TEST(PasteMeasures, ThePastedMeasureShownTakesTheNextKeysWhereverItLands)
{
    // Measure 1 full, 2 without columns, 3 partly full, 4 full.
    const QStringList score = {"1 2 3 4", "", "6", "7 8 9 0"};
    struct Content {
        const char* name;
        int start, end;
        // The copied measures after `5` Enter: the digit replaces the last
        // column's text on the cursor's string, or is the first column of a
        // measure without columns.
        QStringList typed;
    };
    const Content contents[] = {
        {"an empty measure", 2, 2, {"5"}},
        {"a partly full measure", 3, 3, {"5"}},
        {"a full measure", 4, 4, {"7 8 9 5"}},
        {"measures whose last is empty", 1, 2, {"1 2 3 4", "5"}},
        {"measures whose last is full", 3, 4, {"6", "7 8 9 5"}},
    };
    struct Position {
        const char* name;
        std::function<void(CommandsFixture&)> show;
        int after; // the measure the copies follow
    };
    const Position positions[] = {
        {"after measure 1, browsing", [](CommandsFixture& f) { f.browse(1); }, 1},
        {"after measure 3, editing", [](CommandsFixture& f) { f.edit(3); }, 3},
        {"browsing the last measure", [](CommandsFixture& f) { f.browse(4); }, 4},
        {"editing the last measure", [](CommandsFixture& f) { f.edit(4); }, 4},
        {"a new measure opened at the end",
         [](CommandsFixture& f) {
             f.edit(4);
             f.ed.cmdNext_Click();
         },
         4},
    };
    for (const Position& p : positions) {
        for (const Content& c : contents) {
            SCOPED_TRACE(std::string(c.name) + ", " + p.name);
            CommandsFixture f;
            f.load(numbered(score));
            const Document before = *f.doc;
            ASSERT_TRUE(f.cmd.copyMeasures(QString::number(c.start), QString::number(c.end)));
            p.show(f);
            f.cmd.mnuPaste_Click();
            // Example: measures 3 to 4 pasted after measure 1 give copied {"6", "7 8 9 0"} and
            // shown 3; the text is then measures 1, 6, "7 8 9 0", the empty one, 6, "7 8 9 0".
            const QStringList copied = score.mid(c.start - 1, c.end - c.start + 1);
            const int shown = p.after + static_cast<int>(copied.size());
            const QStringList head = score.mid(0, p.after);
            const QStringList tail = score.mid(p.after);
            EXPECT_EQ(f.text(), numbered(head + copied + tail));
            EXPECT_EQ(f.doc->CurMeasure, shown);
            EXPECT_EQ(f.violation(), "");
            // Typing goes into the last pasted measure: in the example, its last column becomes 5,
            // giving "7 8 9 5".
            f.type(QStringLiteral("5\r"));
            EXPECT_EQ(f.text(), numbered(head + c.typed + tail));
            EXPECT_EQ(f.doc->CurMeasure, shown);
            EXPECT_EQ(f.violation(), "");
            // The measures behind are the old ones, entry for entry, renumbered.
            if (tail.isEmpty())
                continue;
            // oldFirst is the first entry of the measure that followed the paste point; moved is
            // how many entries the paste added.
            const int oldFirst = locateMeasure(before, p.after + 1).first;
            const int moved = f.doc->LastEntry - before.LastEntry;
            for (int i = oldFirst; i <= before.LastEntry; ++i) {
                ScoreEntry expected = before.entry(i);
                expected.Measure = static_cast<int16_t>(expected.Measure + copied.size());
                // Each moved entry must match its old self exactly, except that its measure number
                // rises by the number of pasted measures.
                EXPECT_TRUE(f.doc->entry(i + moved) == expected) << "entry " << i;
            }
        }
    }
}

TEST(PasteMeasures, AnEmptyMeasurePastedIntoAFullScoreTakesNoColumn)
{
    CommandsFixture f;
    // 299 measures of one header and four columns plus a three-column measure 300 make 1499
    // entries.
    f.load(measuresOfFour(299, QStringLiteral("|300 1 2 3")));
    // The buffer holds only an empty measure's header.
    f.data.write(CopyBuffName, loadedRecords(QStringLiteral("|1")));
    f.browse(1);
    f.cmd.mnuPaste_Click();
    // The header alone took the last slot, so the score is full, with the pasted measure current.
    ASSERT_EQ(f.doc->LastEntry, LastScoreIndex);
    ASSERT_EQ(f.doc->CurMeasure, 2);
    const auto before = f.doc->Score;
    f.type(QStringLiteral("5\r"));
    // Typing a column into the pasted measure is refused: there is no slot left for it.
    EXPECT_EQ(f.messages(), std::vector<QString>{"The score is full."});
    EXPECT_TRUE(f.doc->Score == before);
    EXPECT_EQ(f.violation(), "");
}
