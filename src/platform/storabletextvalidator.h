// A validator for the text boxes whose texts go into the score file: an
// edit or paste that would bring in a character the file cannot carry is
// refused whole.
#pragma once

#include <QValidator>

class StorableTextValidator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
