// A drawing surface: the staff box, a page box or the printer. Origin top
// left, y downwards, black on white. The surface keeps the drawing state
// (current position, font, draw width, mode, style, fill style); its
// realisations only put pixels down.
#pragma once

#include <QString>

// The units the surfaces draw in: points in the staff box, twips on pages.
inline constexpr double PointsPerInch = 72;
inline constexpr double TwipsPerInch = 1440;

enum class DrawMode { Invert = 10, Normal = 1 };
enum class DrawStyle { Solid, Dotted };
enum class FillStyle { Solid = 0, None = 1 };
enum class BackgroundMode { Transparent = 1, Opaque = 2 };

struct SurfaceOp;

class Surface {
  public:
    virtual ~Surface() = default;

    // The whole surface returns to white; the current position to (0, 0).
    virtual void clear();

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }
    void moveTo(double x, double y)
    {
        x_ = x;
        y_ = y;
    }

    // Prints at the current position and ends the line: x goes to 0, y down
    // one text line of the current font.
    void print(const QString& text);
    // Prints at the current position and continues: x moves just after the text.
    void printContinue(const QString& text);
    // A number as printed: one blank in place of a sign for 0 and above.
    static QString numberText(int n);
    void printNumber(int n) { print(numberText(n)); }

    // Selecting a face that is not available fails and keeps the previous font.
    bool setFontName(const QString& name);
    QString fontName() const { return fontName_; }
    void setFontSize(double points);
    double fontSize() const { return fontSize_; }
    void setFontBold(bool bold);
    bool fontBold() const { return bold_; }

    // Width of a text, and height of one text line, in the current font and
    // the surface's units.
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight() const = 0;

    // Draws a line; afterwards the current position is (x2, y2).
    void line(double x1, double y1, double x2, double y2);
    // Draws an outline box; afterwards the current position is (x2, y2).
    void box(double x1, double y1, double x2, double y2);
    // A full circle (an ellipse when aspect is not 1), filled black when the
    // fill style is solid. A radius at or below 0 draws nothing.
    void circle(double cx, double cy, double r, double aspect = 1.0);
    // An arc from start to end, radians counter-clockwise from the right;
    // never filled.
    void arc(double cx, double cy, double r, double start, double end, double aspect = 1.0);

    // Pen width in device pixels (0 draws as 1).
    void setDrawWidth(int pixels) { drawWidth_ = pixels; }
    int drawWidth() const { return drawWidth_; }
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }
    DrawMode drawMode() const { return drawMode_; }
    void setDrawStyle(DrawStyle style) { drawStyle_ = style; }
    DrawStyle drawStyle() const { return drawStyle_; }
    void setFillStyle(FillStyle style) { fillStyle_ = style; }
    FillStyle fillStyle() const { return fillStyle_; }

    // Printer only; other surfaces report a zero page and do nothing.
    virtual double pageWidth() const { return 0; }
    virtual double pageHeight() const { return 0; }
    virtual bool newPage() { return false; }
    virtual bool endDoc() { return false; }
    virtual void setBackgroundMode(BackgroundMode) {}

    // Draws a recorded text, line, box, circle or arc in the font, pen and
    // mode it was recorded with, which stay in force; other operations and
    // the current position are left alone.
    void replay(const SurfaceOp& op);

    // Aspect below 1 shrinks the vertical radius, above 1 the horizontal one.
    static void ellipseRadii(double r, double aspect, double& rx, double& ry);
    // The counter-clockwise span from start to end, in [0, 2 pi).
    static double arcSpan(double start, double end);

  protected:
    // Realisations: text is placed by its top-left corner.
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void drawBox(double x1, double y1, double x2, double y2) = 0;
    // Circles and arcs arrive in the caller's terms (radius > 0); see
    // ellipseRadii and arcSpan for the shape they stand for.
    virtual void drawCircle(double cx, double cy, double r, double aspect, bool filled) = 0;
    virtual void drawArc(double cx, double cy, double r, double start, double end,
                         double aspect) = 0;
    virtual void fillWhite() = 0;
    // Whether a face of that name can be selected, and the call that applies
    // a changed font to the realisation.
    virtual bool fontAvailable(const QString& name) const = 0;
    virtual void fontChanged() {}

  private:
    double x_ = 0;
    double y_ = 0;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 8.25;
    bool bold_ = false;
    int drawWidth_ = 1;
    DrawMode drawMode_ = DrawMode::Normal;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    FillStyle fillStyle_ = FillStyle::None;
};
