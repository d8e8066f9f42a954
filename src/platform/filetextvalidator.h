// The validator of the boxes whose text goes into a file between quotes:
// it refuses, typed or pasted and without a message, what the file could
// not carry back.
#pragma once

#include <QValidator>

class FileTextValidator : public QValidator {
    Q_OBJECT
  public:
    explicit FileTextValidator(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;
};
