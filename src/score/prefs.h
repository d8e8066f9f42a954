// The program-wide preferences of section "Prefs": read once at start-up
// into the document, written by the dialogs that change them.
#pragma once

#include <QString>

struct Document;
class SettingsStore;

inline const QString PrefsSection = QStringLiteral("Prefs");

// Reads the eleven preferences, in order, each with its default.
void ReadPrefs(Document& doc, const SettingsStore& store);

// The numeric value of a margin or spacing text as the float it is kept in,
// held within the float range.
float marginValue(const QString& text);
// A number as the page setup shows it: plain decimal with "." ("1", "0.75",
// "10.5"), whatever the locale.
QString decimalText(float value);
// The text stored for a font size: the number after one blank (" 10").
QString fontSizeText(float size);
// The text stored for the centred-title flag: "True" or "False".
QString boolText(bool value);
// "true"/"false" in any case, or a number (true unless 0); anything else true.
bool readTitleCentered(const QString& text);
