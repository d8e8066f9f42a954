#include "platform/soundlibraryapi.h"
#include "support/pdfreader.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

// The sound library exports its two entry points and nothing else: its
// classes and the library code it instantiates stay inside it.
TEST(SoundModule, TheLibraryExportsOnlyItsEntryPoints)
{
    const QString symbols = runTool(QStringLiteral(STRUMVALE_NM),
                                    {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                     QStringLiteral(STRUMVALE_SOUND_LIBRARY)});
    std::set<std::string> exported;
    for (const QString& line : symbols.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        exported.insert(line.section(QLatin1Char(' '), -1).toStdString());
    const std::set<std::string> entries{NewPlaybackEngineEntry.name, NewPortListEntry.name};
    EXPECT_EQ(exported, entries) << symbols.toStdString();
}
