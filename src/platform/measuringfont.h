// The main window's measuring font: bold, 8.25 points, "Arial" after
// start-up and the last face Open set. The staff box and the page and print
// layouts right-align texts with its widths, in twips, whatever surface they
// draw on.
#pragma once

#include <QFont>
#include <QString>

class MeasuringFont {
  public:
    MeasuringFont();
    virtual ~MeasuringFont() = default;

    // Selects a face; a face that is not available is refused (false) and
    // the previous one stays.
    bool setName(const QString& name);
    QString name() const { return name_; }
    const QFont& font() const { return font_; }

    // Width of the text in this font, in twips.
    virtual double mainTextWidthTwips(const QString& text) const;

  private:
    QString name_;
    QFont font_;
};
