#include "platform/initext.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

// The rules below were measured against QSettings of Qt 6.4 (tests/fuzz/
// fuzz_settings.cpp compares the bytes of both for any file and values).
// Qt 6.4 keeps no order of the file: it writes sections and keys sorted by
// name, whatever the order they were read or set in.

namespace {
constexpr QByteArrayView IniBom("\xEF\xBB\xBF");

// Blanks between the lines of INI text.
bool isIniBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// What a line's scan stops at: its end, a quote, a comment, '=' and '\'.
bool isIniMark(char ch)
{
    return ch == '\n' || ch == '\r' || ch == '"' || ch == ';' || ch == '=' || ch == '\\';
}

int iniHexDigit(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    return -1;
}

int iniOctalDigit(char ch)
{
    return ch >= '0' && ch <= '7' ? ch - '0' : -1;
}

// One line as QSettings cuts INI text: a section header, a key and its
// value, or anything else. A line ends at a line break or a ';' outside
// quotes; a quoted part goes on over line breaks, and a '\' takes the next
// character (a line break included) into the line. Blank lines and lines
// that start with ';' are skipped.
struct IniLine {
    qsizetype start = 0;
    qsizetype size = 0;
    qsizetype equals = -1; // the first '=' outside quotes, counted from the text's start
};

// The line at pos, which moves to its end; false when no line is left.
bool nextIniLine(QByteArrayView text, qsizetype& pos, IniLine& line)
{
    const qsizetype n = text.size();
    bool inQuotes = false;
    bool ended = false;
    line.equals = -1;
    qsizetype start = pos;
    while (start < n && isIniBlank(text[start]))
        ++start;
    qsizetype i = start;
    while (i < n && !ended) {
        const char ch = text[i++];
        if (!isIniMark(ch))
            continue;
        switch (ch) {
        case '=':
            if (!inQuotes && line.equals < 0)
                line.equals = i - 1;
            break;
        case '\n':
        case '\r':
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                ended = true;
            }
            break;
        case '\\':
            if (i < n) {
                const char taken = text[i++];
                // \n, \r, \r\n and \n\r each end a line.
                if (i < n &&
                    ((taken == '\n' && text[i] == '\r') || (taken == '\r' && text[i] == '\n')))
                    ++i;
            }
            break;
        case '"':
            inQuotes = !inQuotes;
            break;
        default: // ';'
            if (i == start + 1) {
                while (i < n && text[i] != '\n' && text[i] != '\r')
                    ++i;
                while (i < n && isIniBlank(text[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                ended = true;
            }
            break;
        }
    }
    pos = i;
    line.start = start;
    line.size = i - start;
    return line.size > 0;
}

// A section or key name as written: '\' stands for '/', %XX and %UXXXX for
// the character of that code. The bytes are UTF-8 (QString::fromUtf8, which
// drops a byte-order mark at the start).
QString unescapedIniKey(QByteArrayView escaped)
{
    const QString decoded = QString::fromUtf8(escaped);
    const qsizetype n = decoded.size();
    QString key;
    key.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = decoded[i];
        if (ch == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == n - 1) {
            key += ch;
            ++i;
            continue;
        }
        const bool wide = decoded[i + 1] == u'U';
        const qsizetype first = wide ? i + 2 : i + 1;
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code =
            first + digits <= n ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            key += u'%';
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

void chopIniBlanks(QString& text, qsizetype limit)
{
    qsizetype n = text.size();
    while (n > limit && (text[n - 1] == u' ' || text[n - 1] == u'\t'))
        --n;
    text.truncate(n);
}

// A value's text as written, unescaped: a text, or a list when a ','
// stands outside quotes (true). Blanks around an unquoted text or item are
// dropped; quotes keep them. Escapes: \a \b \f \n \r \t \v \" \? \' \\,
// \x and hex digits, '\' and octal digits (the code taken modulo 0x10000),
// '\' and a line break for none; '\' and anything else drops both. The rest
// is UTF-8, decoded across the escapes and quotes between its bytes; bytes
// of a character left unfinished at the end are dropped.
bool unescapeIniValue(QByteArrayView s, QString& text, QStringList& list)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const qsizetype n = s.size();
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false; // the current text or item had quotes
    qsizetype keep = 0;  // blanks at the end are dropped only past this
    qsizetype i = 0;
    bool chopAtEnd = true; // false after an escape that ends the value
    const auto skipBlanks = [&] {
        while (i < n && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        keep = text.size();
    };
    // The digits of a \x or octal escape; false when they end the value.
    const auto takeDigits = [&](char16_t code, int base) {
        for (;;) {
            const int digit =
                i < n ? (base == 16 ? iniHexDigit(uchar(s[i])) : iniOctalDigit(s[i])) : -1;
            if (digit < 0)
                break;
            code = char16_t(code * base + digit);
            ++i;
        }
        text += QChar(code);
        keep = text.size();
        return i < n;
    };
    skipBlanks();
    while (i < n) {
        const char ch = s[i];
        if (ch == '\\') {
            ++i;
            if (i >= n) {
                chopAtEnd = false;
                break;
            }
            const char e = s[i++];
            static constexpr char escapes[][2] = {
                {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool simple = false;
            for (const auto& pair : escapes) {
                if (e == pair[0]) {
                    text += QLatin1Char(pair[1]);
                    simple = true;
                    break;
                }
            }
            if (simple) {
                keep = text.size();
                continue;
            }
            if (e == 'x') {
                if (i >= n) {
                    chopAtEnd = false;
                    break;
                }
                if (iniHexDigit(uchar(s[i])) >= 0) {
                    if (!takeDigits(0, 16)) {
                        chopAtEnd = false;
                        break;
                    }
                    continue;
                }
            } else if (iniOctalDigit(e) >= 0) {
                if (!takeDigits(char16_t(iniOctalDigit(e)), 8)) {
                    chopAtEnd = false;
                    break;
                }
                continue;
            } else if (e == '\n' || e == '\r') {
                if (i < n && (s[i] == '\n' || s[i] == '\r') && s[i] != e)
                    ++i;
            }
            keep = text.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (ch == ',' && !inQuotes) {
            if (!quoted)
                chopIniBlanks(text, keep);
            isList = true;
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype j = i + 1;
            while (j < n && s[j] != '\\' && s[j] != '"' && s[j] != ',')
                ++j;
            text += utf8(s.sliced(i, j - i));
            i = j;
        }
    }
    if (chopAtEnd && !quoted)
        chopIniBlanks(text, keep);
    if (isList)
        list.append(text);
    return isList;
}

// "@Rect(1 2 3 4)" as its parts between the parentheses, split at blanks.
QStringList iniArguments(QStringView s, qsizetype open)
{
    QStringList parts;
    QString part;
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u')') {
            parts.append(part);
        } else if (c == u' ') {
            parts.append(part);
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

QVariant streamedIniValue(QStringView s, qsizetype offset, QDataStream::Version version)
{
    QByteArray bytes = s.sliced(offset).toLatin1();
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(version);
    QVariant value;
    stream >> value;
    return value;
}

// A text with its type: "@ByteArray(...)", "@String(...)", "@Variant(...)",
// "@DateTime(...)", "@Rect(x y w h)", "@Size(w h)", "@Point(x y)" and
// "@Invalid()" are typed values; "@@" stands for '@'; any other text is
// itself.
QVariant typedIniValue(const QString& s)
{
    if (!s.startsWith(u'@'))
        return s;
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1StringView("@ByteArray(")))
            return QStringView(s).sliced(11).chopped(1).toLatin1();
        if (s.startsWith(QLatin1StringView("@String(")))
            return QStringView(s).sliced(8).chopped(1).toString();
        if (s.startsWith(QLatin1StringView("@Variant(")))
            return streamedIniValue(s, 9, QDataStream::Qt_4_0);
        if (s.startsWith(QLatin1StringView("@DateTime(")))
            return streamedIniValue(s, 10, QDataStream::Qt_5_6);
        if (s.startsWith(QLatin1StringView("@Rect("))) {
            const QStringList a = iniArguments(s, 5);
            if (a.size() == 4)
                return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
        } else if (s.startsWith(QLatin1StringView("@Size("))) {
            const QStringList a = iniArguments(s, 5);
            if (a.size() == 2)
                return QSize(a[0].toInt(), a[1].toInt());
        } else if (s.startsWith(QLatin1StringView("@Point("))) {
            const QStringList a = iniArguments(s, 6);
            if (a.size() == 2)
                return QPoint(a[0].toInt(), a[1].toInt());
        } else if (s == QLatin1StringView("@Invalid()")) {
            return QVariant();
        }
    }
    if (s.startsWith(QLatin1StringView("@@")))
        return s.sliced(1);
    return s;
}

// A list: texts, with "@@" for '@'; or, when an item starts with a single
// '@', every item with its type.
QVariant iniList(const QStringList& items)
{
    QStringList texts = items;
    for (QString& text : texts) {
        if (!text.startsWith(u'@'))
            continue;
        if (text.size() < 2 || text[1] != u'@') {
            QVariantList typed;
            for (const QString& item : items)
                typed.append(typedIniValue(item));
            return typed;
        }
        text.remove(0, 1);
    }
    return texts;
}

QVariant iniValue(QByteArrayView written)
{
    QString text;
    QStringList list;
    return unescapeIniValue(written, text, list) ? iniList(list) : typedIniValue(text);
}

// The text of each section, under the prefix of its keys: "" for [General]
// and the lines before any header, "Name/" for [Name]. A section named
// twice is one, its parts joined by a line break. Qt 6.4 starts reading
// past a UTF-8 byte-order mark but keeps the mark in the lines before the
// first header.
QMap<QString, QByteArray> iniSections(QByteArrayView text)
{
    QMap<QString, QByteArray> sections;
    QString prefix;
    qsizetype partStart = 0;
    qsizetype pos = text.startsWith(IniBom) ? IniBom.size() : 0;
    IniLine line;
    const auto endPart = [&](qsizetype end) {
        QByteArray& part = sections[prefix];
        if (!part.isEmpty())
            part += '\n';
        part += text.sliced(partStart, end - partStart);
    };
    while (nextIniLine(text, pos, line)) {
        const QByteArrayView header = text.sliced(line.start, line.size);
        if (!header.startsWith('['))
            continue;
        endPart(line.start);
        qsizetype close = header.indexOf(']');
        if (close < 0)
            close = header.size();
        const QByteArrayView name = header.first(close).sliced(1).trimmed();
        if (name.compare("general", Qt::CaseInsensitive) == 0) {
            prefix.clear();
        } else {
            prefix = name.compare("%general", Qt::CaseInsensitive) == 0
                         ? QString::fromLatin1(name.sliced(1))
                         : unescapedIniKey(name);
            prefix += u'/';
        }
        partStart = pos;
    }
    endPart(text.size());
    return sections;
}

void appendIniHex(QByteArray& out, uint code, int digits)
{
    out += QByteArray::number(code, 16).toUpper().rightJustified(digits, '0');
}

// A section or key name: ASCII letters and digits, '_', '-' and '.' as they
// are, '/' as '\', any other character as %XX (up to U+00FF) or %UXXXX (one
// for each UTF-16 unit).
void appendIniKey(QByteArray& out, QStringView key)
{
    for (const QChar c : key) {
        const char16_t ch = c.unicode();
        if (ch == u'/') {
            out += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
                   (ch >= u'0' && ch <= u'9') || ch == u'_' || ch == u'-' || ch == u'.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            appendIniHex(out, ch, 2);
        } else {
            out += "%U";
            appendIniHex(out, ch, 4);
        }
    }
}

// A value of any type as the text QSettings writes for it.
QString iniValueText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray:
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(v.toByteArray()) + u')';
    case QMetaType::QKeySequence:
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        const QString text = v.toString();
        if (text.contains(QChar::Null))
            return QStringLiteral("@String(") + text + u')';
        return text.startsWith(u'@') ? u'@' + text : text;
    }
    case QMetaType::QRect: {
        const QRect r = v.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    }
    case QMetaType::QSize: {
        const QSize s = v.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(s.width()).arg(s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = v.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
    }
    default: {
        // Anything else in QDataStream's form, a date and time in that of Qt 5.6.
        const bool dateTime = v.typeId() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << v;
        }
        return (dateTime ? QStringLiteral("@DateTime(") : QStringLiteral("@Variant(")) +
               QString::fromLatin1(bytes) + u')';
    }
    }
}

// A text as written: '"' and '\' escaped; \0, \a, \b, \f, \n, \r, \t, \v
// for those, \x and lowercase hex for other codes up to 0x1F, and for a hex
// digit right after \0 or \x (which would read as part of it); the rest in
// UTF-8, but for a typed value of bytes ("@ByteArray(", "@Variant(",
// "@DateTime("), where 0x7F and up are \x too. Quotes around a text with
// ',', ';' or '=', or with a blank first or last.
void appendIniText(QByteArray& out, QStringView text)
{
    const bool bytes = text.startsWith(QLatin1StringView("@ByteArray(")) ||
                       text.startsWith(QLatin1StringView("@Variant(")) ||
                       text.startsWith(QLatin1StringView("@DateTime("));
    const qsizetype start = out.size();
    bool quote = false;
    bool escapeHexDigit = false;
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (const QChar c : text) {
        const char16_t ch = c.unicode();
        if (ch == u';' || ch == u',' || ch == u'=')
            quote = true;
        if (escapeHexDigit && iniHexDigit(ch) >= 0) {
            out += "\\x" + QByteArray::number(uint(ch), 16);
            continue;
        }
        escapeHexDigit = false;
        switch (ch) {
        case u'\0':
            out += "\\0";
            escapeHexDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && bytes)) {
                out += "\\x" + QByteArray::number(uint(ch), 16);
                escapeHexDigit = true;
            } else if (bytes) {
                out += char(ch);
            } else {
                // One unit at a time: the encoder pairs the halves of a
                // surrogate pair, and drops a first half left at the end.
                out += utf8(QStringView(&c, 1));
            }
            break;
        }
    }
    if (quote || (start < out.size() && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A value as written after "key=": a list (but for a QVariantList of one
// item, which is one value) as its items' texts joined by ", ", an empty
// one as "@Invalid()"; anything else as its text.
void appendIniValue(QByteArray& out, const QVariant& value)
{
    const int type = value.typeId();
    if (type == QMetaType::QStringList ||
        (type == QMetaType::QVariantList && value.toList().size() != 1)) {
        const QVariantList items = value.toList();
        if (items.isEmpty())
            out += "@Invalid()";
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += ", ";
            appendIniText(out, iniValueText(items[i]));
        }
    } else {
        appendIniText(out, iniValueText(value));
    }
}
} // namespace

IniValues parseIniText(QByteArrayView text)
{
    IniValues values;
    // Sections in the order of their prefixes: where two give the same
    // key ("[a]" with "b\c=", and "[a\b]" with "c="), the later one's value
    // is kept, as is the later line's within a section.
    const QMap<QString, QByteArray> sections = iniSections(text);
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        const QByteArrayView part(it.value());
        qsizetype pos = 0;
        IniLine line;
        while (nextIniLine(part, pos, line)) {
            if (line.equals < 0)
                continue; // a line QSettings cannot read
            const QByteArrayView whole = part.sliced(line.start, line.size);
            const qsizetype equals = line.equals - line.start;
            values.insert(it.key() + unescapedIniKey(whole.first(equals).trimmed()),
                          iniValue(whole.sliced(equals + 1)));
        }
    }
    return values;
}

QByteArray iniText(const IniValues& values)
{
    // Section -> name in it -> value. A key without '/' and one that starts
    // with '/' are both in [General]; the later of two such of one name is
    // written.
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        if (slash < 0)
            sections[QString()].insert(it.key(), it.value());
        else
            sections[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
    }
    QByteArray out;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (!out.isEmpty())
            out += '\n';
        QByteArray name;
        appendIniKey(name, section.key());
        if (name.isEmpty())
            out += "[General]\n";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            out += "[%General]\n"; // [General] would be the keys without a section
        else
            out += '[' + name + "]\n";
        for (auto it = section->cbegin(); it != section->cend(); ++it) {
            appendIniKey(out, it.key());
            out += '=';
            appendIniValue(out, it.value());
            out += '\n';
        }
    }
    return out;
}

QString normalizedIniKey(QStringView key)
{
    QString out;
    out.reserve(key.size());
    for (const QChar c : key) {
        if (c == u'/' && (out.isEmpty() || out.back() == u'/'))
            continue;
        out += c;
    }
    if (out.endsWith(u'/'))
        out.chop(1);
    return out;
}

QString iniTextOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',')
                                                    : value.toString();
}
