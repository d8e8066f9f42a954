/*
 * Tests the score file format and the Windows-1252 text codec it uses. WriteEntryRecord turns one
 * ScoreEntry into CR LF text lines, and the encoded result is compared byte for byte with
 * reference records. ReadScoreFile loads a whole file into a Document and returns a status,
 * refusing damaged or oversized files. WriteScoreFile saves the score, and when the write fails it
 * reports an error and leaves the previous file in place.
 */
#include "platform/textfile.h"
#include "score/entryrecord.h"
#include "score/notation.h"
#include "score/scorefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

namespace {
// A failed open is reported with the path but still returns an empty array, so later comparisons
// fail instead of the test stopping here.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// An ASSERT in a void helper only returns from the helper, so the caller goes on and reads
// whatever is on disk.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A 4/4 header in measure 1, the same entry new-header.rec holds.
ScoreEntry newHeader()
{
    ScoreEntry h;
    h.Measure = 1;
    h.Kind = KindHeader;
    h.Beats = 4;
    h.BeatUnit = 4;
    return h;
}

ScoreEntry note(int measure, int kind, const QString& fret1)
{
    ScoreEntry e;
    e.Measure = static_cast<int16_t>(measure);
    e.Kind = static_cast<int16_t>(kind);
    e.Beats = 4;
    e.BeatUnit = 4;
    e.Frets[1] = fret1;
    return e;
}

// Uses the same Windows-1252 encoding as a saved file, so the bytes compare directly with the
// reference records.
QByteArray recordBytes(const ScoreEntry& e)
{
    QString text;
    WriteEntryRecord(text, e);
    return encodeWindows1252(text);
}

const QString DataDir = QStringLiteral(STRUMVALE_TEST_DATA);
} // namespace

TEST(EntryRecord, WritesTheTwoReferenceRecordsByteForByte)
{
    // A title entry with its font and tuning slots filled. It must write out as title-entry.rec,
    // and reading that file back must give an equal entry 0.
    ScoreEntry title;
    title.Kind = 20;
    title.Frets[TitleFontSlot] = "Arial";
    title.Frets[TuningIndexSlot] = "0";
    title.Frets[BodyFontSizeSlot] = " 10";
    title.Frets[BodyFontSlot] = "Arial";
    EXPECT_EQ(recordBytes(title), fileBytes(DataDir + "/title-entry.rec"));
    EXPECT_EQ(recordBytes(newHeader()), fileBytes(DataDir + "/new-header.rec"));

    // And they read back as the same entries.
    auto doc = std::make_unique<Document>();
    ASSERT_TRUE(ReadScoreFile(*doc, DataDir + "/title-entry.rec").ok());
    EXPECT_EQ(doc->entry(0), title);
}

TEST(EntryRecord, WritesNegativesAndQuotesEveryText)
{
    ScoreEntry e = note(3, 94, "12");
    e.XPos = -7;
    e.BarCode = BarCodeRepeatEnd;
    e.LeftHand = QStringLiteral("2");
    e.Chord = "Am7";
    QString text;
    WriteEntryRecord(text, e);
    // Numbers are written bare, negatives with a minus sign, and every text field is quoted even
    // when blank. Each line ends in CR LF, and the bar code goes out as the quoted text "99".
    EXPECT_TRUE(
        text.startsWith("3,94,-7\r\n0,4,4,0\r\n0,\"99\",\"2\",\" \",\"Am7\"\r\n\"12\"\r\n"));
}

TEST(ScoreFile, RoundTrips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("song.gui");
    auto doc = std::make_unique<Document>();
    // A double quote inside a text comes back as a single quote, and a CR LF inside a text comes
    // back as two blanks. Commas inside quotes survive.
    doc->titleEntry().Chord = "A \"quoted\" title, with commas";
    doc->titleEntry().Frets[BodyFontSizeSlot] = " 10";
    doc->titleEntry().Frets[CreditLine1Slot] = "line\r\nbreak";
    *doc->slot(1) = newHeader();
    *doc->slot(2) = note(1, 7, " 10");
    *doc->slot(3) = note(0, 7, "hole"); // a hole: dropped on save
    *doc->slot(4) = note(-2, 7, "hole");
    *doc->slot(5) = note(1, 7, "3,5");
    // Entries 3 and 4 have measure 0 and -2, so the five entries save as three and entry 4 of the
    // result is empty.
    doc->LastEntry = 5;

    QString error;
    ASSERT_TRUE(WriteScoreFile(*doc, path, &error)) << error.toStdString();
    auto back = std::make_unique<Document>();
    ASSERT_TRUE(ReadScoreFile(*back, path).ok());
    EXPECT_EQ(back->LastEntry, 3);
    EXPECT_EQ(back->NumMeasures, 1);
    EXPECT_EQ(back->entry(0).Chord, "A 'quoted' title, with commas");
    EXPECT_EQ(back->entry(0).Frets[CreditLine1Slot], "line  break");
    EXPECT_EQ(back->entry(0).Frets[BodyFontSizeSlot], " 10");
    EXPECT_EQ(back->entry(1), newHeader());
    EXPECT_EQ(back->entry(2).Frets[1], " 10");
    EXPECT_EQ(back->entry(3).Frets[1], "3,5");
    EXPECT_EQ(back->entry(4), ScoreEntry{});
}

