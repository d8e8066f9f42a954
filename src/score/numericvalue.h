#pragma once

#include <QString>

// The number a text begins with, 0 when it begins with none: leading blanks,
// an optional sign, digits with at most one point, an optional exponent.
// Locale-independent; the result is always finite.
double numericValue(const QString& text);

// True when the text, without its leading and trailing blanks, is one number
// as numericValue reads it and nothing else.
bool isWholeNumber(const QString& text);

// Half-to-even rounding to a whole number.
int roundHalfEven(double v);

// The text without leading and trailing blanks (U+0020 only; tabs, line
// ends and U+00A0 stay).
QString trimBlanks(const QString& s);
