#include "editor/typedtext.h"

#include "platform/textfile.h"

bool isStorableCharacter(QChar c)
{
    return fitsFileText(QString(c));
}

QString storableText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        // A half of a surrogate pair fails alone: characters beyond the
        // basic plane are outside Windows-1252 in any case.
        if (isStorableCharacter(c))
            kept += c;
    }
    return kept;
}
