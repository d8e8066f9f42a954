// The settings file's form: what the store writes is what QSettings writes
// for the same file and the same saved texts. Each row writes its texts
// over its file with the store and, in another file, with QSettings; both
// must be the bytes the row expects.
#include "platform/initext.h"
#include "platform/settingsstore.h"
#include "support/settingswrites.h"
#include "support/testfiles.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {
struct Form {
    const char* name;
    std::optional<QByteArray> file; // none: no file yet
    std::vector<SavedText> saves;
    QByteArray expected;
};

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

const Form forms[] = {
    {"[General] first among the sections, whatever the order of the saves",
     std::nullopt,
     {{"Prefs", "x", "1"}, {"", "top", "2"}, {"Alpha", "y", "3"}},
     "[General]\ntop=2\n\n[Alpha]\ny=3\n\n[Prefs]\nx=1\n"},
    {"a hand-edited file's sections and keys sorted by name, [General] first",
     "[Prefs]\nz=1\ny=2\n\n[General]\ntop=3\n",
     {{"Bass", "Tempo", "80"}},
     "[General]\ntop=3\n\n[Bass]\nTempo=80\n\n[Prefs]\ny=2\nz=1\n"},
    {"a hand-edited unquoted list written back as a list",
     "[Prefs]\nList=a, b\nTight=a,b\nSpaced = \" a \" ,b \n",
     {{"Prefs", "FontName", "Arial"}},
     "[Prefs]\nFontName=Arial\nList=a, b\nSpaced=\" a \", b\nTight=a, b\n"},
    {"a saved text with ',', ';', '=' or a blank at either end quoted",
     std::nullopt,
     {{"Prefs", "a", "1,25"},
      {"Prefs", "b", "a;b=c"},
      {"Prefs", "c", " 10"},
      {"Prefs", "d", "trailing "},
      {"Prefs", "e", "in side"}},
     "[Prefs]\na=\"1,25\"\nb=\"a;b=c\"\nc=\" 10\"\nd=\"trailing \"\ne=in side\n"},
    {"escapes: quotes, backslashes, control characters, a hex digit after \\x",
     std::nullopt,
     {{"Prefs", "a", "say \"hi\" \\o/"},
      {"Prefs", "b", "tab\tline\nreturn\r\a\b\f\v"},
      {"Prefs", "c",
       u8("\x01"
          "Fa\x1f"
          "g\x7f")},
      {"Prefs", "d",
       QString::fromUtf16(u"a\0"
                          "1b",
                          4)}},
     "[Prefs]\na=say \\\"hi\\\" \\\\o/\nb=tab\\tline\\nreturn\\r\\a\\b\\f\\v\n"
     "c=\\x1\\x46\\x61\\x1fg\x7f\nd=@String(a\\0\\x31\\x62)\n"},
    {"a leading '@' doubled, which would read as a typed value",
     std::nullopt,
     {{"Prefs", "a", "@at"}, {"Prefs", "b", "@@two"}, {"Prefs", "c", "@Rect(1 2 3 4)"}},
     "[Prefs]\na=@@at\nb=@@@two\nc=@@Rect(1 2 3 4)\n"},
    {"an empty text, and a hand-edited empty quoted one",
     "[Prefs]\nq=\"\"\n",
     {{"Prefs", "e", QString()}},
     "[Prefs]\ne=\nq=\n"},
    {"non-ASCII: UTF-8 in values, %XX and %UXXXX in names",
     std::nullopt,
     {{u8("Sé ction"), u8("ké y♪"), u8("Ünïcødé ♪ 🎵")}},
     "[S%E9%20ction]\nk%E9%20y%U266A=\xC3\x9Cn\xC3\xAF\x63\xC3\xB8\x64\xC3\xA9 \xE2\x99\xAA "
     "\xF0\x9F\x8E\xB5\n"},
    {"a '/' in a key as '\\', and keys as QSettings::setValue() keeps them",
     std::nullopt,
     {{"Odd section", "a key/b", "1"}, {"/Prefs//", "/Font/", "2"}},
     "[Odd%20section]\na%20key\\b=1\n\n[Prefs]\nFont=2\n"},
    {"a section named General, in any case, as [%General]",
     std::nullopt,
     {{"General", "key", "1"}, {"general", "low", "2"}, {"", "top", "3"}},
     "[General]\ntop=3\n\n[%General]\nkey=1\n\n[%General]\nlow=2\n"},
    {"hand-edited typed values written back as QSettings writes them",
     "[Prefs]\nRect=@Rect(1 2 3 "
     "4)\nBytes=@ByteArray(\\x1\\xff)\nInt=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)"
     "\nNone=@Invalid()\nMixed=@Rect(1 2 3 4), text, @@x\nAts=@@a, b\nEmptyList=@Invalid()\n",
     {{"Prefs", "FontSize", " 12"}},
     "[Prefs]\nAts=@@a, b\nBytes=@ByteArray(\\x1\\xff)\nEmptyList=@Invalid()\n"
     "FontSize=\" 12\"\nInt=5\nMixed=@Rect(1 2 3 4), text, @@x\nNone=@Invalid()\n"
     "Rect=@Rect(1 2 3 4)\n"},
    {"hand-edited escapes, comments and lines QSettings cannot read",
     "; a comment\n[Prefs]\nTab=a\\tb ; a comment\nHex=\\x41\\102\nbad line\n"
     "Multi=\"one\ntwo\"\n",
     {{"Prefs", "FontName", "Arial"}},
     "[Prefs]\nFontName=Arial\nHex=AB\nMulti=one\\ntwo\nTab=a\\tb\n"},
    {"hand-edited keys out of QSettings::value()'s reach kept",
     "[Prefs]\n=empty\n\\lead=1\n[]\nx=2\n",
     {{"Prefs", "FontName", "Arial"}},
     "[General]\nx=2\n\n[Prefs]\n=empty\n\\lead=1\nFontName=Arial\n"},
    {"a UTF-8 byte-order mark dropped",
     "\xEF\xBB\xBFtop=1\n[Prefs]\nx=1\n",
     {{"Prefs", "y", "2"}},
     "[General]\ntop=1\n\n[Prefs]\nx=1\ny=2\n"},
};
} // namespace

