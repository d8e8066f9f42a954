// The tuning files: whatever a file holds, the list it loads as (its own
// tunings, or the defaults that replace an unreadable file) is saved and
// loaded again unchanged, but for the names as a file carries them; a second
// save writes the same bytes, and the first tuning read alone is the list's
// first. Each input is read as the file of every string count.
#include "fuzzsupport.h"
#include "support/testfiles.h"
#include "tunings/tuningfiles.h"

#include <QByteArray>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
struct TuningList {
    std::vector<TuningEntry> table;
    QStringList names;
    int count = 0;
};

QString folder;

TuningList load(const TuningFiles& files, int n)
{
    TuningList list;
    list.count = files.LoadTuningList(n, list.table, list.names);
    fuzzCheck(list.count >= 0 && list.names.size() == list.count, "the names do not match");
    for (int i = 0; i < list.count; ++i)
        fuzzCheck(list.names[i] == tuningAt(list.table, i).Name, "a name is not its tuning's");
    return list;
}

void checkStringCount(const QByteArray& bytes, int n)
{
    const TuningFiles files(folder);
    const QString path = files.TuningFilePath(n);
    QFile::remove(path + QStringLiteral(".bad"));
    fuzzCheck(putFile(path, bytes), "the input could not be written");
    const TuningList first = load(files, n);
    fuzzCheck(files.SaveTuningList(n, first.table, first.count).ok(), "the save failed");
    const QByteArray written = fileBytes(path);
    const TuningList second = load(files, n);
    fuzzCheck(second.count == first.count, "the tuning count changed");
    for (int i = 0; i < first.count; ++i) {
        TuningEntry expected = tuningAt(first.table, i);
        expected.Name = asWritten(expected.Name);
        fuzzCheck(tuningAt(second.table, i) == expected,
                  "tuning " + std::to_string(i) + " came back changed");
    }
    fuzzCheck(files.SaveTuningList(n, second.table, second.count).ok(), "the second save failed");
    fuzzCheck(fileBytes(path) == written, "the second save wrote other bytes");
    if (second.count > 0) {
        std::vector<TuningEntry> alone;
        files.ReadFirstTuning(n, alone);
        fuzzCheck(tuningAt(alone, 0) == tuningAt(second.table, 0),
                  "the first tuning read alone differs");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzProcess();
    folder = fuzzFolder(QStringLiteral("tunings"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (int n = 4; n <= 6; ++n)
        checkStringCount(bytes, n);
    return 0;
}
