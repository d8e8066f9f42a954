/*
 * Parses the number that a text begins with, independent of locale, and also rounds to int and
 * trims blanks. scanNumber copies the accepted characters into a plain ASCII string for
 * std::from_chars to parse. Its returned index lets isWholeNumber check that nothing follows the
 * number.
 */
#include "score/numericvalue.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Scans the number the text begins with (leading blanks, an optional sign,
// digits with at most one point, an exponent only when a digit follows its
// sign) into scanned, without a "+". Returns the index after the number, or
// 0 when the text begins with none.
qsizetype scanNumber(const QString& text, std::string& scanned)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;

    // A '+' is consumed but not copied, because std::from_chars does not accept a leading plus.
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            scanned += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            scanned += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            scanned += '.';
            point = true;
        } else {
            break;
        }
    }
    // A sign or a point with no digit is no number, so '-.' and '.' give 0.
    if (!digits)
        return 0;

    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            if (text[j] == u'-')
                exponent += '-';
            ++j;
        }
        // An 'e' with no digit after its sign is left unread, so '3e' and '3e+' both read as 3.
        if (j < n && isDigit(text[j])) {
            for (; j < n && isDigit(text[j]); ++j)
                exponent += char(text[j].unicode());
            scanned += exponent;
            i = j;
        }
    }
    return i;
}
} // namespace

double numericValue(const QString& text)
{
    std::string scanned;
    if (scanNumber(text, scanned) == 0)
        return 0;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(scanned.data(), scanned.data() + scanned.size(), value);
    (void)ptr;
    // Out-of-range text such as '1e999' gives 0 rather than infinity.
    if (ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

bool isWholeNumber(const QString& text)
{
    const QString t = trimBlanks(text);
    std::string scanned;
    return !t.isEmpty() && scanNumber(t, scanned) == t.size();
}

int roundHalfEven(double v)
{
    // nearbyint follows the current rounding mode, which is half-to-even by default: 2.5 gives 2
    // and 3.5 gives 4. Values beyond the int range are clamped to its limits, and NaN gives the
    // lowest.
    const double r = std::nearbyint(v);
    if (!(r > -2147483648.0))
        return -2147483647 - 1;
    if (!(r < 2147483647.0))
        return 2147483647;
    return static_cast<int>(r);
}

QString trimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}
