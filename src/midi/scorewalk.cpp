/*
 * Turns the score into its playing order by moving a private cursor through the entries and
 * recording each one it plays. The run loop steps entry by entry; at each measure header
 * evaluateHeader first takes any jump the previous measure left pending, then reads the header's
 * repeat bar, ending bracket and road-map marks, which only set pending flags for the next header
 * or for the end of the score. Each step records the whole walk state as a WalkKey, so a state
 * that comes round again, or a visit count past the cap, ends the walk with cut set.
 */
#include "midi/scorewalk.h"

#include "score/document.h"
#include "score/notation.h"
#include "score/numericvalue.h"

#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace {
// What a road-map mark does to the walk; marks not listed do nothing here
// ("84", the Coda, is only the target of the search for it).
enum class MarkAction { None, JumpToSign, JumpToStart, Sign, Fine };

// One row of the mark table: the code stored in a header, its action, and whether a jump also arms
// the Coda or the Fine for the rest of the walk.
struct MarkRule {
    QStringView code;
    MarkAction action;
    bool alCoda;
    bool alFine;
};

constexpr MarkRule MarkRules[] = {
    {u"88", MarkAction::JumpToSign, true, false},  // D.S. al Coda
    {u"89", MarkAction::JumpToSign, false, true},  // D.S. al Fine
    {u"85", MarkAction::JumpToStart, true, false}, // D.C. al Coda
    {u"86", MarkAction::JumpToStart, false, true}, // D.C. al Fine
    {u"87", MarkAction::Sign, false, false},       {u"83", MarkAction::Fine, false, false},
};
constexpr QStringView CodaMark = u"84";
constexpr QStringView ToCodaRemark = u"/To Coda";

// Visits allowed per used entry before a walk counts as endless.
constexpr int VisitsPerEntry = 16;
constexpr int ExtraVisits = 1000;

bool sameText(const QString& text, QStringView literal)
{
    return QStringView(text).compare(literal, Qt::CaseInsensitive) == 0;
}

// Linear search of the table; codes not in it, the Coda code among them, give nullptr, and
// applyMark then does nothing.
const MarkRule* markRule(const QString& navMark)
{
    for (const MarkRule& rule : MarkRules)
        if (sameText(navMark, rule.code))
            return &rule;
    return nullptr;
}

// Everything that decides where the walk goes next.
struct WalkKey {
    // Two states with equal keys go on to identical walks, which is what lets a repeated key prove
    // the walk endless.
    int entry;
    int repeatStart;
    int signPos;
    int64_t pass;
    int64_t endingNo;
    unsigned flags;
    // Because jumpsTaken_ only gains elements, equal sizes within one walk mean equal sets, so the
    // size stands in for the set.
    std::size_t jumpsTaken; // the set of taken jump marks only grows
    friend bool operator==(const WalkKey&, const WalkKey&) = default;
};

struct WalkKeyHash {
    std::size_t operator()(const WalkKey& k) const
    {
        std::size_t h = std::hash<int64_t>()(k.pass);
        const auto mix = [&h](std::size_t v) {
            h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        };
        mix(static_cast<std::size_t>(k.entry));
        mix(static_cast<std::size_t>(k.repeatStart));
        mix(static_cast<std::size_t>(k.signPos));
        mix(static_cast<std::size_t>(k.endingNo));
        mix(k.flags);
        mix(k.jumpsTaken);
        return h;
    }
};

class Walk {
  public:
    explicit Walk(const Document& doc) : doc_(doc), last_(doc.LastEntry) {}

    WalkResult run()
    {
        WalkResult result;
        // The max keeps a negative product from becoming a huge unsigned cap.
        const std::size_t maxVisits =
            static_cast<std::size_t>(std::max(0, VisitsPerEntry * last_ + ExtraVisits));
        std::unordered_set<WalkKey, WalkKeyHash> seen;
        while (!ended_ && WalkEntry <= last_) {
            // The key is taken before the entry is handled, so coming back to the same entry with
            // the same pass, marks and pending jumps stops the walk instead of looping.
            if (!seen.insert(key()).second) {
                result.cut = true;
                break;
            }
            if (doc_.entry(WalkEntry).Kind == KindEmpty)
                ++WalkEntry; // one empty slot only
            // A header is not a visit itself: it is evaluated, which may move the cursor, and the
            // entry after wherever the cursor lands is recorded.
            if (doc_.entry(WalkEntry).isHeader()) {
                evaluateHeader();
                if (ended_)
                    break;
                ++WalkEntry;
            }
            if (result.visits.size() >= maxVisits) {
                result.cut = true;
                break;
            }
            // A header right after a header (an empty measure) is visited
            // here without being evaluated.
            result.visits.push_back(WalkEntry);
            ++WalkEntry;
            // Past the last entry no header follows to carry pending jumps, so they are taken
            // here; with none due, the loop condition ends the walk.
            if (WalkEntry > last_)
                takeEndOfScoreJumps();
        }
        return result;
    }

  private:
    WalkKey key() const
    {
        const unsigned flags = unsigned(RepeatDue) | unsigned(SignJumpDue) << 1 |
                               unsigned(StartJumpDue) << 2 | unsigned(EndDue) << 3 |
                               unsigned(CodaJumpDue) << 4 | unsigned(AlFine) << 5 |
                               unsigned(AlCoda) << 6;
        return {WalkEntry, RepeatStart, SignPos, Pass, EndingNo, flags, jumpsTaken_.size()};
    }

