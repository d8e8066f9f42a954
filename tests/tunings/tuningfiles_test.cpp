/*
 * Tests TuningFiles, which keeps one tuning list per string count in a file named Strings<n>.tun
 * inside a folder and falls back to built-in defaults. Each fixture test gets its own temporary
 * folder, a TuningFiles that collects its messages, an empty table and a names list that starts
 * non-empty. The tests show that missing files are written with the defaults, damaged or oversized
 * files are set aside as .bad and replaced, and blank files load as zero tunings. They also cover
 * the line format, save and reload, and paths that cannot be written or are not regular files.
 */
#include "support/testfiles.h"
#include "tunings/defaulttunings.h"
#include "tunings/tuningfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Fills Notes from index 1 onward, in order, so tuning("x", {1, 2}) sets Notes[1] = 1 and Notes[2]
// = 2 and leaves index 0 and every later note at the TuningEntry default.
TuningEntry tuning(const char* name, std::initializer_list<int16_t> notes)
{
    TuningEntry t;
    t.Name = QString::fromLatin1(name);
    int k = 1;
    for (int16_t v : notes)
        t.Notes[k++] = v;
    return t;
}

// Expected bytes of each defaults file: a quoted name, then the notes, comma-separated, each line
// ending in CRLF. The three files hold 4, 3 and 6 tunings, the 13 the first test counts.
const QByteArray Strings6 = "\"Standard\",64,59,55,50,45,40\r\n"
                            "\"Dropped D\",64,59,55,50,45,38\r\n"
                            "\"Open D\",62,57,54,50,45,38\r\n"
                            "\"G Tuning\",64,59,55,50,43,38\r\n";
const QByteArray Strings5 = "\"G Tuning\",62,59,55,50,67\r\n"
                            "\"C Tuning\",62,59,55,48,67\r\n"
                            "\"D Tuning\",62,57,54,50,66\r\n";
const QByteArray Strings4 = "\"Mandolin\",76,69,62,55\r\n"
                            "\"Bass\",43,38,33,28\r\n"
                            "\"Tenor Banjo\",69,62,55,48\r\n"
                            "\"Plectrum Banjo\",62,59,55,48\r\n"
                            "\"Ukulele\",71,66,62,57\r\n"
                            "\"Baritone Uke\",64,59,55,50\r\n";

class TuningFilesTest : public ::testing::Test {
  protected:
    // Declared before files because members are built in order, and files takes dir.path() when it
    // is constructed.
    QTemporaryDir dir;
    // Gathers every message TuningFiles reports; most tests expect it to stay empty.
    QStringList messages;
    TuningFiles files{dir.path(), [this](const QString& m) { messages << m; }};
    std::vector<TuningEntry> table;
    // Starts with an entry so the tests can see that a load replaces names rather than appending
    // to it.
    QStringList names{QStringLiteral("left over")};
    QString path(int n) const { return files.TuningFilePath(n); }
};
} // namespace

