/*
 * Checks the score model. It covers the one-character hand fields of a ScoreEntry and the counters
 * and defaults a new Document starts with. It also covers what clearScore resets, bounds-checked
 * access through slot, entry and hasRoom, which indices mayWrite allows, and how clamp16
 * saturates.
 */
#include "score/document.h"
#include "score/notation.h"

#include <gtest/gtest.h>
#include <memory>

TEST(ScoreEntry, OneCharacterFieldsHoldExactlyOne)
{
    ScoreEntry e;
    // The default is a single blank, and an empty string also reads back as a blank. "pm" keeps
    // only its first character, so the field holds exactly one character in every case here.
    EXPECT_EQ(e.LeftHand.text(), " ");
    e.LeftHand = QString();
    EXPECT_EQ(e.LeftHand.text(), " ");
    e.RightHand = QStringLiteral("pm");
    EXPECT_EQ(e.RightHand.text(), "p");
}

TEST(Document, StartsWithTheStartUpCountersAndDefaults)
{
    auto doc = std::make_unique<Document>();
    EXPECT_EQ(doc->LastEntry, 0);
    EXPECT_EQ(doc->CurEntry, 1);
    EXPECT_EQ(doc->NumMeasures, 0);
    EXPECT_EQ(doc->CurMeasure, 1);
    EXPECT_EQ(doc->NumStrings, 6);
    EXPECT_EQ(doc->BodyFontName, "Arial");
    EXPECT_EQ(doc->TitleFontSize, 20.0f);
    EXPECT_EQ(doc->StaveSpace, 0.75f);
    EXPECT_EQ(doc->MidiDevice, "-1");
    EXPECT_TRUE(doc->TitleCentered);
    EXPECT_TRUE(doc->StartupPending);
}

TEST(Document, ClearEmptiesEveryEntryAndNothingElse)
{
    auto doc = std::make_unique<Document>();
    // Entries at both ends (0 and 1500) and one in the middle are filled. clearScore must reset
    // all of them while LastEntry and ScoreFileName keep their values.
    doc->Score[0].Chord = "Title";
    doc->Score[1500].Frets[6] = "NL";
    doc->Score[700].LeftHand = QStringLiteral("2");
    doc->LastEntry = 700;
    doc->ScoreFileName = "a.gui";
    doc->clearScore();
    for (const ScoreEntry& e : doc->Score)
        ASSERT_EQ(e, ScoreEntry{});
    EXPECT_EQ(doc->Score[700].LeftHand.text(), " ");
    EXPECT_EQ(doc->LastEntry, 700);
    EXPECT_EQ(doc->ScoreFileName, "a.gui");
}

TEST(Document, AccessIsCheckedAtBothEnds)
{
    auto doc = std::make_unique<Document>();
    // Valid indices run 0..1500. Outside that range slot gives nullptr, and entry gives an empty
    // ScoreEntry instead of failing.
    EXPECT_NE(doc->slot(0), nullptr);
    EXPECT_NE(doc->slot(1500), nullptr);
    EXPECT_EQ(doc->slot(1501), nullptr);
    EXPECT_EQ(doc->slot(-1), nullptr);

    doc->slot(1500)->Kind = KindQuarter;
    EXPECT_EQ(doc->entry(1500).Kind, KindQuarter);
    EXPECT_EQ(doc->entry(1501), ScoreEntry{});
    EXPECT_EQ(doc->entry(-5), ScoreEntry{});

    // hasRoom(n) compares LastEntry + n against 1500: 1498 + 2 = 1500 fits, while 1498 + 3 = 1501
    // does not.
    doc->LastEntry = 1498;
    EXPECT_TRUE(doc->hasRoom(2));
    EXPECT_FALSE(doc->hasRoom(3));
}

TEST(Document, OnlyNoteAndRestEntriesAreWritableAtTheCursor)
{
    auto doc = std::make_unique<Document>();
    doc->Score[1].Kind = KindHeader;
    doc->Score[2].Kind = KindQuarter;
    // Index 0 and a header entry are refused, and an untouched entry at 1500 is accepted. Entry 1
    // becomes writable once its Kind is a note.
    EXPECT_FALSE(doc->mayWrite(0));
    EXPECT_FALSE(doc->mayWrite(1));
    EXPECT_TRUE(doc->mayWrite(2));
    EXPECT_TRUE(doc->mayWrite(1500));
    EXPECT_FALSE(doc->mayWrite(1501));
    EXPECT_FALSE(doc->mayWrite(-1));
    doc->Score[1].Kind = KindQuarter;
    EXPECT_TRUE(doc->mayWrite(1));
}

TEST(Document, NarrowingClampsToSixteenBits)
{
    // Values beyond the int16_t limits saturate at those limits, and values inside pass through
    // unchanged.
    EXPECT_EQ(clamp16(40000), 32767);
    EXPECT_EQ(clamp16(-40000), -32768);
    EXPECT_EQ(clamp16(-12), -12);
}
