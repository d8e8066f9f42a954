/*
 * ReadPrefs fills a Document from the Prefs section of a SettingsStore and falls back to a default
 * for any missing or invalid setting. The tests cover both an in-memory store and an INI-backed
 * store, and the conversion of stored text to numbers. They also cover the accepted ranges for
 * string count and font sizes, the parsing of TitleCentered, and the text forms fontSizeText and
 * boolText write back.
 */
#include "platform/settingsstore.h"
#include "score/document.h"
#include "score/prefs.h"

#include <QFile>
#include <QTemporaryDir>
#include <cfloat>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Writes a hand-made INI file and reads the preferences from it.
std::unique_ptr<Document> readFrom(const QTemporaryDir& dir, const QByteArray& ini)
{
    // The file is written in its own scope, so QFile closes and flushes it before the store opens
    // the same path.
    const QString path = dir.filePath("Brindlecove.ini");
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini);
    }
    QtSettingsStore store(path);
    auto doc = std::make_unique<Document>();
    ReadPrefs(*doc, store);
    return doc;
}
} // namespace

TEST(Prefs, AnEmptyStoreGivesTheDefaults)
{
    QTemporaryDir dir;
    const MemorySettingsStore memory;
    // Points at a file that does not exist yet, so both kinds of store are read while empty.
    auto ini = std::make_unique<QtSettingsStore>(dir.filePath("Brindlecove.ini")); // no file yet
    for (const SettingsStore* store : {static_cast<const SettingsStore*>(&memory),
                                       static_cast<const SettingsStore*>(ini.get())}) {
        auto doc = std::make_unique<Document>();
        // Non-default values go in first, which proves ReadPrefs writes each default rather than
        // leaving fields alone.
        doc->BodyFontName = "x";
        doc->NumStrings = 4;
        doc->TitleCentered = false;
        ReadPrefs(*doc, *store);
        EXPECT_EQ(doc->BodyFontName, "Arial");
        EXPECT_EQ(doc->BodyFontSize, 10.0f);
        EXPECT_EQ(doc->TitleFontName, "Arial");
        EXPECT_EQ(doc->TitleFontSize, 20.0f);
        EXPECT_EQ(doc->MarginLeft, 1.0f);
        EXPECT_EQ(doc->MarginRight, 1.0f);
        EXPECT_EQ(doc->MarginTop, 1.0f);
        EXPECT_EQ(doc->StaveSpace, 0.75f);
        EXPECT_EQ(doc->NumStrings, 6);
        EXPECT_EQ(doc->MidiDevice, "-1");
        EXPECT_TRUE(doc->TitleCentered);
    }
    ini.reset(); // start-up only reads: nothing is written when the store goes
    EXPECT_FALSE(QFile::exists(dir.filePath("Brindlecove.ini")));
}

TEST(Prefs, ConversionsAndFallbacksThroughARealIniFile)
{
    QTemporaryDir dir;
    // Quoted values keep their leading blank, which the number reading skips. "0,75" reads as 0,
    // and the non-numeric "abc" gives device "0".
    auto doc = readFrom(dir, "[Prefs]\n"
                             "FontSize=\" 14\"\n"
                             "FontName=Liberation Serif\n"
                             "TitleFontSize=-3\n"
                             "PageLeft=1,5\n"
                             "PageRight=-0.5\n"
                             "PageTop=\" 2\"\n"
                             "StaveSpace=\"0,75\"\n"
                             "NumStrings=4.5\n"
                             "MIDIDEVICE=abc\n"
                             "TitleCentered=FALSE\n");
    EXPECT_EQ(doc->BodyFontSize, 14.0f); // no range check beyond positive
    EXPECT_EQ(doc->BodyFontName, "Liberation Serif");
    EXPECT_EQ(doc->TitleFontSize, 20.0f); // at or below 0: the default
    EXPECT_EQ(doc->MarginLeft, 1.0f);     // an unquoted comma: a list joined back, "1,5"
    // A negative margin is taken as it is, unlike a font size at or below 0.
    EXPECT_EQ(doc->MarginRight, -0.5f);
    EXPECT_EQ(doc->MarginTop, 2.0f);
    // StaveSpace keeps 0 instead of falling back to its default of 0.75.
    EXPECT_EQ(doc->StaveSpace, 0.0f);
    EXPECT_EQ(doc->NumStrings, 4); // 4.5 rounds half to even
    EXPECT_EQ(doc->MidiDevice, "0");
    EXPECT_FALSE(doc->TitleCentered);
}