TEST(ScoreFile, ReadsEmptyAndTitleOnlyFilesAsEmptyScores)
{
    QTemporaryDir dir;
    auto doc = std::make_unique<Document>();
    // Stale content shows that reading replaces the whole score: after an empty file, LastEntry is
    // 0 and entry 9 is cleared.
    doc->slot(9)->Kind = KindDotted8th;
    doc->LastEntry = 9;

    writeBytes(dir.filePath("empty.gui"), "");
    ASSERT_TRUE(ReadScoreFile(*doc, dir.filePath("empty.gui")).ok());
    EXPECT_EQ(doc->LastEntry, 0);
    EXPECT_EQ(doc->NumMeasures, 0);
    EXPECT_EQ(doc->entry(9), ScoreEntry{});

    // Trailing blank lines after the title record are ignored, and a title alone gives a score
    // with no entries.
    writeBytes(dir.filePath("title.gui"), fileBytes(DataDir + "/title-entry.rec") + "\r\n  \r\n");
    ASSERT_TRUE(ReadScoreFile(*doc, dir.filePath("title.gui")).ok());
    EXPECT_EQ(doc->LastEntry, 0);
    EXPECT_EQ(doc->NumMeasures, 0);
    EXPECT_EQ(doc->entry(0).Kind, 20);
}

TEST(ScoreFile, ReadsUpTo1501RecordsAndRefusesMore)
{
    QTemporaryDir dir;
    const QByteArray header = fileBytes(DataDir + "/new-header.rec");
    QByteArray full = fileBytes(DataDir + "/title-entry.rec");
    // A title plus 1500 headers makes 1501 records, which is exactly what fits. One more record is
    // Incompatible and leaves the score loaded before as it was.
    for (int i = 1; i <= 1500; ++i)
        full += header;
    writeBytes(dir.filePath("full.gui"), full);
    auto doc = std::make_unique<Document>();
    ASSERT_TRUE(ReadScoreFile(*doc, dir.filePath("full.gui")).ok());
    EXPECT_EQ(doc->LastEntry, 1500);
    EXPECT_EQ(doc->NumMeasures, 1);

    writeBytes(dir.filePath("over.gui"), full + header);
    EXPECT_EQ(ReadScoreFile(*doc, dir.filePath("over.gui")).status, ReadStatus::Incompatible);
    EXPECT_EQ(doc->LastEntry, 1500);
}

TEST(ScoreFile, RefusesDamagedRecords)
{
    // One complete record: three lines of fields, then six quoted fret lines. Each case appends a
    // damaged copy after it, so the failure lies in the second record.
    const QByteArray good =
        "1,999,0\r\n0,4,4,0\r\n0,\"\",\" \",\" \",\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
        "\"\"\r\n\"\"\r\n\"\"\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", good.left(good.size() - 6)},
        {"open quote", good.left(good.size() - 3)},
        {"letters", QByteArray(good).replace("1,999", "x,999")},
        {"decimal", QByteArray(good).replace("1,999", "1.5,999")},
        {"out of range", QByteArray(good).replace("1,999", "40000,999")},
        {"quoted number", QByteArray(good).replace("1,999", "\"1\",999")},
        {"empty number", QByteArray(good).replace("1,999", ",999")},
        {"stray quote",
         QByteArray(good).replace("\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n",
                                  "\"a\"b\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n") +
             "7"},
    };
    QTemporaryDir dir;
    auto doc = std::make_unique<Document>();
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".gui");
        writeBytes(path, good + c.bytes);
        // Every variant is refused as Incompatible. The damage is one of: missing lines, an
        // unclosed quote, letters, a decimal, a quoted or empty number, a value beyond 16 bits
        // (which is not clamped), or a stray quote.
        EXPECT_EQ(ReadScoreFile(*doc, path).status, ReadStatus::Incompatible) << c.name;
    }
}

