#include "editor/beams.h"

#include "score/document.h"
#include "score/notation.h"

#include <span>

namespace {

// A note's code is only known once the next note is seen, so the steps
// below read and rewrite the codes of cur's neighbours through these.
int codeAt(const Document& doc, int i)
{
    return doc.entry(i).BeamCode;
}
int kindAt(const Document& doc, int i)
{
    return doc.entry(i).Kind;
}
void setCode(Document& doc, int i, int value)
{
    if (ScoreEntry* e = doc.slot(i))
        e->BeamCode = clamp16(value);
}

void groupReset(BeamState& st)
{
    st.BeamCount = 0;
    st.BeamPrev = 0;
    st.TripletCount = 0;
    st.EighthCount = 0;
}

// Quarter-length notes and the quarter rest end the group; EighthCount stays.
void endGroup(BeamState& st)
{
    st.TripletCount = 0;
    st.BeamCount = 0;
    st.BeamPrev = 0;
}

bool isTripletRestCode(const Document& doc, int i, int beamCode)
{
    return kindAt(doc, i) == Kind16thTripletRest && codeAt(doc, i) == beamCode;
}

// A 16th-triplet rest: counts first, then may mark itself BeamBackStubLeft, to
// be read by the 16th triplet after it. Same in simple and compound time.
void tripletRest16(Document& doc, int cur, int measFill, BeamState& st)
{
    const bool isNew = st.BeamCount == 0;
    st.TripletCount += 1;
    if (isNew)
        return;
    if (measFill % 6 == 0 || isTripletRestCode(doc, cur - 1, BeamBack))
        setCode(doc, cur, BeamBackStubLeft);
}

// Kinds every table treats alike: quarter-length notes and the rests.
// Returns false for the beamable kinds 1 to 5.
bool commonKind(Document& doc, int cur, int measFill, BeamState& st)
{
    switch (kindAt(doc, cur)) {
    case KindQuarterTriplet:
    case KindQuarter:
        setCode(doc, cur, BeamNone);
        endGroup(st);
        return true;
    case KindDottedQuarter:
        setCode(doc, cur, BeamDot);
        endGroup(st);
        return true;
    case Kind16thTripletRest:
        tripletRest16(doc, cur, measFill, st);
        return true;
    case Kind8thTripletRest:
        st.TripletCount += 1;
        return true;
    case KindQuarterRest:
        endGroup(st);
        return true;
    case Kind16thTriplet:
    case Kind16th:
    case Kind8thTriplet:
    case Kind8th:
    case KindDotted8th:
        return false;
    default:
        return true; // every other kind keeps its code and the counters
    }
}

} // namespace

void FindBeams(Document& doc, int cur, int measFill, BeamState& st)
{
    // A note retyped to a longer value must not keep a stale flag or beam.
    switch (kindAt(doc, cur)) {
    case KindEmpty:
    case KindHalf:
    case KindDottedHalf:
    case KindWhole:
        setCode(doc, cur, BeamNone);
        break;
    default:
        break;
    }
    if (measFill == 0)
        groupReset(st);
    if (st.TripletCount == 3) {
        st.TripletCount = 0;
        st.EighthCount = 0;
    }
    // The path follows cur's own BeatUnit, not the header's.
    if (doc.entry(cur).BeatUnit == 4) {
        if (measFill % beatGroupUnits(4) == 0)
            groupReset(st);
        FindBeams4(doc, cur, measFill, st);
        if (st.EighthCount == 4) {
            setCode(doc, cur - 1, BeamBack);
            st.EighthCount = 0;
        }
    } else {
        if (measFill % beatGroupUnits(8) == 0)
            groupReset(st);
        FindBeams8(doc, cur, measFill, st);
    }
}

namespace {

// One beamable note (Kinds 1 to 5) joining the grouping: cur's neighbours as
// the tables name them.
struct Step {
    Document& doc;
    int cur;
    int measFill;
    int prev; // the group's last beamable note
    int p;    // its code
    int kind; // cur's kind

