// The file kind of each instrument: dialog filter, extension and the
// instrument named in the captions.
#pragma once

struct InstrumentFiles {
    int numStrings;
    const char* filter;
    const char* extension;
    const char* instrument;
};

inline constexpr InstrumentFiles instrumentFiles[] = {
    {6, "Guitar Files (*.gui)", "gui", "Guitar"},
    {5, "Banjo Files (*.bjo)", "bjo", "Banjo"},
    {4, "Bass Files (*.bss)", "bss", "Mandolin/Bass"},
};

// The row of a string count; nullptr for any other count.
constexpr const InstrumentFiles* filesFor(int numStrings)
{
    for (const InstrumentFiles& f : instrumentFiles) {
        if (f.numStrings == numStrings)
            return &f;
    }
    return nullptr;
}
