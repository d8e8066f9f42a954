/*
 * A window's list of tunings kept as a vector of entries: load fills it from one tuning file
 * through TuningFiles and trims it to the count read, add, remove and makeDefault edit it in
 * memory, and save writes it all back. Two helpers convert between a note and a note box's text.
 */
#include "tunings/tuninglist.h"

#include "score/numericvalue.h"
#include "tunings/tuningfiles.h"

#include <algorithm>
#include <limits>
#include <utility>

QString noteText(int16_t note)
{
    const QString digits = QString::number(note);
    // A blank stands where a minus sign would be, so 64 gives " 64" and -5 gives "-5".
    return note < 0 ? digits : u' ' + digits;
}

int16_t noteFromText(const QString& text)
{
    const int note = roundHalfEven(numericValue(text));
    // Text out of range is clamped, not wrapped: 40000 gives 32767 and -40000 gives -32768.
    return static_cast<int16_t>(std::clamp<int>(note, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

QStringList TuningList::load(const TuningFiles& files, int n)
{
    QStringList names;
    const int count = files.LoadTuningList(n, entries_, names);
    // The reader leaves entries past the count as they were: the list ends
    // with the file.
    entries_.resize(static_cast<std::size_t>(count));
    return names;
}

TextFileResult TuningList::save(const TuningFiles& files, int n) const
{
    return files.SaveTuningList(n, entries_, count());
}

const TuningEntry& TuningList::at(int i) const
{
    return tuningAt(entries_, i);
}

QStringList TuningList::names() const
{
    QStringList out;
    for (const TuningEntry& t : entries_)
        out.append(t.Name);
    return out;
}

int TuningList::add(const QString& name, const QStringList& noteTexts)
{
    TuningEntry t;
    t.Name = name;
    // Texts past MaxStrings are ignored; with fewer texts, the later notes keep the values a new
    // TuningEntry starts with.
    const int strings = std::min<int>(static_cast<int>(noteTexts.size()), MaxStrings);
    for (int k = 1; k <= strings; ++k)
        t.Notes[k] = noteFromText(noteTexts[k - 1]);
    entries_.push_back(std::move(t));
    return count() - 1;
}

bool TuningList::remove(int s)
{
    // Refusing the last entry means removal alone can never empty a list that is not already
    // empty.
    if (!contains(s) || count() <= 1)
        return false;
    entries_.erase(entries_.begin() + s);
    return true;
}

bool TuningList::makeDefault(int s)
{
    if (!contains(s))
        return false;
    // makeDefault(0) swaps entry 0 with itself and still returns true.
    std::swap(entries_[0], entries_[static_cast<std::size_t>(s)]);
    return true;
}
