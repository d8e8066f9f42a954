/*
 * Checks the bundled tab font and the font lookup helpers. The fixture registers the tab font
 * before each of its tests. Those tests then check its Regular and Bold styles, lookup by name in
 * any case, equal advances in both weights, where its flag glyphs reach when painted, and that
 * both font files permit embedding. Other tests check how names map to installed families, and
 * MeasuringFont's face and its widths in twips.
 */
#include "platform/fontcatalogue.h"
#include "platform/imagesurface.h"
#include "platform/measuringfont.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
const QString glyphChars = QStringLiteral("@$%`~/<>-=()");

class TabFont : public ::testing::Test {
  protected:
    // Each fixture test begins by registering the tab font and stops at once if that fails.
    void SetUp() override { ASSERT_TRUE(registerTabFont()); }
};
} // namespace

TEST_F(TabFont, RegistersBothFacesUnderTheFamilyTab)
{
    EXPECT_TRUE(registerTabFont()); // a second call is harmless
    const QStringList styles = QFontDatabase::styles(TabFontFamily);
    EXPECT_TRUE(styles.contains(QStringLiteral("Regular")));
    EXPECT_TRUE(styles.contains(QStringLiteral("Bold")));
}

TEST_F(TabFont, IsSelectableByAnyCaseOfItsName)
{
    // Any case of the name resolves to the registered family name itself.
    for (const char* name : {"Tab", "TAB", "tab"})
        EXPECT_EQ(availableFamily(QString::fromLatin1(name)), TabFontFamily) << name;
}

TEST_F(TabFont, HasEveryGlyphWithTheSameAdvancesInBold)
{
    const QFont regular = unhintedFont(TabFontFamily, 10, false);
    const QFont bold = unhintedFont(TabFontFamily, 10, true);
    const QFontMetricsF rm(regular);
    const QFontMetricsF bm(bold);
    for (QChar c : glyphChars) {
        EXPECT_TRUE(rm.inFontUcs4(c.unicode())) << c.toLatin1();
        EXPECT_TRUE(bm.inFontUcs4(c.unicode())) << c.toLatin1();
        // Each glyph must have exactly the same advance in both faces.
        EXPECT_DOUBLE_EQ(rm.horizontalAdvance(c), bm.horizontalAdvance(c)) << c.toLatin1();
    }
}

TEST_F(TabFont, FlagsPrintedEighteenPointsAboveTheFootReachIt)
{
    // One unit is one point on an image at 72 dots per inch. Both flags hang
    // from the print position's x, where the stem stands, down to the foot.
    QFont font = unhintedFont(TabFontFamily, 10, true);
    for (const char* flag : {"(", ")"}) {
        QImage image = imageAtDpi(60, 60, PointsPerInch);
        const double left = 20;
        const double top = 10;
        {
            QPainter p(&image);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QPointF(left, top + QFontMetricsF(font, &image).ascent()),
                       QString::fromLatin1(flag));
        }
        // Tracks the lowest dark row and the leftmost dark column over the whole image; with top
        // at 10, the flag's foot must land on row 28 and its left edge on column 20, each within a
        // pixel.
        int lowest = -1;
        int leftmost = image.width();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    lowest = y;
                    leftmost = std::min(leftmost, x);
                }
            }
        }
        EXPECT_NEAR(lowest, top + 18, 1.0) << flag;
        EXPECT_NEAR(leftmost, left, 1.0) << flag;
    }
}

TEST(FontAvailability, AcceptsMetricAliasesAndRefusesUnknownNames)
{
    // Lookup ignores case and maps these names to their Liberation equivalents; unknown and empty
    // names give an empty string.
    EXPECT_EQ(availableFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(availableFamily(QStringLiteral("arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(availableFamily(QStringLiteral("Times New Roman")),
              QStringLiteral("Liberation Serif"));
    EXPECT_EQ(availableFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(availableFamily(QStringLiteral("No Such Face 123")).isEmpty());
    EXPECT_TRUE(availableFamily(QString()).isEmpty());
    // hasFamily agrees with availableFamily, both on a known alias and on an unknown name.
    EXPECT_FALSE(SystemFontCatalogue().hasFamily(QStringLiteral("No Such Face 123")));
    EXPECT_TRUE(SystemFontCatalogue().hasFamily(QStringLiteral("Arial")));
}

TEST(MeasuringFont, MeasuresBoldArialAtEightAndAQuarterPointsInTwips)
{
    MeasuringFont m;
    EXPECT_EQ(m.name(), QStringLiteral("Arial"));
    EXPECT_TRUE(m.font().bold());
    EXPECT_DOUBLE_EQ(m.font().pointSizeF(), 8.25);
    // Liberation Sans Bold: the digit advance is 1139/2048 em; 8.25 pt is 165 twips.
    EXPECT_NEAR(m.mainTextWidthTwips(QStringLiteral("00")), 2 * 165 * 1139 / 2048.0, 0.5);
    // A refused name leaves the measuring font as it was.
    EXPECT_FALSE(m.setName(QStringLiteral("No Such Face 123")));
    EXPECT_EQ(m.name(), QStringLiteral("Arial"));
    EXPECT_TRUE(m.setName(QStringLiteral("Courier New")));
    EXPECT_EQ(m.font().family(), QStringLiteral("Liberation Mono"));
}

TEST_F(TabFont, BothFacesMayBeEmbeddedInDocuments)
{
    for (const char* face : {":/fonts/tab-regular.ttf", ":/fonts/tab-bold.ttf"}) {
        QFile file(QString::fromLatin1(face));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << face;
        const QByteArray ttf = file.readAll();
        // Reads big-endian integers at byte offsets, the way TrueType stores them.
        const auto u16 = [&](qsizetype at) {
            return qFromBigEndian<quint16>(ttf.constData() + at);
        };
        const auto u32 = [&](qsizetype at) {
            return qFromBigEndian<quint32>(ttf.constData() + at);
        };
        // The OS/2 table's fsType: 0 is "installable", no restriction.
        int fsType = -1;
        // The table count sits at offset 4 and the 16-byte table records start at 12. Each record
        // holds its tag first and the table's offset at byte 8, and fsType is at byte 8 of the
        // OS/2 table.
        for (int i = 0; i < u16(4); ++i) {
            const qsizetype record = 12 + 16 * i;
            if (ttf.mid(record, 4) == "OS/2")
                fsType = u16(u32(record + 8) + 8);
        }
        // fsType stays -1 when no OS/2 table is found, which fails this check.
        EXPECT_EQ(fsType, 0) << face;
    }
}