    void takeEndOfScoreJumps()
    {
        // Each step tests WalkEntry again, so only the first due jump in the order repeat, D.S.,
        // D.C. is taken; the others stay pending.
        if (WalkEntry > last_ && RepeatDue) {
            WalkEntry = RepeatStart;
            ++Pass;
            RepeatDue = false;
        }
        if (WalkEntry > last_ && SignJumpDue) {
            WalkEntry = RepeatStart = SignPos;
            SignJumpDue = false;
        }
        if (WalkEntry > last_ && StartJumpDue) {
            WalkEntry = RepeatStart = 1;
            StartJumpDue = false;
        }
    }

    void evaluateHeader()
    {
        // Jumps armed in the previous measure are taken at the header after it, so the measure
        // holding a jump mark or repeat end is played through first.
        if (SignJumpDue) {
            WalkEntry = RepeatStart = SignPos;
            SignJumpDue = false;
        }
        if (StartJumpDue) {
            WalkEntry = RepeatStart = 1;
            StartJumpDue = false;
        }
        if (EndDue) {
            ended_ = true;
            return;
        }
        if (CodaJumpDue) {
            CodaJumpDue = false;
            FindCoda();
            if (ended_)
                return;
        }
        // A repeat raises Pass but not EndingNo. Example: a plain repeat ends with Pass 1 and
        // EndingNo 1, so it is due; back at its start Pass is 2, and at the repeat end 2 ≠ 1
        // resets Pass to 1 and the walk goes on.
        if (RepeatDue) {
            WalkEntry = RepeatStart;
            ++Pass;
            RepeatDue = false;
        }

        // The marks of the header the walk now stands on.
        if (sameText(header().BarCode, BarCodeRepeatStart) && WalkEntry > RepeatStart) {
            RepeatStart = WalkEntry;
            EndingNo = Pass = 1;
        }
        // A bracket below the current pass is skipped header by header until one reaches it; on
        // pass 2 a bracket of 1 is passed over, and at a bracket of 2 Pass and EndingNo both
        // become 2.
        const double ending = bracketValue();
        if (ending > 0 && ending < static_cast<double>(Pass)) {
            do {
                FindNextMeasure();
                if (ended_)
                    return;
            } while (bracketValue() < static_cast<double>(Pass));
            EndingNo = Pass = roundHalfEven(bracketValue());
        }
        const ScoreEntry& h = header();
        if (sameText(h.BarCode, BarCodeRepeatEnd)) {
            if (Pass == EndingNo)
                RepeatDue = true;
            else
                Pass = 1;
        }
        applyMark(h.Frets[NavMarkSlot]);
        // The "/To Coda" remark counts only once an al-Coda jump has been taken; before that the
        // walk plays through it.
        if (AlCoda && sameText(h.Frets[RemarkSlot], ToCodaRemark))
            CodaJumpDue = true;
    }

    void applyMark(const QString& navMark)
    {
        const MarkRule* rule = markRule(navMark);
        if (!rule)
            return;
        switch (rule->action) {
        case MarkAction::JumpToSign:
        case MarkAction::JumpToStart:
            // Each jump mark is taken once per walk, so that an al-Fine with
            // no Fine or an al-Coda with no "/To Coda" after it ends.
            if (!jumpsTaken_.insert(WalkEntry).second)
                return;
            (rule->action == MarkAction::JumpToSign ? SignJumpDue : StartJumpDue) = true;
            AlCoda = AlCoda || rule->alCoda;
            AlFine = AlFine || rule->alFine;
            // After a jump, repeats start again from pass 1, so a repeat end met after it is taken
            // again.
            EndingNo = Pass = 1;
            break;
        case MarkAction::Sign:
            // Only the latest Sign seen counts; with none, a D.S. returns to entry 1, the initial
            // SignPos.
            SignPos = WalkEntry;
            break;
        case MarkAction::Fine:
            // A Fine is passed over unless an al-Fine jump was taken earlier; when armed it ends
            // the walk at the next header.
            if (AlFine)
                EndDue = true;
            break;
        case MarkAction::None:
            break;
        }
    }

    const ScoreEntry& header() const { return doc_.entry(WalkEntry); }
    double bracketValue() const { return numericValue(header().Frets[BracketTextSlot]); }

    // Moves to the next header with the Coda mark; none ends the walk.
    void FindCoda()
    {
        // The search starts after the current entry, so a Coda mark on the header the walk stands
        // on is not found.
        for (++WalkEntry; WalkEntry <= last_; ++WalkEntry) {
            const ScoreEntry& e = doc_.entry(WalkEntry);
            if (e.isHeader() && sameText(e.Frets[NavMarkSlot], CodaMark))
                return;
        }
        ended_ = true;
    }

    // Moves to the next header of any kind; none ends the walk.
    void FindNextMeasure()
    {
        for (++WalkEntry; WalkEntry <= last_; ++WalkEntry) {
            if (doc_.entry(WalkEntry).isHeader())
                return;
        }
        ended_ = true;
    }

    const Document& doc_;
    const int last_;
    bool ended_ = false;
    std::unordered_set<int> jumpsTaken_;

    int WalkEntry = 1;
    int64_t Pass = 1;
    int64_t EndingNo = 1;
    // Where a repeat end sends the walk; a D.S. or D.C. also moves it to the jump target.
    int RepeatStart = 1;
    int SignPos = 1;
    bool RepeatDue = false;
    bool SignJumpDue = false;
    bool StartJumpDue = false;
    bool EndDue = false;
    bool CodaJumpDue = false;
    bool AlFine = false;
    bool AlCoda = false;
};
} // namespace

WalkResult walkScore(const Document& doc)
{
    return Walk(doc).run();
}
