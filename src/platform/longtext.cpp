#include "platform/longtext.h"

#include <QHash>
#include <array>
#include <cmath>

namespace {
// Advances of single characters, each asked of the font once.
class Advances {
  public:
    explicit Advances(const QFontMetricsF& fm) : fm_(fm) { latin_.fill(NAN); }
    double of(QChar c)
    {
        if (c.unicode() < latin_.size()) {
            double& a = latin_[c.unicode()];
            if (std::isnan(a))
                a = fm_.horizontalAdvance(c);
            return a;
        }
        auto it = other_.find(c);
        if (it == other_.end())
            it = other_.insert(c, fm_.horizontalAdvance(c));
        return *it;
    }

  private:
    const QFontMetricsF& fm_;
    std::array<double, 256> latin_;
    QHash<QChar, double> other_;
};
} // namespace

double textAdvance(const QFontMetricsF& fm, const QString& text)
{
    if (text.size() <= LongTextLength)
        return fm.horizontalAdvance(text);
    Advances advances(fm);
    double width = 0;
    for (QChar c : text)
        width += advances.of(c);
    return width;
}

TextPart visiblePart(const QFontMetricsF& fm, const QString& text, double x, double left,
                     double right)
{
    if (text.size() <= LongTextLength)
        return {text, x};
    // A glyph may reach past its advance (italics, accents): a margin of a
    // few line heights either side keeps every pixel of the part that shows.
    const double margin = 4 * fm.height();
    Advances advances(fm);
    qsizetype first = 0;
    double at = x;
    while (first < text.size() && at + advances.of(text[first]) < left - margin)
        at += advances.of(text[first++]);
    qsizetype end = first;
    for (double pos = at; end < text.size() && pos <= right + margin; ++end)
        pos += advances.of(text[end]);
    return {QStringView(text).mid(first, end - first), at};
}
