// The copy box: the first and the last measure of a range to copy, and
// "&Ok". A window of its own beside the main window, which stays usable;
// closing it only hides it.
#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

class FrmCopyBox : public QWidget {
    Q_OBJECT
  public:
    // copy gets the two boxes' texts; giveFocusBack returns the focus to the
    // staff box.
    FrmCopyBox(std::function<void(const QString&, const QString&)> copy,
               std::function<void()> giveFocusBack, QWidget* parent = nullptr);

    // "&Copy": a hidden box starts afresh, both boxes holding one blank, and
    // takes the focus in its first box; a shown box is only raised, keeping
    // what was typed.
    void showCopyBox();
    // "&Ok": the copy, the focus back to the staff box, and the box hidden.
    void cmdCopyMeasure_Click();

    QLineEdit* text1() const { return Text1_; }
    QLineEdit* text2() const { return Text2_; }
    QPushButton* okButton() const { return cmdCopyMeasure_; }

  private:
    std::function<void(const QString&, const QString&)> copy_;
    std::function<void()> giveFocusBack_;
    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QPushButton* cmdCopyMeasure_ = nullptr;
};
