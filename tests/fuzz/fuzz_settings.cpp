// The settings store over any file found in place (hand-edited) and any
// texts saved over it: once the store has read the file, the texts are saved
// and written, QSettings reads from the file every save's last text and
// every key it read from the file before, with the same value, but where a
// save replaced it or QSettings's own form cannot keep it; and a new store
// reads the saved texts back. A write the store refuses leaves the file as
// it was.
//
// An input is the file's bytes, then optionally "\0\0" and the saves:
// records apart by U+001E, each a section, U+001F, a key, U+001F and the
// text. The saves are UTF-8, or UTF-16LE (any UTF-16 unit, a surrogate
// without its pair included) when their first byte is 0xFE. Without file
// bytes there is no file.
#include "fuzzsupport.h"
#include "platform/settingsstore.h"
#include "support/settingswrites.h"
#include "support/testfiles.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QVariant>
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

// A key as QSettings::setValue() keeps it: no '/' at either end, and one
// for each run of them.
QString normalized(const QString& key)
{
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

// The keys and values of the file, as QSettings reads it: the file is read
// under a new name, as QSettings keeps what it parsed of a file by its name.
QMap<QString, QVariant> readBack(const QString& path)
{
    const QString copy = folder + QStringLiteral("/read") + QString::number(++inputs) + ".ini";
    QMap<QString, QVariant> values;
    if (QFileInfo::exists(path))
        fuzzCheck(QFile::copy(path, copy), "the file could not be copied");
    {
        const QSettings settings(copy, QSettings::IniFormat);
        for (const QString& key : settings.allKeys())
            values.insert(key, settings.value(key));
    }
    QFile::remove(copy);
    return values;
}

// A value as text, lists as their items joined by ','. QSettings gives back
// a typed value of the file as text when its form holds it as text (a
// number), a list of one item as the item: their texts stay the same.
QString textOf(const QVariant& value)
{
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList)
        return value.toString();
    QStringList items;
    for (const QVariant& item : value.toList())
        items.append(item.toString());
    return items.join(u',');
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

// A key that QSettings writes back under its own name, and that no other
// key of the file takes: QSettings writes a section "general" in any case as
// [%General], which reads as "General", and a key "/x" of a hand-edited
// file as "x" of [General]. A key out of QSettings::value()'s reach (empty,
// or with a '/' at either end or doubled) is not looked at.
bool keepsItsName(const QString& key, const QMap<QString, QVariant>& original)
{
    return !key.isEmpty() && normalized(key) == key &&
           !(key.contains(u'/') &&
             key.section(u'/', 0, 0).compare(u"general", Qt::CaseInsensitive) == 0) &&
           !original.contains(u'/' + key);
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
    const std::optional<QByteArray> found = file.isEmpty() ? std::nullopt : std::optional(file);

    const QString path = folder + QStringLiteral("/store") + QString::number(++inputs) + ".ini";
    QMap<QString, QVariant> original;
    if (found) {
        fuzzCheck(putFile(path, file), "the file could not be made");
        original = readBack(path);
    }
    QString refused;
    const std::optional<QByteArray> written =
        savedFile(path, found, saves, SavedBy::Store, &refused);
    fuzzCheck(written.has_value(), "the file could not be made or read back");
    if (!refused.isEmpty()) {
        fuzzCheck(QFileInfo::exists(path) == found.has_value() && *written == file,
                  "a refused write changed the file: " + shown(*written));
        QFile::remove(path);
        return 0;
    }

    // Each key saved holds its last text, through QSettings and through a
    // new store.
    QMap<QString, QString> last;
    for (const SavedText& s : saves)
        last.insert(normalized(s.section + u'/' + s.key), s.text);
    const QMap<QString, QVariant> after = readBack(path);
    const QtSettingsStore again(path);
    for (auto it = last.cbegin(); it != last.cend(); ++it) {
        const QString& name = it.key();
        if (!keepsItsName(name, original) || !keptByIni(it.value()))
            continue;
        fuzzCheck(after.contains(name), "the saved key " + name.toStdString() + " is missing");
        const QString theirs = textOf(after.value(name));
        fuzzCheck(theirs == it.value(), "QSettings reads the text of " + name.toStdString() +
                                            " as " + theirs.toStdString() + ", not " +
                                            it.value().toStdString());
        const qsizetype slash = name.indexOf(u'/');
        const QString ours = again.get(slash < 0 ? QString() : name.left(slash),
                                       name.mid(slash + 1), QStringLiteral("<missing>"));
        fuzzCheck(ours == it.value(), "the text of " + name.toStdString() + " reads back as " +
                                          ours.toStdString() + ", not " + it.value().toStdString());
    }

    // Each key of the file that no save replaced keeps its value.
    for (auto it = original.cbegin(); it != original.cend(); ++it) {
        const QString& key = it.key();
        if (!keepsItsName(key, original) || last.contains(key))
            continue;
        fuzzCheck(after.contains(key), "the key " + key.toStdString() + " of the file is gone");
        const QString before = textOf(it.value());
        const QString now = textOf(after.value(key));
        fuzzCheck(!keptByIni(before) || now == before, "the value of " + key.toStdString() +
                                                           " was " + before.toStdString() +
                                                           " and is " + now.toStdString());
    }
    QFile::remove(path);
    return 0;
}