    int curCode() const { return codeAt(doc, cur); }
    void setCur(int value) const { setCode(doc, cur, value); }
    void setPrev(int value) const { setCode(doc, prev, value); }
    int kindBefore() const { return kindAt(doc, cur - 1); }
};

// Code of a beamable note that starts a group, and of one that continues it.
int startCode(int kind, bool isNew)
{
    switch (kind) {
    case Kind16thTriplet:
    case Kind16th:
        return isNew ? Beam16thFlag : BeamBackDouble;
    case Kind8thTriplet:
    case Kind8th:
        return isNew ? Beam8thFlag : BeamBack;
    default: // dotted 8th
        return isNew ? Beam8thFlagDot : BeamBackDot;
    }
}

// What a note that continues a group does to prev's code and to its own,
// by P; a P without a row changes nothing. Rows that depend on more than P
// are written out where they apply.
constexpr int Keep = -1;
struct PRule {
    int p;
    int prev;
    int cur;
};
constexpr PRule Simple16thTriplet[] = {{BeamBackStubLeft, BeamBack, Keep},
                                       {Beam8thFlag, BeamNone, BeamBackStubLeft}};
constexpr PRule Simple16th[] = {{Beam16thFlag, BeamNone, Keep},
                                {BeamBackStubLeft, BeamBack, Keep},
                                {Beam8thFlag, BeamNone, BeamBackStubLeft},
                                {BeamBack, Keep, BeamBackStubLeft},
                                {Beam8thFlagDot, BeamDot, BeamBackStubLeft}};
constexpr PRule Simple8thTriplet[] = {{Beam8thFlag, BeamNone, Keep}};
constexpr PRule SimpleDotted8th[] = {{Beam16thFlag, BeamStubRight, Keep}};
// 8ths in both times, and 8th triplets and dotted 8ths in compound time.
constexpr PRule EighthRules[] = {{Beam16thFlag, BeamStubRight, Keep},
                                 {Beam8thFlag, BeamNone, Keep},
                                 {Beam8thFlagDot, BeamDot, Keep}};
constexpr PRule Compound16thTriplet[] = {{Beam8thFlag, BeamNone, BeamBackStubLeft},
                                         {BeamBack, Keep, BeamBackStubLeft},
                                         {BeamBackDot, Keep, BeamBackStubLeft},
                                         {Beam8thFlagDot, BeamDot, BeamBackStubLeft}};
constexpr PRule Compound16th[] = {{Beam8thFlag, BeamNone, BeamBackStubLeft},
                                  {BeamBackDot, Keep, BeamBackStubLeft},
                                  {Beam8thFlagDot, BeamDot, BeamBackStubLeft}};

void applyRule(const Step& s, std::span<const PRule> rules)
{
    for (const PRule& r : rules) {
        if (r.p != s.p)
            continue;
        if (r.prev != Keep)
            s.setPrev(r.prev);
        if (r.cur != Keep)
            s.setCur(r.cur);
        return;
    }
}

// Simple time, for a note that continues a group.
void continueGroup4(const Step& s)
{
    switch (s.kind) {
    case Kind16thTriplet:
        if (s.measFill % 6 == 0)
            s.setCur(BeamBackStubLeft);
        if (s.p == Beam16thFlag) {
            if (kindAt(s.doc, s.prev) == Kind16thTriplet) {
                s.setPrev(BeamNone);
            } else {
                s.setPrev(BeamStubRight);
                s.setCur(BeamBackStubLeft);
            }
        } else {
            applyRule(s, Simple16thTriplet);
        }
        break;
    case Kind16th:
        applyRule(s, Simple16th);
        break;
    case Kind8thTriplet:
        applyRule(s, Simple8thTriplet);
        break;
    case Kind8th:
        applyRule(s, EighthRules);
        break;
    case KindDotted8th:
        applyRule(s, SimpleDotted8th);
        break;
    default:
        break;
    }
}

// Compound time, for a note that continues a group.
void continueGroup8(const Step& s, const BeamState& st)
{
    switch (s.kind) {
    case Kind16thTriplet:
        if (s.measFill % 6 == 0)
            s.setCur(BeamBackStubLeft);
        if (s.p == Beam16thFlag) {
            s.setPrev(s.curCode() == BeamBackStubLeft ? BeamStubRight : BeamNone);
        } else if (s.p == BeamBackStubLeft) {
            if (kindAt(s.doc, s.prev) != Kind16th)
                s.setPrev(BeamBack);
        } else {
            applyRule(s, Compound16thTriplet);
        }
        if (isTripletRestCode(s.doc, s.cur - 1, BeamBack))
            s.setCur(BeamBack);
        break;
    case Kind16th:
        if (s.kindBefore() >= KindHalf && s.kindBefore() <= KindQuarterRest)
            s.setCur(BeamBackStubLeft);
        if (s.p == Beam16thFlag) {
            s.setPrev(s.curCode() == BeamBackStubLeft ? BeamStubRight : BeamNone);
        } else if (s.p == BeamBackStubLeft) {
            s.setPrev(s.curCode() == BeamBackDouble ? BeamBack : BeamBackStubRight);
        } else if (s.p == BeamBack) {
            s.setCur(BeamBackStubLeft);
            if (st.BeamCount > 2 && s.kindBefore() == Kind8th &&
                codeAt(s.doc, s.cur - 2) == BeamBackStubLeft)
                setCode(s.doc, s.cur - 2, BeamBackStubRight);
        } else {
            applyRule(s, Compound16th);
        }
        break;
    case Kind8thTriplet:
        if (s.p == BeamBackStubLeft) {
            if (kindAt(s.doc, s.prev - 1) != KindDotted8th)
                s.setPrev(BeamStubRight);
        } else {
            applyRule(s, EighthRules);
        }
        break;
    case Kind8th:
        if (s.p == BeamBackStubLeft) {
            if (s.kindBefore() > KindDottedQuarter)
                s.setPrev(BeamBackStubRight);
        } else {
            applyRule(s, EighthRules);
        }
        break;
    case KindDotted8th:
        applyRule(s, EighthRules);
        break;
    default:
        break;
    }
}

// Both tables: cur's own code, the rules of the table when it continues a
// group, then the counters.
void groupNote(Document& doc, int cur, int measFill, BeamState& st, bool simpleTime)
{
    if (commonKind(doc, cur, measFill, st))
        return;
    const bool isNew = st.BeamCount == 0;
    const Step s{doc,
                 cur,
                 measFill,
                 st.BeamPrev,
                 isNew ? BeamNone : codeAt(doc, st.BeamPrev),
                 kindAt(doc, cur)};
    s.setCur(startCode(s.kind, isNew));
    if (!isNew) {
        if (simpleTime)
            continueGroup4(s);
        else
            continueGroup8(s, st);
    }
    // A 16th-triplet rest holding BeamBackStubLeft marks the triplet after it,
    // new or not.
    if (s.kind == Kind16thTriplet && isTripletRestCode(doc, cur - 1, BeamBackStubLeft))
        s.setCur(BeamBackStubLeft);
    st.BeamCount += 1;
    st.BeamPrev = cur;
    if (s.kind == Kind16thTriplet || s.kind == Kind8thTriplet)
        st.TripletCount += 1;
    if (simpleTime && s.kind == Kind8th)
        st.EighthCount += 1;
}

} // namespace

void FindBeams4(Document& doc, int cur, int measFill, BeamState& st)
{
    groupNote(doc, cur, measFill, st, true);
}

void FindBeams8(Document& doc, int cur, int measFill, BeamState& st)
{
    groupNote(doc, cur, measFill, st, false);
}
