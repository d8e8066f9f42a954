#pragma once

#include <QString>

// The number a text begins with, 0 when it begins with none: leading blanks,
// an optional sign, digits with at most one point, an optional exponent.
// Locale-independent; the result is always finite.
double numericValue(const QString& text);

// Half-to-even rounding to a whole number.
int roundHalfEven(double v);