TEST_F(TuningFilesTest, MissingFilesAreWrittenWithTheThirteenDefaults)
{
    const struct {
        int n;
        QByteArray file;
        std::vector<TuningEntry> tunings;
    } cases[] = {
        {6,
         Strings6,
         {tuning("Standard", {64, 59, 55, 50, 45, 40}),
          tuning("Dropped D", {64, 59, 55, 50, 45, 38}), tuning("Open D", {62, 57, 54, 50, 45, 38}),
          tuning("G Tuning", {64, 59, 55, 50, 43, 38})}},
        {5,
         Strings5,
         {tuning("G Tuning", {62, 59, 55, 50, 67}), tuning("C Tuning", {62, 59, 55, 48, 67}),
          tuning("D Tuning", {62, 57, 54, 50, 66})}},
        {4,
         Strings4,
         {tuning("Mandolin", {76, 69, 62, 55}), tuning("Bass", {43, 38, 33, 28}),
          tuning("Tenor Banjo", {69, 62, 55, 48}), tuning("Plectrum Banjo", {62, 59, 55, 48}),
          tuning("Ukulele", {71, 66, 62, 57}), tuning("Baritone Uke", {64, 59, 55, 50})}},
    };
    int total = 0;
    for (const auto& c : cases) {
        // For n = 6 the path is <dir>/Strings6.tun.
        EXPECT_EQ(path(c.n), dir.path() + QStringLiteral("/Strings%1.tun").arg(c.n));
        std::vector<TuningEntry> t;
        // The return value is the number of tunings loaded, here the size of the default list,
        // since the file did not exist.
        EXPECT_EQ(files.LoadTuningList(c.n, t, names), static_cast<int>(c.tunings.size()));
        EXPECT_EQ(fileBytes(path(c.n)), c.file) << c.n;
        EXPECT_EQ(t, c.tunings) << c.n;
        EXPECT_EQ(defaultTuningsFor(c.n), c.tunings);
        ASSERT_EQ(names.size(), static_cast<qsizetype>(c.tunings.size()));
        EXPECT_EQ(names.front(), c.tunings.front().Name);
        total += static_cast<int>(c.tunings.size());
    }
    EXPECT_EQ(total, 13);
    // Nothing existed before, so nothing is set aside.
    EXPECT_FALSE(QFile::exists(path(6) + ".bad"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TuningFilesTest, ReadFirstTuningReadsOnlyTheFirstTuningAndKeepsTheOtherNotes)
{
    // Notes 5 and 6 of entry 0 are set so the test can show that a 4-string read overwrites only
    // the name and Notes[1..4].
    table.resize(3);
    table[0].Notes[5] = 11;
    table[0].Notes[6] = 12;
    table[1] = tuning("kept", {1, 2, 3, 4});
    files.ReadFirstTuning(4, table); // missing: the defaults are written first
    EXPECT_EQ(table[0], tuning("Mandolin", {76, 69, 62, 55, 11, 12}));
    EXPECT_EQ(table[1], tuning("kept", {1, 2, 3, 4}));
    EXPECT_EQ(fileBytes(path(4)), Strings4);

    // One good line, then a damaged one: the first reads, nothing is rewritten.
    const QByteArray oneGood = "\"Mine\",1,2,3,4\r\n\"Cut\",5,";
    // ReadFirstTuning stops after the first tuning, so the cut second line is never parsed and the
    // file is neither set aside nor rewritten.
    ASSERT_TRUE(putFile(path(4), oneGood));
    files.ReadFirstTuning(4, table);
    EXPECT_EQ(table[0], tuning("Mine", {1, 2, 3, 4, 11, 12}));
    EXPECT_EQ(fileBytes(path(4)), oneGood);
}

TEST_F(TuningFilesTest, AnUnreadableFileGoesAsideAndIsReplacedByTheDefaults)
{
    // Each of these makes the whole file unreadable, even when an earlier line is well formed.
    const QByteArray damaged[] = {
        "\"Mine\",1,2,3,4,5,6\r\n\"Cut\",1,2,3", // ends inside its last tuning
        "\"Mine\",1,2,3,4,5,x\r\n",              // a note that is not a number
        "\"Mine\",1,2,3,4,5,5.5\r\n",            // not a whole number
        "\"Mine\",1,2,3,4,5,40000\r\n",          // outside 16 bits
        "\"Mine\",1,2,3,4,5,\"6\"\r\n",          // a quoted note
        "\"Unclosed,1,2,3,4,5,6\r\n",
    };
    for (const QByteArray& bytes : damaged) {
        // An older .bad is there first, to show it is overwritten by the damaged bytes.
        ASSERT_TRUE(putFile(path(6) + ".bad", "older"));
        ASSERT_TRUE(putFile(path(6), bytes));
        // Eight entries, more than the four defaults, so the test can check that the rest are left
        // as they were.
        table.assign(8, tuning("old", {9, 9, 9, 9, 9, 9}));
        EXPECT_EQ(files.LoadTuningList(6, table, names), 4) << bytes.constData();
        EXPECT_EQ(fileBytes(path(6)), Strings6);
        EXPECT_EQ(fileBytes(path(6) + ".bad"), bytes);
        EXPECT_EQ(names, (QStringList{"Standard", "Dropped D", "Open D", "G Tuning"}));
        EXPECT_EQ(table.size(), 8u); // never shrinks
        EXPECT_EQ(table[4], tuning("old", {9, 9, 9, 9, 9, 9}));
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TuningFilesTest, AnEmptyOrBlankFileLoadsAsNoTunings)
{
    // An empty file and a file of blanks and line ends are both valid lists of zero tunings. They
    // are left in place, and the older .bad keeps its bytes.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("  \r\n\r\n \n")}) {
        ASSERT_TRUE(putFile(path(5) + ".bad", "older"));
        ASSERT_TRUE(putFile(path(5), bytes));
        table.assign(2, tuning("old", {1, 2, 3, 4, 5}));
        EXPECT_EQ(files.LoadTuningList(5, table, names), 0);
        EXPECT_TRUE(names.isEmpty());
        EXPECT_EQ(table[0], tuning("old", {1, 2, 3, 4, 5}));
        EXPECT_EQ(fileBytes(path(5)), bytes);

        files.ReadFirstTuning(5, table); // needs a tuning: the defaults are written
        EXPECT_EQ(table[0], tuning("G Tuning", {62, 59, 55, 50, 67}));
        EXPECT_EQ(fileBytes(path(5)), Strings5);
        EXPECT_EQ(fileBytes(path(5) + ".bad"), "older"); // nothing to set aside
    }
}

TEST_F(TuningFilesTest, FieldsFollowTheItemRulesAcrossLines)
{
    // Blanks before fields and around notes, a sign, any line end, a tuning
    // spread over lines, blanks and blank lines after the last tuning.
    ASSERT_TRUE(putFile(
        path(4),
        "  \"A, with comma\", 1 ,+2,-3,4\n\"B\",5\r6\r\n7,8\r\n\"C\",9,10,11,12 \r\n \r\n\n  "));
    ASSERT_EQ(files.LoadTuningList(4, table, names), 3);
    EXPECT_EQ(names, (QStringList{"A, with comma", "B", "C"}));
    EXPECT_EQ(table[0], tuning("A, with comma", {1, 2, -3, 4}));
    EXPECT_EQ(table[1], tuning("B", {5, 6, 7, 8}));
    EXPECT_EQ(table[2], tuning("C", {9, 10, 11, 12}));
    EXPECT_TRUE(fileBytes(path(4)).startsWith("  \"A, with comma\"")); // not rewritten
}

TEST_F(TuningFilesTest, SavedListsReadBackWithAnyCountAndValue)
{
    std::vector<TuningEntry> saved;
    // Sixty entries whose notes include both 16-bit limits, to show that neither the count nor the
    // values are capped on save.
    for (int i = 0; i < 60; ++i)
        saved.push_back(tuning(QString("T%1").arg(i).toLatin1().constData(),
                               {int16_t(i), 200, -5, 32767, -32768, 0}));
    // SaveTuningList writes each double quote in a name as a single quote, so this name reads back
    // changed, as checked below.
    saved[1].Name = QStringLiteral("Says \"hi\", twice");
    // The third argument is how many entries to write: 60, then 1, then 0, which leaves an empty
    // file.
    ASSERT_TRUE(files.SaveTuningList(6, saved, 60).ok());
    EXPECT_TRUE(fileBytes(path(6)).startsWith("\"T0\",0,200,-5,32767,-32768,0\r\n"
                                              "\"Says 'hi', twice\",1,200,-5,32767,-32768,0\r\n"));
    ASSERT_EQ(files.LoadTuningList(6, table, names), 60);
    EXPECT_EQ(table[59], saved[59]);
    EXPECT_EQ(table[1].Name, QStringLiteral("Says 'hi', twice"));

    ASSERT_TRUE(files.SaveTuningList(6, saved, 1).ok());
    EXPECT_EQ(fileBytes(path(6)), "\"T0\",0,200,-5,32767,-32768,0\r\n");
    EXPECT_EQ(files.LoadTuningList(6, table, names), 1);
    ASSERT_TRUE(files.SaveTuningList(6, saved, 0).ok());
    EXPECT_EQ(fileBytes(path(6)), QByteArray());
}

TEST_F(TuningFilesTest, AReadOnlyFileIsReadAndLeftAlone)
{
    // Only the "Standard" line, up to and including its line end.
    ASSERT_TRUE(putFile(path(6), Strings6.left(Strings6.indexOf('\n') + 1)));
    // With the file read-only, both calls still read it, and nothing is rewritten or set aside.
    QFile::setPermissions(path(6), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_EQ(files.LoadTuningList(6, table, names), 1);
    files.ReadFirstTuning(6, table);
    EXPECT_EQ(table[0].Name, QStringLiteral("Standard"));
    EXPECT_EQ(fileBytes(path(6)), Strings6.left(Strings6.indexOf('\n') + 1));
    EXPECT_FALSE(QFile::exists(path(6) + ".bad"));
}

// A plain file is passed as the folder, so nothing can be created under it. The defaults are
// served from memory, one message names the path across repeated calls, and saving fails.
TEST(TuningFiles, DefaultsThatCannotBeWrittenAreUsedInMemoryWithOneMessage)
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(putFile(notAFolder, "x"));
    QStringList messages;
    TuningFiles files(notAFolder, [&](const QString& m) { messages << m; });
    std::vector<TuningEntry> table;
    QStringList names;
    ASSERT_EQ(files.LoadTuningList(5, table, names), 3);
    EXPECT_EQ(names, (QStringList{"G Tuning", "C Tuning", "D Tuning"}));
    EXPECT_EQ(table[2], tuning("D Tuning", {62, 57, 54, 50, 66}));
    files.ReadFirstTuning(5, table);
    // A second load reports no further message.
    EXPECT_EQ(files.LoadTuningList(5, table, names), 3);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(files.TuningFilePath(5)));
    EXPECT_FALSE(files.SaveTuningList(5, table, 3).ok());
}

TEST(TuningFiles, WhatIsNoRegularFileIsLeftAloneAndTheDefaultsServe)
{
    // For each node kind from oddNodes(), a NodeInFolder places that node where Strings4.tun would
    // be.
    for (const OddNode& node : oddNodes()) {
        SCOPED_TRACE(node.name);
        const NodeInFolder odd(node.kind, QStringLiteral("Strings4.tun"));
        ASSERT_TRUE(odd.made);
        QStringList messages;
        TuningFiles files(odd.dir.path(), [&](const QString& m) { messages << m; });
        std::vector<TuningEntry> table;
        QStringList names;
        ASSERT_EQ(files.LoadTuningList(4, table, names), 6);
        EXPECT_EQ(names.value(0), QStringLiteral("Mandolin"));
        // Cleared so that the following read is seen to refill it from the defaults.
        table[0] = TuningEntry{};
        files.ReadFirstTuning(4, table);
        EXPECT_EQ(table[0], tuning("Mandolin", {76, 69, 62, 55}));
        // Saving the list there is refused with the reason.
        EXPECT_EQ(files.SaveTuningList(4, table, 6).error, notRegularFileReason(odd.target));
        // The node is not changed, not moved to .bad, and no message is reported, unlike the
        // unwritable folder above.
        EXPECT_TRUE(odd.intact());
        EXPECT_FALSE(QFile::exists(odd.path + ".bad"));
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(TuningFilesTest, AFileOverAMegabyteGoesAsideUnreadAndTheDefaultsReplaceIt)
{
    // One byte over 1 MiB, 1048577 bytes.
    const qint64 size = 1024 * 1024 + 1;
    {
        QFile f(path(6));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size)); // sparse: no disk
    }
    files.ReadFirstTuning(6, table);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0], tuning("Standard", {64, 59, 55, 50, 45, 40}));
    EXPECT_EQ(fileBytes(path(6)), Strings6);
    // The oversized file is moved aside whole, without being read.
    EXPECT_EQ(QFileInfo(path(6) + ".bad").size(), size);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TuningFilesTest, ThroughALinkTheBadFileIsCopiedAsideAndTheLinkKept)
{
    const QString mine = dir.filePath(QStringLiteral("mine.tun"));
    const QByteArray damaged = "\"Mine\",1,2";
    ASSERT_TRUE(putFile(mine, damaged));
    // path(6) becomes a symbolic link to mine.tun. The damaged bytes are copied to .bad, the
    // defaults are written through the link into mine.tun, and the link itself stays.
    ASSERT_TRUE(QFile::link(mine, path(6)));
    EXPECT_EQ(files.LoadTuningList(6, table, names), 4);
    EXPECT_EQ(nodeType(path(6)), S_IFLNK);
    EXPECT_EQ(fileBytes(mine), Strings6);
    EXPECT_EQ(fileBytes(path(6) + ".bad"), damaged);
}

