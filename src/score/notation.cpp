/*
 * Looks up codes in the notation tables and splits a fret text into the tie, mark, printed text
 * and slide parts that the staff box draws.
 */
#include "score/notation.h"

#include "score/numericvalue.h"

BarKind barKind(QStringView code)
{
    if (code.isEmpty())
        return BarKind::Plain;
    if (code == u"93")
        return BarKind::LinePlain;
    if (code == u"94")
        return BarKind::Double;
    if (code == u"95")
        return BarKind::BeginDouble;
    if (code == u"98")
        return BarKind::RepeatStart;
    if (code == u"99")
        return BarKind::RepeatEnd;
    return BarKind::Unknown;
}

bool sortsBeforeOne(QStringView text)
{
    // Compares only the first UTF-16 code unit, so ' ' and '0' sort before '1', while '1' and
    // letters do not.
    return text.isEmpty() || text.front() < u'1';
}

QString normalizedBarCode(const QString& code)
{
    return sortsBeforeOne(code) ? QString() : code;
}

const NavMarkInfo* navMarkInfo(QStringView code)
{
    for (const NavMarkInfo& row : NavMarkTable)
        if (row.code == code)
            return &row;
    return nullptr;
}

FretTextSplit splitStaffFretText(const QString& stored, int kind)
{
    FretTextSplit s;
    QString t = trimBlanks(stored);
    if (t.contains(u'^')) {
        s.tie = true;
        t.chop(1);
    }
    // The position is counted in the untrimmed stored text, so leading blanks shift it: ' 7<'
    // gives 3.
    s.markPos = static_cast<int>(stored.indexOf(u'<')) + 1;
    if (s.markPos == 0)
        s.markPos = static_cast<int>(stored.indexOf(u'>')) + 1;
    if (s.markPos > 0 && !t.isEmpty()) {
        s.mark = t.right(1);
        t.chop(1);
    }
    if (t == u"/") {
        s.slash = true;
        s.text = t;
        s.before = t;
        return s;
    }
    // These are the half, dotted half and whole notes, so '3' becomes '[3]'. The slide split then
    // runs on the bracketed text.
    if (kind >= KindHalf && kind <= KindWhole)
        t = u'[' + t + u']';
    s.text = t;
    qsizetype d = t.indexOf(u'-');
    if (d >= 0) {
        s.connector = GlyphSlide;
    } else {
        d = t.indexOf(u'=');
        if (d >= 0)
            s.connector = GlyphSlideDouble;
    }
    if (s.connector) {
        s.before = t.left(d);
        s.after = t.mid(d + 1);
    } else {
        s.before = t;
    }
    return s;
}
