/*
 * numericValue takes the leading decimal number after leading spaces; a tab gives 0. An exponent
 * counts only when digits follow it. No number, or an overflow such as "1e999", gives 0.
 * roundHalfEven sends ties to the even neighbour.
 */
#include "score/numericvalue.h"

#include <gtest/gtest.h>

TEST(NumericValue, TakesTheNumberATextBeginsWith)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {".75", 0.75},     {" 10", 10}, {"1,5", 1},     {"0,75", 0},   {"abc", 0},     {"", 0},
        {"  -2.5x", -2.5}, {"+3", 3},   {"1.2.3", 1.2}, {"1e3", 1000}, {"1E-2", 0.01}, {"1e", 1},
        {"1e+", 1},        {"2ex", 2},  {"-", 0},       {".", 0},      {"5.", 5},      {"\t5", 0},
        {"1e999", 0},      {"- 5", 0},  {"007", 7},     {"12 34", 12}, {"-0", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(numericValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumericValue, RoundsHalvesToEven)
{
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(4.6), 5);
}
