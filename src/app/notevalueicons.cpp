/*
 * Draws the note-value buttons' pictures in code. The shape table gives each value's head, stem,
 * flags, dot and triplet mark, and drawNote paints one shape. iconSheet paints all eleven side by
 * side into one image on its first call. noteValueIcon cuts a value's square out of that sheet,
 * noteValueName reads the same row's name, and both return an empty result outside 1..11.
 */
#include "app/notevalueicons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <iterator>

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

// Each icon is this many pixels square and takes one column of the sheet of this width, so value 3
// covers x 48..71.
constexpr int iconSize = 24;

// The triplet's "3", a stroke in the icon's top left corner: no font is
// loaded for one digit.
constexpr QPointF tripletThree[] = {{1.5, 1.5}, {5.5, 1.5}, {3.3, 4.5}, {5.2, 5.2},
                                    {5.6, 6.8}, {4.8, 8.4}, {3.2, 8.9}, {1.4, 8.2}};

void drawNote(QPainter& p, const NoteShape& s)
{
    p.setPen(QPen(Qt::black, s.hollow ? 1.6 : 1.2));
    p.setBrush(s.hollow ? Qt::NoBrush : QBrush(Qt::black));
    // The save and restore keep the head's shift and tilt from reaching the stem, flags and dot,
    // which use the icon's own coordinates.
    p.save();
    p.translate(QPointF(9, 18));
    p.rotate(-20);
    p.drawEllipse(QPointF(0, 0), 4.2, 3.0);
    p.restore();
    p.setPen(QPen(Qt::black, 1.3));
    if (s.stem)
        p.drawLine(QPointF(12.8, 17), QPointF(12.8, 3));
    // Flags hang from the stem's top, each 4 pixels below the last: a 16th's two flags start at y
    // 3 and y 7.
    for (int f = 0; f < s.flags; ++f) {
        const double y = 3 + 4 * f;
        p.drawLine(QPointF(12.8, y), QPointF(18, y + 5));
    }
    if (s.dotted) {
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(17, 18), 1.3, 1.3);
    }
    if (s.triplet) {
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(tripletThree, int(std::size(tripletThree)));
    }
}

// The eleven icons side by side, drawn once per run with one painter.
const QImage& iconSheet()
{
    static const QImage sheet = [] {
        QImage image(iconSize * NoteValueCount, iconSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        for (int v = 0; v < NoteValueCount; ++v) {
            p.save();
            // The offsets don't add up from one icon to the next, because of the save and restore
            // around each one.
            p.translate(v * iconSize, 0);
            drawNote(p, shapes[v]);
            p.restore();
        }
        return image;
    }();
    return sheet;
}
} // namespace

QIcon noteValueIcon(int value)
{
    if (value < 1 || value > NoteValueCount)
        return {};
    // The table is 0-based, so value v is column v-1: value 9 (Half) starts at x 192.
    return QIcon(
        QPixmap::fromImage(iconSheet().copy((value - 1) * iconSize, 0, iconSize, iconSize)));
}

QString noteValueName(int value)
{
    if (value < 1 || value > NoteValueCount)
        return {};
    return QString::fromLatin1(shapes[value - 1].name);
}
