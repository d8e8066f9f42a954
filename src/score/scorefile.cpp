/*
 * Turns a document's score into file text and back. scoreFileText writes entry 0's record and then
 * each later entry that has a Measure, and WriteScoreFile hands that text to a synced text-file
 * write. ReadScoreFile reads the file, capped at MaxScoreFileBytes, and passes the text to
 * readScoreText, which refills the score one slot at a time.
 */
#include "score/scorefile.h"

#include "platform/textfile.h"
#include "score/entryrecord.h"

QString scoreFileText(const Document& doc)
{
    QString out;
    out.reserve(64 * (doc.LastEntry + 1));
    WriteEntryRecord(out, doc.entry(0));
    const int last = doc.LastEntry;
    // Stops at whichever is lower, LastEntry or LastScoreIndex, so a LastEntry past the table is
    // never indexed.
    for (int i = 1; i <= last && i <= LastScoreIndex; ++i) {
        const ScoreEntry& e = doc.entry(i);
        if (e.Measure > 0)
            WriteEntryRecord(out, e);
    }
    return out;
}

bool WriteScoreFile(const Document& doc, const QString& path, QString* error)
{
    const TextFileResult r = writeTextFile(path, scoreFileText(doc), Durability::Synced);
    if (!r.ok() && error)
        *error = r.error;
    return r.ok();
}

bool readScoreText(Document& doc, const QString& text)
{
    doc.clearScore();
    doc.LastEntry = 0;
    doc.NumMeasures = 0;
    ItemReader reader(text);
    for (int n = 0; !reader.atEnd(); ++n) {
        ScoreEntry* e = doc.slot(n);
        if (!e) // no place for another record
            return false;
        if (!ReadEntryRecord(reader, *e))
            return false;
        // Both values are updated after each record, so they describe the last record read even
        // when a later record fails.
        doc.LastEntry = static_cast<int16_t>(n);
        doc.NumMeasures = e->Measure;
    }
    return true;
}

ScoreFileResult ReadScoreFile(Document& doc, const QString& path)
{
    QString text;
    const TextFileResult r = readTextFile(path, text, MaxScoreFileBytes);
    if (r.status == FileStatus::CannotOpen)
        return {ReadStatus::CannotOpen, r.error};
    // Any failure other than CannotOpen is reported as Incompatible.
    if (!r.ok())
        return {ReadStatus::Incompatible, r.error};
    if (!readScoreText(doc, text))
        return {ReadStatus::Incompatible, QString()};
    return {};
}
