// The settings file against QSettings, the reader it is written for: for
// any file found in place (hand-edited) and any texts saved over it, the
// store writes the bytes that QSettings writes when the same texts are set
// over the same file and synced; the store's reading of a file holds every
// key QSettings holds, each written back as QSettings writes it; a saved
// text reads back as it was saved, but where QSettings's own form cannot
// hold it.
//
// An input is the file's bytes, then optionally "\0\0" and the saves:
// records apart by U+001E, each a section, U+001F, a key, U+001F and the
// text. The saves are UTF-8, or UTF-16LE (any UTF-16 unit, a surrogate
// without its pair included) when their first byte is 0xFE. Without file
// bytes there is no file.
#include "fuzzsupport.h"
#include "platform/initext.h"
#include "platform/settingsstore.h"
#include "support/settingswrites.h"
#include "support/testfiles.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
QString folder;
int inputs = 0;

std::vector<SavedText> savesOf(QByteArrayView bytes)
{
    QString all;
    if (bytes.startsWith('\xFE')) {
        const QByteArrayView units = bytes.sliced(1);
        for (qsizetype i = 0; i + 1 < units.size(); i += 2)
            all += QChar(char16_t(uchar(units[i]) | uchar(units[i + 1]) << 8));
    } else {
        all = QString::fromUtf8(bytes);
    }
    std::vector<SavedText> saves;
    if (all.isEmpty())
        return saves;
    for (const QString& record : all.split(QChar(0x1E))) {
        const QStringList fields = record.split(QChar(0x1F));
        SavedText s;
        s.section = fields.value(0);
        s.key = fields.value(1);
        s.text = fields.mid(2).join(QChar(0x1F));
        saves.push_back(s);
    }
    return saves;
}

std::string shown(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toPercentEncoding(" =[]\n\\\",;@")).toStdString();
}

// QSettings's reading of the file and the store's agree: the same keys,
// each written back the same.
void checkReading(const QString& path, const QByteArray& file)
{
    const IniValues parsed = parseIniText(file);
    const QSettings settings(path, QSettings::IniFormat);
    QStringList keys = settings.allKeys();
    QStringList parsedKeys = parsed.keys();
    keys.sort();
    parsedKeys.sort();
    fuzzCheck(keys == parsedKeys,
              "the keys read differ from QSettings's: " + keys.join(u'|').toStdString() + " and " +
                  parsedKeys.join(u'|').toStdString());
    for (const QString& key : keys) {
        if (key.isEmpty() || normalizedIniKey(key) != key)
            continue; // out of QSettings::value()'s reach
        const QByteArray theirs = iniText({{key, settings.value(key)}});
        const QByteArray ours = iniText({{key, parsed.value(key)}});
        fuzzCheck(theirs == ours, "the value of " + key.toStdString() + " is read as " +
                                      shown(ours) + ", QSettings reads " + shown(theirs));
    }
}

// A text that QSettings's form keeps as it is: no surrogate without its
// pair (UTF-8 cannot hold it), no U+FEFF (its reader drops one at the start
// of the bytes it decodes).
bool keptByIni(const QString& text)
{
    if (text.contains(QChar(0xFEFF)))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}
} // namespace

// A typed value of a hand-edited file ("@Variant(...)") may declare a list
// of a billion items, for which Qt's QDataStream asks for the memory before
// it reads them. The system's allocator refuses so large a request, and Qt
// reads on; AddressSanitizer's would end the run, and libFuzzer would take
// it for a leak of memory. Requests past 2000 MB are refused here as well.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=2000";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzProcess();
    folder = fuzzFolder(QStringLiteral("settings"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf(QByteArrayView("\0\0", 2));
    const QByteArray file = split < 0 ? input : input.left(split);
    const std::vector<SavedText> saves =
        savesOf(split < 0 ? QByteArrayView() : QByteArrayView(input).sliced(split + 2));
    const bool hasFile = !file.isEmpty();

    // QSettings keeps what it parsed of a file for the process: every file
    // here has a name of its own.
    const QString n = QString::number(++inputs);
    const QString read = folder + QStringLiteral("/read") + n + QStringLiteral(".ini");
    const QString store = folder + QStringLiteral("/store") + n + QStringLiteral(".ini");
    const QString theirs = folder + QStringLiteral("/qsettings") + n + QStringLiteral(".ini");

    if (hasFile) {
        fuzzCheck(putFile(read, file), "the file could not be made");
        checkReading(read, file);
        QFile::remove(read);
    }

    const std::optional<QByteArray> found = hasFile ? std::optional(file) : std::nullopt;
    const QByteArray ours = savedFile(store, found, saves, true);
    const QByteArray expected = savedFile(theirs, found, saves, false);
    fuzzCheck(expected != FileNotMade, "the file could not be made");
    fuzzCheck(ours == expected,
              "the store wrote\n" + shown(ours) + "\nQSettings wrote\n" + shown(expected));

    // Each key saved reads back as its last text, through QSettings and
    // through the store.
    if (!saves.empty()) {
        const QtSettingsStore again(store);
        const QSettings settings(store, QSettings::IniFormat);
        for (const SavedText& s : saves) {
            const QString name = normalizedIniKey(s.section + u'/' + s.key);
            const QString section = name.section(u'/', 0, 0);
            // QSettings writes a section "general" in any case as [%General],
            // which reads as "General": two such sections read as one.
            if (name.isEmpty() ||
                (section.compare(u"general", Qt::CaseInsensitive) == 0 && name.contains(u'/')))
                continue;
            QString last;
            for (const SavedText& t : saves) {
                if (normalizedIniKey(t.section + u'/' + t.key) == name)
                    last = t.text;
            }
            if (!keptByIni(last))
                continue;
            const qsizetype slash = name.indexOf(u'/');
            const QString got = again.get(slash < 0 ? QString() : name.left(slash),
                                          name.mid(slash + 1), QStringLiteral("<missing>"));
            fuzzCheck(got == last, "the text of " + name.toStdString() + " reads back as " +
                                       got.toStdString() + ", not " + last.toStdString());
            const QString theirsText = iniTextOf(settings.value(name));
            fuzzCheck(theirsText == last, "QSettings reads the text of " + name.toStdString() +
                                              " as " + theirsText.toStdString() + ", not " +
                                              last.toStdString());
        }
    }
    QFile::remove(store);
    QFile::remove(theirs);
    return 0;
}
