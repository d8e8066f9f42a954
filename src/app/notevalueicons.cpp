#include "app/notevalueicons.h"

#include <QPainter>
#include <QPixmap>

namespace {
struct NoteShape {
    const char* name;
    bool hollow; // half and whole notes
    bool stem;
    int flags; // 8th 1, 16th 2
    bool dotted;
    bool triplet;
};

// One row per note value, 1..11.
constexpr NoteShape shapes[NoteValueCount] = {
    {"16th triplet", false, true, 2, false, true}, {"16th", false, true, 2, false, false},
    {"8th triplet", false, true, 1, false, true},  {"8th", false, true, 1, false, false},
    {"Dotted 8th", false, true, 1, true, false},   {"Quarter triplet", false, true, 0, false, true},
    {"Quarter", false, true, 0, false, false},     {"Dotted quarter", false, true, 0, true, false},
    {"Half", true, true, 0, false, false},         {"Dotted half", true, true, 0, true, false},
    {"Whole", true, false, 0, false, false},
};

constexpr int iconSize = 24;
} // namespace

QIcon noteValueIcon(int value)
{
    if (value < 1 || value > NoteValueCount)
        return {};
    const NoteShape& s = shapes[value - 1];
    QPixmap pm(iconSize, iconSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF head(9, 18);
    QPen pen(Qt::black, s.hollow ? 1.6 : 1.2);
    p.setPen(pen);
    p.setBrush(s.hollow ? Qt::NoBrush : QBrush(Qt::black));
    p.save();
    p.translate(head);
    p.rotate(-20);
    p.drawEllipse(QPointF(0, 0), 4.2, 3.0);
    p.restore();
    p.setPen(QPen(Qt::black, 1.3));
    if (s.stem)
        p.drawLine(QPointF(12.8, 17), QPointF(12.8, 3));
    for (int f = 0; f < s.flags; ++f) {
        const double y = 3 + 4 * f;
        p.drawLine(QPointF(12.8, y), QPointF(18, y + 5));
    }
    if (s.dotted) {
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(17, 18), 1.3, 1.3);
    }
    if (s.triplet) {
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 9, 10), Qt::AlignCenter, QStringLiteral("3"));
    }
    p.end();
    return QIcon(pm);
}

QString noteValueName(int value)
{
    if (value < 1 || value > NoteValueCount)
        return {};
    return QString::fromLatin1(shapes[value - 1].name);
}