TEST(ScoreFile, AcceptsEveryLineEndAndAMissingLastOne)
{
    // The same two records with LF-only line ends, with CR-only line ends, and with the final CR
    // LF cut must all read the same way.
    const QByteArray crlf =
        fileBytes(DataDir + "/title-entry.rec") + fileBytes(DataDir + "/new-header.rec");
    QTemporaryDir dir;
    auto doc = std::make_unique<Document>();
    for (const QByteArray& bytes :
         {QByteArray(crlf).replace("\r\n", "\n"), QByteArray(crlf).replace("\r\n", "\r"),
          crlf.left(crlf.size() - 2)}) {
        writeBytes(dir.filePath("eol.gui"), bytes);
        ASSERT_TRUE(ReadScoreFile(*doc, dir.filePath("eol.gui")).ok());
        EXPECT_EQ(doc->LastEntry, 1);
        EXPECT_EQ(doc->entry(1), newHeader());
        EXPECT_EQ(doc->entry(0).Frets[BodyFontSizeSlot], " 10");
    }
}

TEST(ScoreFile, ReportsAMissingFileAndLeavesTheScore)
{
    QTemporaryDir dir;
    auto doc = std::make_unique<Document>();
    doc->slot(3)->Kind = KindQuarter;
    doc->LastEntry = 3;
    // A missing file gives CannotOpen with an error text and leaves the score untouched.
    const ScoreFileResult r = ReadScoreFile(*doc, dir.filePath("missing.gui"));
    EXPECT_EQ(r.status, ReadStatus::CannotOpen);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(doc->LastEntry, 3);
    EXPECT_EQ(doc->entry(3).Kind, KindQuarter);
}

TEST(ScoreFile, AFailedWriteReportsAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    auto doc = std::make_unique<Document>();
    QString error;
    EXPECT_FALSE(WriteScoreFile(*doc, dir.filePath("no/such/folder/song.gui"), &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder that refuses new files: the save file cannot be made beside the
    // old one, so the old one stays. (Root may write anyway; then there is
    // nothing to check.)
    const QString path = dir.filePath("song.gui");
    writeBytes(path, "previous");
    // Read and execute only: the folder refuses new files. Permissions are restored before any
    // assertion, so QTemporaryDir can still remove the folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    error.clear();
    const bool ok = WriteScoreFile(*doc, path, &error);
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!ok) {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fileBytes(path), "previous");
    }
}

TEST(ScoreFile, AWriteThatFailsHalfwayKeepsThePreviousFile)
{
    // A file-size limit below the score's size makes the write itself fail,
    // also for a user whom no folder permission stops.
    QTemporaryDir dir;
    const QString path = dir.filePath("song.gui");
    writeBytes(path, "previous");
    auto doc = std::make_unique<Document>();
    doc->titleEntry().Chord = "A title longer than the limit";

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // 16 bytes is less than the title record needs, so the write fails partway through.
    small.rlim_cur = 16;
    // Ignoring SIGXFSZ makes a write past the limit return an error instead of ending the process.
    // The limit and the handler are both restored before any assertion.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool ok = WriteScoreFile(*doc, path, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(path), "previous");
    // Only song.gui remains, so no partly written file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"song.gui"});
}

TEST(TextFile, Windows1252CodecCarriesEveryByte)
{
    QByteArray all;
    // All 256 byte values decode to 256 characters and encode back unchanged. Characters outside
    // the code page encode as "?".
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = decodeWindows1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(encodeWindows1252(text), all);
    // Byte 0x80 decodes to the euro sign and 0xE9 decodes to é.
    EXPECT_EQ(decodeWindows1252("\x80\xe9"), QString::fromUtf8("€é"));
    EXPECT_EQ(encodeWindows1252(QString::fromUtf8("a\u4e2db")), "a?b");
    EXPECT_TRUE(fitsWindows1252(QString::fromUtf8("café €")));
    EXPECT_FALSE(fitsWindows1252(QString::fromUtf8("\u4e2d")));
    // U+007F is the last character taken as it is; U+0080 has no byte.
    EXPECT_TRUE(fitsWindows1252(QString(QChar(0x7F))));
    EXPECT_FALSE(fitsWindows1252(QString(QChar(0x80))));
    EXPECT_EQ(encodeWindows1252(QStringLiteral("a\u0080b")), "a?b");
}
