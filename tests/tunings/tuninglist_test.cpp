/*
 * Tests the helpers that turn a note into text and back, and TuningList, which loads its own copy
 * of a tuning file's list and edits that copy only in memory until it is loaded again.
 */
#include "tunings/tuningfiles.h"
#include "tunings/tuninglist.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Non-negative notes get one leading blank, so 64 becomes " 64", while negative notes keep only
// their sign.
TEST(NoteText, NonNegativeNotesGetOneLeadingBlank)
{
    const std::pair<int16_t, const char*> cases[] = {
        {64, " 64"}, {0, " 0"}, {-5, "-5"}, {32767, " 32767"}, {-32768, "-32768"}};
    for (const auto& [note, text] : cases)
        EXPECT_EQ(noteText(note), QLatin1String(text)) << note;
}

// Reads the leading number, rounds halves to even (64.5 gives 64, 65.5 gives 66), clamps to 16
// bits (40000 gives 32767), and gives 0 when there are no digits.
TEST(NoteFromText, TakesTheNumericValueHalfToEvenWithinSixteenBits)
{
    const std::pair<const char*, int16_t> cases[] = {
        {"64.5", 64},       {"65.5", 66},     {"no digits", 0},  {"", 0},       {"70 and so", 70},
        {" 64", 64},        {"-5", -5},       {"-0.5", 0},       {"1e3", 1000}, {"40000", 32767},
        {"-40000", -32768}, {"1e300", 32767}, {"32767.5", 32767}};
    for (const auto& [text, note] : cases)
        EXPECT_EQ(noteFromText(QLatin1String(text)), note) << text;
}

TEST(TuningList, LoadsItsOwnCopyAndEditsItOnlyInMemory)
{
    QTemporaryDir dir;
    const TuningFiles files(dir.path());
    TuningList list;
    EXPECT_EQ(list.load(files, 5), (QStringList{"G Tuning", "C Tuning", "D Tuning"}));
    EXPECT_EQ(list.count(), 3);

    // add returns the new entry's index, 3 after three loaded tunings, and turns each text into a
    // note.
    EXPECT_EQ(list.add(QStringLiteral("Mine"), {"1", "2", "3", "4", "5"}), 3);
    // makeDefault swaps the entry with entry 0: G, C, D, Mine becomes Mine, C, D, G, and removing
    // index 1 then leaves Mine, D, G.
    EXPECT_TRUE(list.makeDefault(3));
    EXPECT_TRUE(list.remove(1));
    EXPECT_EQ(list.names(), (QStringList{"Mine", "D Tuning", "G Tuning"}));
    // Five strings fill Notes[1..5]; index 0 and index 6 stay 0.
    EXPECT_EQ(list.at(0).Notes, (std::array<int16_t, 7>{0, 1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(list.at(9), TuningEntry{});

    // No item, or the last one left: nothing changes.
    for (int s : {-1, 3, 99})
        EXPECT_FALSE(list.remove(s));
    EXPECT_FALSE(list.makeDefault(-1));
    EXPECT_FALSE(list.makeDefault(3));
    // A list with a single entry refuses to remove it.
    TuningList one;
    one.add(QStringLiteral("Only"), {});
    EXPECT_FALSE(one.remove(0));
    EXPECT_EQ(one.count(), 1);

    // Reloading drops the edits and the table ends with the file.
    EXPECT_EQ(list.load(files, 5).size(), 3);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(0).Name, QStringLiteral("G Tuning"));
}