TEST(SettingsForm, TheStoreWritesWhatQSettingsWrites)
{
    QTemporaryDir dir;
    int n = 0;
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        // QSettings keeps what it parsed of a file for the process: a new
        // name for each.
        const QString ours = dir.filePath(QStringLiteral("store%1.ini").arg(++n));
        const QString theirs = dir.filePath(QStringLiteral("qsettings%1.ini").arg(n));
        EXPECT_EQ(savedFile(theirs, form.file, form.saves, false), form.expected);
        EXPECT_EQ(savedFile(ours, form.file, form.saves, true), form.expected);
    }
}

TEST(SettingsForm, AHandEditedListReadsAsItsItemsJoined)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brindlecove.ini"));
    ASSERT_TRUE(putFile(path, "[Prefs]\nList=a, b\n"));
    const QtSettingsStore store(path);
    EXPECT_EQ(store.get(QStringLiteral("Prefs"), QStringLiteral("List"), QString()), "a,b");
}

TEST(SettingsForm, AKeyIsFoundAsQSettingsKeepsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brindlecove.ini"));
    ASSERT_TRUE(putFile(path, "top=1\n[Prefs]\nFont=2\n"));
    QtSettingsStore store(path);
    EXPECT_EQ(store.get(QString(), QStringLiteral("top"), QString()), "1");
    EXPECT_EQ(store.get(QStringLiteral("/Prefs/"), QStringLiteral("/Font"), QString()), "2");
    store.save(QStringLiteral("Prefs/"), QStringLiteral("Font"), QStringLiteral("3"));
    EXPECT_EQ(store.get(QStringLiteral("Prefs"), QStringLiteral("Font"), QString()), "3");
}

TEST(SettingsForm, TheTextReadIsWhatQSettingsReads)
{
    const QByteArray file = "[Prefs]\nList=a, b\nRect=@Rect(1 2 3 4)\nEsc=\"a\\tb\" \n"
                            "[a]\nb\\c=1\n[a\\b]\nc=2\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.ini"));
    ASSERT_TRUE(putFile(path, file));
    const QSettings settings(path, QSettings::IniFormat);
    const IniValues parsed = parseIniText(file);
    EXPECT_EQ(parsed.keys(), settings.allKeys());
    for (const QString& key : settings.allKeys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(parsed.value(key), settings.value(key));
    }
}
