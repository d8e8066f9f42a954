/*
 * Accepts an edit only when isStorableText allows the whole resulting text.
 */
#include "platform/storabletextvalidator.h"

#include "platform/textfile.h"

QValidator::State StorableTextValidator::validate(QString& input, int&) const
{
    return isStorableText(input) ? Acceptable : Invalid;
}
