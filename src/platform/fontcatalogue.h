// Which font faces can be selected, and the registration of the program's
// own symbol font "Tab".
#pragma once

#include <QFont>
#include <QString>

inline const QString TabFontFamily = QStringLiteral("Tab");

// The installed family that a face name selects, or an empty text when none
// does. Names match without regard to case; "Arial", "Helvetica", "Times New
// Roman" and "Courier New" select their installed metric-compatible families.
// Fontconfig's silent substitution of any other name is not accepted.
QString availableFamily(const QString& name);

// A font of that family with hinting off, so that text measures the same at
// every screen scale.
QFont unhintedFont(const QString& family, double pointSize, bool bold);

// Registers the Regular and Bold faces of "Tab" from the resources; true when
// both are registered (also on a second call).
bool registerTabFont();

// What the start-up check asks; tests substitute one that lacks a family.
class FontCatalogue {
  public:
    virtual ~FontCatalogue() = default;
    virtual bool hasFamily(const QString& name) const = 0;
};

class SystemFontCatalogue : public FontCatalogue {
  public:
    bool hasFamily(const QString& name) const override { return !availableFamily(name).isEmpty(); }
};
