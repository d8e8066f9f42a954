// The tuning editors `Guitar`, `banjo` and `bass`: one window class, told
// apart by its row of TuningEditorVariants. The window lists the tunings of
// its own instrument's file and shows the current one's notes beside the
// pegs of a drawn head; Add, Delete and Set as Default change only the
// window's own list, and only Save writes the file.
#pragma once

#include "platform/dialogs.h"
#include "tunings/tuningeditorvariants.h"
#include "tunings/tuningfiles.h"
#include "tunings/tuninglist.h"

#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TuningEditor : public QWidget {
    Q_OBJECT
  public:
    // A window of its own (deleted when it closes) that has loaded its list.
    TuningEditor(const TuningEditorVariant& variant, TuningFiles files, Dialogs& dialogs,
                 QWidget* parent = nullptr);

    const TuningEditorVariant& variant() const { return v_; }
    const TuningList& tunings() const { return list_; }
    // The widget of a control; nullptr for one the window does not have.
    QWidget* control(TuningControl c) const;

    // Loads the file's list; its first tuning becomes the current one.
    void Form_Load();
    // Shows the notes of the current list item.
    void Combo1_Click();
    void cmdAdd_Click();
    // Enter in the name box.
    void AddTitle_Enter();
    void cmdDelete_Click();
    void cmdDefault_Click();
    void cmdSave_Click();
    // Closes the window; unsaved edits go with it.
    void cmdExit_Click();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void buildControls();
    void setTabOrderFromVariant();
    QRect pixels(const TwipsRect& r) const;
    QPushButton* makeButton(QWidget* frame, const char* name, const QString& caption,
                            const TwipsRect& r);
    // Refills the list from the table with item 0 current, no signals sent.
    void fillList();
    void showNotes(int i);

    const TuningEditorVariant& v_;
    TuningFiles files_;
    // The editor's own boxes: modal over it, and it active again after each.
    std::unique_ptr<Dialogs> dialogs_;
    TuningList list_;

    QComboBox* Combo1_ = nullptr;
    std::array<QLineEdit*, MaxStrings> Text1_{}; // note box of string k at k - 1
    QLineEdit* AddTitle_ = nullptr;
    QGroupBox* buttonFrame_ = nullptr;
    QGroupBox* nameFrame_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    QPushButton* cmdDefault_ = nullptr;
};
