// The settings file's form: a hand-edited file that the store rewrites
// holds what QSettings writes for the same file and the same saved texts,
// whether the store read the file at its start or found it only at the
// write; and the store's texts of its keys are QSettings's.
#include "platform/settingsstore.h"
#include "support/settingswrites.h"
#include "support/testfiles.h"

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

const Form forms[] = {
    {"[General] first, then the sections and their keys in the order of their names",
     "[Prefs]\nz=1\ny=2\n\n[General]\ntop=3\n",
     {{"Bass", "Tempo", "80"}},
     "[General]\ntop=3\n\n[Bass]\nTempo=80\n\n[Prefs]\ny=2\nz=1\n"},
    {"a hand-edited unquoted list written back as a list",
     "[Prefs]\nList=a, b\nTight=a,b\n",
     {{"Prefs", "FontName", "Arial"}},
     "[Prefs]\nFontName=Arial\nList=a, b\nTight=a, b\n"},
    {"a hand-edited typed value written back as QSettings holds it",
     "[Prefs]\nRect=@Rect(1 2 3 4)\nInt=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n",
     {{"Prefs", "FontSize", " 12"}},
     "[Prefs]\nFontSize=\" 12\"\nInt=5\nRect=@Rect(1 2 3 4)\n"},
    {"comments and lines QSettings cannot read dropped",
     "; a comment\n[Prefs]\nTab=a\\tb ; a comment\nbad line\n",
     {{"Prefs", "FontName", "Arial"}},
     "[Prefs]\nFontName=Arial\nTab=a\\tb\n"},
    {"a hand-edited empty key kept",
     "[Prefs]\n=empty\n",
     {{"Prefs", "FontName", "Arial"}},
     "[Prefs]\n=empty\nFontName=Arial\n"},
    {"no file yet",
     std::nullopt,
     {{"Prefs", "x", "1"}, {"", "top", "2"}},
     "[General]\ntop=2\n\n[Prefs]\nx=1\n"},
};
} // namespace

TEST(SettingsForm, AHandEditedFileIsWrittenBackAsQSettingsWritesIt)
{
    const struct {
        const char* name;
        SavedBy by;
    } writers[] = {{"QSettings", SavedBy::QSettings},
                   {"the store", SavedBy::Store},
                   {"the store opened before the file was there", SavedBy::StoreOpenedFirst}};
    QTemporaryDir dir;
    int n = 0;
    for (const Form& form : forms) {
        for (const auto& writer : writers) {
            SCOPED_TRACE(std::string(form.name) + ", by " + writer.name);
            // QSettings keeps what it parsed of a file for the process: a
            // new name for each.
            const QString path = dir.filePath(QStringLiteral("form%1.ini").arg(++n));
            EXPECT_EQ(savedFile(path, form.file, form.saves, writer.by), form.expected);
        }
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
