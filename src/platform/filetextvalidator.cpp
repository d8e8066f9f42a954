/*
 * A line-edit validator that marks any text fitsFileText rejects as Invalid, never Intermediate,
 * so that edit is refused.
 */
#include "platform/filetextvalidator.h"

#include "platform/textfile.h"

QValidator::State FileTextValidator::validate(QString& input, int&) const
{
    return fitsFileText(input) ? Acceptable : Invalid;
}
