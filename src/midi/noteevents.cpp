#include "midi/noteevents.h"

#include "platform/midifile.h"
#include "score/document.h"
#include "score/notation.h"
#include "score/numericvalue.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {
constexpr QChar TieMark = u'^';
constexpr QChar SlideMark = u'-';
constexpr QChar OtherSlideMark = u'=';
// Kinds above this are headers and other non-notes, unless they are rests.
constexpr int LastNoteKindBound = 90;
// The short fifth string of the five-string banjo starts at the fifth fret.
constexpr int ShortStringStrings = 5;
constexpr int ShortStringFret = 5;

// A key for the writer: the rounded note number, or -1 when it lies outside
// 0..127, which the writer does not write and carries the time of.
int keyOf(double note)
{
    return note >= 0 && note <= 127 ? static_cast<int>(note) : -1;
}

struct MarkPositions {
    int tie = 0;   // the first "^"
    int slide = 0; // the first "-", or when there is none the first "="
};

// 1-based positions of the marks in a fret text, 0 for none; one pass.
MarkPositions markPositions(const QString& text)
{
    int tie = 0;
    int dash = 0;
    int other = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == TieMark && tie == 0)
            tie = i + 1;
        else if (c == SlideMark && dash == 0)
            dash = i + 1;
        else if (c == OtherSlideMark && other == 0)
            other = i + 1;
    }
    return {tie, dash != 0 ? dash : other};
}

int64_t halfToEven(int64_t v)
{
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(v) / 2.0));
}

class StringTrack {
  public:
    StringTrack(MidiFileWriter& writer, const Document& doc, const StringTrackSpec& setup)
        : w_(writer), doc_(doc), setup_(setup), channel_(setup.string)
    {
    }

    void step(int e)
    {
        const ScoreEntry& entry = doc_.entry(e);
        const int ticks = entryTicks(entry.Kind, setup_.ticksPerQuarter);
        if (isRestKind(entry.Kind)) {
            Pending += ticks;
            return;
        }
        if (entry.Kind > LastNoteKindBound)
            return;
        const QString& text = entry.Frets[setup_.string];
        if (text.isEmpty()) {
            Pending += ticks;
            return;
        }

        const auto [TiePos, SlidePos] = markPositions(text);
        bool Tied = TiePos > 0;
        bool Legato = false;
        // Ties look at the next entry in score order, not in walk order.
        if (TiePos > 0 && fretValue(e) != fretValue(e + 1)) {
            Tied = false;
            Legato = true;
        }
        const bool Slide = SlidePos > 0 && SlidePos < text.size();

        NoteNum = noteNumber(fretValue(e));
        if (!Tied && NoteNum > 0) {
            w_.noteOn(Pending, channel_, keyOf(NoteNum), Velocity);
            Pending = 0;
        }
        Held += ticks;
        if (Slide) {
            // The start's Off and the target's On, whether or not the note is
            // tied; a note that does not sound writes nothing but keeps its time.
            Held = halfToEven(Held);
            if (NoteNum > 0)
                w_.noteOff(Held, channel_, keyOf(NoteNum));
            else
                w_.carry(Pending + Held); // no On took the silence before it
            NoteNum = noteNumber(numericValue(text.right(text.size() - SlidePos)));
            if (NoteNum > 0)
                w_.noteOn(0, channel_, keyOf(NoteNum), 2 * Velocity / 3);
            Pending = 0;
        }
        if (!Tied) {
            if (NoteNum > 0)
                w_.noteOff(Held, channel_, keyOf(NoteNum));
            else
                Pending += Held; // a note that does not sound keeps its time
            Held = 0;
        }
        Velocity = Legato ? Velocity / 2 : FullVelocity;
    }

  private:
    // The numeric value of the string's fret text in entry e, worked out
    // once per entry: the walk comes back to entries, and each note also
    // reads the next one.
    double fretValue(int e)
    {
        if (e < 0 || e > LastScoreIndex)
            return 0; // an empty slot
        double& v = values_[static_cast<std::size_t>(e)];
        if (std::isnan(v))
            v = numericValue(doc_.entry(e).Frets[setup_.string]);
        return v;
    }

    // The note number of a fret value on this string, in double so that no
    // text can overflow it.
    double noteNumber(double fret) const
    {
        if (doc_.NumStrings == ShortStringStrings && setup_.string == ShortStringStrings &&
            fret > ShortStringFret)
            fret -= ShortStringFret;
        return std::nearbyint(fret + setup_.pitch);
    }

    MidiFileWriter& w_;
    const Document& doc_;
    const StringTrackSpec& setup_;
    const int channel_;

    std::vector<double> values_ =
        std::vector<double>(ScoreSize, std::numeric_limits<double>::quiet_NaN());

    int Velocity = FullVelocity;
    int64_t Pending = 0;
    int64_t Held = 0;
    double NoteNum = 0;
};
} // namespace

int entryTicks(int kind, int ticksPerQuarter)
{
    return ticksPerQuarter * kindUnits(kind) / UnitsPerQuarter;
}

void writeStringTrack(MidiFileWriter& writer, const Document& doc, const std::vector<int>& visits,
                      const StringTrackSpec& setup)
{
    if (setup.string < 1 || setup.string > MaxStrings)
        return;
    writer.programChange(0, setup.string, setup.program);
    StringTrack track(writer, doc, setup);
    for (int e : visits)
        track.step(e);
}