TEST(Prefs, StringCountFontSizeAndMidiDeviceTable)
{
    const struct {
        const char* strings;
        int expected;
    } strings[] = {{"5", 5}, {"4", 4}, {"5.5", 6}, {"3", 6}, {"7", 6}, {"x", 6}, {"-5", 6}};
    for (const auto& c : strings) {
        MemorySettingsStore store;
        store.save("Prefs", "NumStrings", c.strings);
        Document doc;
        ReadPrefs(doc, store);
        EXPECT_EQ(doc.NumStrings, c.expected) << c.strings;
    }
    // A size at or below 0, or beyond a float, gives the default.
    const struct {
        const char* stored;
        float body;
        float title;
    } sizes[] = {{"-1", 10, 20},
                 {"0", 10, 20},
                 {"1", 1, 1},
                 {"0.5", 0.5f, 0.5f},
                 {"3.4028234663852886e38", FLT_MAX, FLT_MAX},
                 {"3.4028236e38", 10, 20}};
    for (const auto& c : sizes) {
        MemorySettingsStore store;
        store.save("Prefs", "FontSize", c.stored);
        store.save("Prefs", "TitleFontSize", c.stored);
        Document doc;
        ReadPrefs(doc, store);
        // Both keys read the same text but fall back to their own defaults, 10 for the body and 20
        // for the title. The exact decimal of FLT_MAX is kept, while the slightly larger text
        // overflows a float.
        EXPECT_EQ(doc.BodyFontSize, c.body) << c.stored;
        EXPECT_EQ(doc.TitleFontSize, c.title) << c.stored;
    }
    const struct {
        const char* stored;
        const char* device;
    } devices[] = {{"2", "2"}, {" 3", "3"}, {"-1", "-1"}, {"1.5", "1.5"}, {"", "0"}};
    for (const auto& c : devices) {
        MemorySettingsStore store;
        store.save("Prefs", "MIDIDEVICE", c.stored);
        Document doc;
        ReadPrefs(doc, store);
        EXPECT_EQ(doc.MidiDevice, c.device) << c.stored;
    }
}

TEST(Prefs, TitleCenteredReadsWordsNumbersAndFallsBackToTrue)
{
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"True", true}, {"False", false}, {"false", false}, {" FALSE ", false},
                 {"tRuE", true}, {"0", false},     {"0.0", false},   {"1", true},
                 {"-2", true},   {"", true},       {"yes", true},    {"0x", true},
                 {"0e5", false}, {" -0 ", false},  {"0e", true},     {"0 0", true}};
    for (const auto& c : cases)
        EXPECT_EQ(readTitleCentered(c.text), c.value) << c.text;
}

TEST(Prefs, WrittenTextsKeepTheirFormInTheIniFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Brindlecove.ini");
    {
        QtSettingsStore store(path);
        // fontSizeText writes a leading blank and boolText writes capitalised words. sync flushes
        // the file before a second store reads it.
        store.save(PrefsSection, "FontSize", fontSizeText(10));
        store.save(PrefsSection, "TitleFontSize", fontSizeText(20.5f));
        store.save(PrefsSection, "TitleCentered", boolText(true));
        store.save(PrefsSection, "PageLeft", "1,25");
        store.sync();
    }
    QtSettingsStore again(path);
    EXPECT_EQ(again.get(PrefsSection, "FontSize", ""), " 10");
    EXPECT_EQ(again.get(PrefsSection, "TitleFontSize", ""), " 20.5");
    EXPECT_EQ(again.get(PrefsSection, "TitleCentered", ""), "True");
    // A value with a comma that the store itself wrote reads back as the same text.
    EXPECT_EQ(again.get(PrefsSection, "PageLeft", ""), "1,25");
    EXPECT_EQ(again.get(PrefsSection, "Missing", "dflt"), "dflt");
    EXPECT_EQ(boolText(false), "False");
}

TEST(Prefs, AnUnreadableFileReadsAsAnEmptyStore)
{
    QTemporaryDir dir;
    // Bytes that do not parse as an INI file must not make ReadPrefs fail; every setting takes its
    // default instead.
    auto doc = readFrom(dir, "\x01\x02 not an ini [[[\n=\n");
    EXPECT_EQ(doc->BodyFontSize, 10.0f);
    EXPECT_EQ(doc->NumStrings, 6);
}
