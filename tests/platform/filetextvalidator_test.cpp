/*
 * Checks that the line-edit validator and the fitsFileText function give the same answer for each
 * sample: double quotes, carriage returns, line feeds and tabs are refused, the empty string
 * passes, and of the three non-ASCII samples only the first passes.
 */
#include "platform/filetextvalidator.h"
#include "platform/textfile.h"

#include <gtest/gtest.h>

TEST(FileTextValidator, RefusesQuotesLineEndsControlsAndCharactersOutsideWindows1252)
{
    FileTextValidator validator;
    const std::pair<const char*, bool> cases[] = {
        {"Open G, low", true},
        {"caf\xc3\xa9 \xe2\x82\xac", true},
        {"say \"hi\"", false},
        {"a\rb", false},
        {"a\nb", false},
        {"a\tb", false},
        {"\xc2\x81", false},
        {"\xce\xa9", false},
        {"", true},
    };
    for (const auto& [text, ok] : cases) {
        QString s = QString::fromUtf8(text);
        int pos = 0;
        EXPECT_EQ(validator.validate(s, pos) == QValidator::Acceptable, ok) << text;
        // Both checks are held to the same expected answer, so the validator and fitsFileText
        // cannot drift apart.
        EXPECT_EQ(fitsFileText(s), ok) << text;
    }
}
