/*
 * Writes a ScoreEntry as nine CR LF lines and reads it back through ItemReader, a cursor over
 * decoded text that takes one item at a time. The reader treats commas and line ends alike, so
 * only the order of the items matters. ReadEntryRecord takes the same eighteen items in the order
 * WriteEntryRecord writes them: eight numbers, then four texts, then six fret texts. The writer
 * quotes every text so that the reader can take it whole.
 */
#include "score/entryrecord.h"

#include <initializer_list>

namespace {
const QString Eol = QStringLiteral("\r\n");

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}
} // namespace

namespace {
// Appends a text between quotes: '"' as '\'', CR and LF as blanks, so that
// every written file reads back.
void appendQuoted(QString& out, const QString& text)
{
    out += u'"';
    for (QChar c : text) {
        if (c == u'"')
            c = u'\'';
        else if (c == u'\r' || c == u'\n')
            c = u' ';
        out += c;
    }
    out += u'"';
}

void appendNumber(QString& out, int16_t v)
{
    out += QString::number(v);
}
} // namespace

QString quotedItem(const QString& text)
{
    QString out;
    appendQuoted(out, text);
    return out;
}

void WriteEntryRecord(QString& out, const ScoreEntry& e)
{
    // Joins the numbers of one line with commas and no blanks, for example 3,999,0.
    const auto numbers = [&out](std::initializer_list<int16_t> values) {
        bool first = true;
        for (int16_t v : values) {
            if (!first)
                out += u',';
            appendNumber(out, v);
            first = false;
        }
    };
    numbers({e.Measure, e.Kind, e.XPos});
    out += Eol;
    numbers({e.CellEnd, e.BeatUnit, e.Beats, e.Width});
    out += Eol;
    numbers({e.BeamCode});
    for (const QString& t : {e.BarCode, e.LeftHand.text(), e.RightHand.text(), e.Chord}) {
        out += u',';
        appendQuoted(out, t);
    }
    out += Eol;
    // Writes one line per string, top string first, and quotes each fret text even when it is
    // empty.
    for (int k = 1; k <= MaxStrings; ++k) {
        appendQuoted(out, e.Frets[k]);
        out += Eol;
    }
}

void ItemReader::skipBlanks()
{
    while (pos_ < text_.size() && text_[pos_] == u' ')
        ++pos_;
}

// Takes one comma or one line end (CR LF, LF or CR) when one follows.
void ItemReader::takeSeparator()
{
    if (pos_ >= text_.size())
        return;
    const QChar c = text_[pos_];
    if (c == u',' || c == u'\n') {
        ++pos_;
    } else if (c == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n')
            ++pos_;
    }
}

bool ItemReader::atEnd()
{
    // Unlike skipBlanks, this also passes line ends, so empty lines after the last record count as
    // the end.
    while (pos_ < text_.size() && (text_[pos_] == u' ' || isLineEnd(text_[pos_])))
        ++pos_;
    return pos_ >= text_.size();
}

bool ItemReader::readItem(Item& item)
{
    skipBlanks();
    if (pos_ >= text_.size())
        return false;
    if (text_[pos_] == u'"') {
        // A quoted text runs to the next '"' with no escape. An unclosed quote fails and leaves
        // pos_ at the opening quote.
        const qsizetype close = text_.indexOf(u'"', pos_ + 1);
        if (close < 0)
            return false;
        item.text = text_.mid(pos_ + 1, close - pos_ - 1).toString();
        item.quoted = true;
        pos_ = close + 1;
        // Blanks after the closing quote are dropped. Any other character before the separator is
        // left to start the next item.
        skipBlanks();
        takeSeparator();
        return true;
    }
    qsizetype end = pos_;
    // An unquoted item ends at a comma or a line end, and its trailing blanks are trimmed: ' 12 ,'
    // gives '12'.
    while (end < text_.size() && text_[end] != u',' && !isLineEnd(text_[end]))
        ++end;
    qsizetype last = end;
    while (last > pos_ && text_[last - 1] == u' ')
        --last;
    item.text = text_.mid(pos_, last - pos_).toString();
    item.quoted = false;
    pos_ = end;
    takeSeparator();
    return true;
}

bool ItemReader::readInt16(int16_t& value)
{
    Item item;
    if (!readItem(item) || item.quoted)
        return false;
    const QString& t = item.text;
    qsizetype i = 0;
    // One sign is allowed, then at least one digit and nothing else: '-7' passes, while '+', ''
    // and '1.0' fail.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    if (i == t.size())
        return false;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (t[j] < u'0' || t[j] > u'9')
            return false;
    }
    bool ok = false;
    const int v = t.toInt(&ok); // plain decimal digits only, checked above
    if (!ok || v < -32768 || v > 32767)
        return false;
    value = static_cast<int16_t>(v);
    return true;
}

bool ItemReader::readText(QString& value)
{
    Item item;
    if (!readItem(item))
        return false;
    value = item.text;
    return true;
}

bool ReadEntryRecord(ItemReader& reader, ScoreEntry& e)
{
    QString left;
    QString right;
    // The && chain stops at the first item that fails, so the fields before it are filled and the
    // later ones keep their old values.
    const bool ok =
        reader.readInt16(e.Measure) && reader.readInt16(e.Kind) && reader.readInt16(e.XPos) &&
        reader.readInt16(e.CellEnd) && reader.readInt16(e.BeatUnit) && reader.readInt16(e.Beats) &&
        reader.readInt16(e.Width) && reader.readInt16(e.BeamCode) && reader.readText(e.BarCode) &&
        reader.readText(left) && reader.readText(right) && reader.readText(e.Chord) &&
        reader.readText(e.Frets[1]) && reader.readText(e.Frets[2]) && reader.readText(e.Frets[3]) &&
        reader.readText(e.Frets[4]) && reader.readText(e.Frets[5]) && reader.readText(e.Frets[6]);
    // The hand fields are set even on failure; a text that was never read leaves a blank.
    e.LeftHand.set(left);
    e.RightHand.set(right);
    return ok;
}