TEST_F(TuningFilesTest, ABadFileIsNotMovedOntoWhatIsNoRegularFile)
{
    const QByteArray damaged = "\"Mine\",1,2";
    ASSERT_TRUE(putFile(path(6), damaged));
    // With a pipe where .bad would go, the damaged file stays in place, the pipe is untouched and
    // the defaults are still returned.
    ASSERT_TRUE(makeNode(NodeKind::Pipe, path(6) + ".bad"));
    EXPECT_EQ(files.LoadTuningList(6, table, names), 4);
    EXPECT_EQ(names.front(), QStringLiteral("Standard"));
    EXPECT_EQ(fileBytes(path(6)), damaged);
    EXPECT_TRUE(nodeIsIntact(NodeKind::Pipe, path(6) + ".bad"));
}

TEST(TuningTable, ReadsPastTheEndGiveAClearedEntryAndWritesGrowIt)
{
    // A new Document holds one tuning. tuningAt returns a default TuningEntry for any index
    // outside the vector, negative ones included. tuningSlot grows the vector to index + 1, so 70
    // gives 71 entries.
    Document doc;
    ASSERT_EQ(doc.Tunings.size(), 1u);
    EXPECT_EQ(tuningAt(doc.Tunings, 70), TuningEntry{});
    EXPECT_EQ(tuningAt(doc.Tunings, -1), TuningEntry{});
    tuningSlot(doc.Tunings, 70).Name = QStringLiteral("far");
    EXPECT_EQ(doc.Tunings.size(), 71u);
    EXPECT_EQ(tuningAt(doc.Tunings, 70).Name, QStringLiteral("far"));
}

TEST_F(TuningFilesTest, OnlyFourFiveAndSixStringsHaveAFile)
{
    // String counts outside 4 to 6 read and load nothing: the table keeps its entry, names is
    // emptied, and no file is created.
    for (int n : {0, 3, 7}) {
        table.assign(1, tuning("kept", {1}));
        files.ReadFirstTuning(n, table);
        EXPECT_EQ(files.LoadTuningList(n, table, names), 0);
        EXPECT_TRUE(names.isEmpty());
        EXPECT_EQ(table, std::vector<TuningEntry>{tuning("kept", {1})});
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}
