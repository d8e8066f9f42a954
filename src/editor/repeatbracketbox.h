// The repeat-bracket box txtRptBracket: a line edit at the top left of the
// staff box where the label of a repeat bracket is typed. Return and keypad
// Enter commit it (returnPressed). It keeps every key it gets: a key the
// line edit leaves alone (Up, Escape, Return) would otherwise reach the
// staff box behind it.
#pragma once

#include <QLineEdit>

class RepeatBracketBox : public QLineEdit {
    Q_OBJECT
  public:
    // Hidden and disabled until bracket mode opens it.
    explicit RepeatBracketBox(QWidget* staffBox);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
