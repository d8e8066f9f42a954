/*
 * Checks that ImageSurface measures and draws a text longer than LongTextLength exactly as Qt
 * measures and draws the whole string. It also checks that visiblePart cuts such a text down to a
 * slice that covers the device. Each expected image is drawn with a plain QPainter scaled to
 * twips, so any error in the slicing shows up as a pixel mismatch.
 */
#include "platform/fontcatalogue.h"
#include "platform/imagesurface.h"
#include "platform/longtext.h"
#include "support/pixelcount.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
// Digits have one advance each and no kerning: shaped whole, a text of
// them measures and draws exactly as the sum of its characters.
QString digits(qsizetype n)
{
    QString text;
    for (qsizetype i = 0; i < n; ++i)
        text += QChar(char16_t(u'0' + i % 10));
    return text;
}
} // namespace

TEST(LongText, IsMeasuredAndDrawnAsTheWholeTextWouldBe)
{
    // Five times the limit makes the long-text path run. Its width must then match Qt's whole-text
    // advance to within 1e-5 of that width.
    const QString text = digits(LongTextLength * 5);
    ImageSurface s(TwipsPerInch);
    s.create(12240, 1440, 96);
    s.setFontSize(12);
    const QFontMetricsF fm(s.currentFont(), &s.image());
    EXPECT_NEAR(s.textWidth(text), fm.horizontalAdvance(text), 1e-5 * s.textWidth(text));

    // Drawn from far left, from inside and from past the right edge.
    for (const double x : {-s.textWidth(text) / 2, 720.0, 13000.0}) {
        s.clear();
        s.moveTo(x, 360);
        s.print(text);
        QImage whole = imageAtDpi(s.image().width(), s.image().height(), TwipsPerInch);
        QPainter p(&whole);
        p.scale(s.pixelsPerUnit(), s.pixelsPerUnit());
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(s.currentFont());
        // The surface's position is the text's top, so the reference baseline is that y plus the
        // font's ascent.
        p.drawText(QPointF(x, 360 + fm.ascent()), text);
        p.end();
        EXPECT_EQ(s.image(), whole) << x;
        // The device is 12240 twips wide, so only the start at 13000 leaves it without dark
        // pixels.
        EXPECT_EQ(darkPixels(s.image()) > 0, x < 12240) << x;
    }
}

TEST(LongText, APartIsTheTextAroundTheDevice)
{
    const QImage device = imageAtDpi(1, 1, TwipsPerInch);
    const QFontMetricsF fm(unhintedFont(QStringLiteral("Liberation Sans"), 10, false), &device);
    const QString shortText = digits(LongTextLength);
    EXPECT_EQ(visiblePart(fm, shortText, -5000, 0, 100).text, shortText);
    const QString text = digits(1000000);
    const double w = fm.horizontalAdvance(QChar(u'0'));
    const TextPart part = visiblePart(fm, text, -500000 * w, 0, 1000 * w);
    EXPECT_LT(part.text.size(), 1200);
    EXPECT_LE(part.x, 0);
    EXPECT_GT(part.x + fm.horizontalAdvance(part.text.toString()), 1000 * w);
    // The pointer difference gives the part's offset in text. The digit there must equal that
    // offset mod 10, which holds only when part.text lies in text's own buffer.
    EXPECT_EQ(part.text.front(), QChar(char16_t(u'0' + (part.text.data() - text.data()) % 10)));
}
