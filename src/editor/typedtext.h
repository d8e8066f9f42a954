// Typed texts that the score keeps (chord names, fingering, bracket labels,
// remarks) hold only what the program's files can carry.
#pragma once

#include <QChar>
#include <QString>

// A character the files can carry: no double quote, no control character,
// nothing outside Windows-1252.
bool isStorableCharacter(QChar c);
// The text with every character the files cannot carry removed.
QString storableText(const QString& text);
