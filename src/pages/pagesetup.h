// The page setup dialog: the score's title and credit lines, the body and
// title fonts, the print margins and stave spacing in inches, and the centred
// title. Fonts and the title entry change in the document at once; margins,
// fonts and centring go into the settings whenever the dialog closes, by
// Exit or by its close box. Only Exit takes the title and credit boxes.
#pragma once

#include "platform/dialogs.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsStore;
struct Document;

namespace PageSetupText {
inline const QString FontSizeErrorTitle = QStringLiteral("Font Size Error");
inline const QString FontSizeError =
    QStringLiteral("Brindlecove only allows a body font size of 8, 10, or 12.\n"
                   " Defaulting to font size of 10");
} // namespace PageSetupText

// What the dialog needs from the main window.
struct PageSetupHooks {
    // The title entry changed: the score is marked modified.
    std::function<void()> markModified;
    // The staff box's focus routine, run as the dialog closes.
    std::function<void()> focusStaffBox;
};

// Created anew for each use, application-modal, shown with show(); it
// deletes itself when it closes.
class frmPgSetup : public QDialog {
    Q_OBJECT
  public:
    frmPgSetup(Document& doc, SettingsStore& settings, Dialogs& dialogs, PageSetupHooks hooks,
               QWidget* parent = nullptr);

    void chkJustify_Click();
    void cmdBodyFont_Click();
    void cmdTitleFont_Click();
    void cmdPgExit_Click();

  public slots:
    // Escape does nothing: only Exit and the close box close the dialog.
    void reject() override {}

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A control to create under its object name, and where to keep it.
    template <class W> struct Named {
        const char* name;
        W** widget;
    };
    void buildWidgets();
    // A frame with the font's name and size labels above its button.
    QGroupBox* fontGroup(const QString& caption, Named<QLabel> name, Named<QLabel> size,
                         Named<QPushButton> change, const QString& changeCaption);
    // Fills the boxes from the document, once, when the dialog first shows.
    void fillBoxes();
    void showFontLabels();
    // The close steps: the settings, the globals and the staff box's focus.
    void Form_Unload();

    Document& doc_;
    SettingsStore& settings_;
    // The dialog's own boxes: modal over it, and it active again after each.
    std::unique_ptr<Dialogs> dialogs_;
    PageSetupHooks hooks_;
    bool filled_ = false;

    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QCheckBox* chkJustify_ = nullptr;
    QPushButton* cmdBodyFont_ = nullptr;
    QLabel* LblBodyFontName_ = nullptr;
    QLabel* lblBodyFontSize_ = nullptr;
    QPushButton* cmdTitleFont_ = nullptr;
    QLabel* lblTitleFontName_ = nullptr;
    QLabel* lblTitleFontSize_ = nullptr;
    QLineEdit* txtLeft_ = nullptr;
    QLineEdit* txtRight_ = nullptr;
    QLineEdit* txtTop_ = nullptr;
    QLineEdit* txtStaveSpace_ = nullptr;
    QPushButton* cmdPgExit_ = nullptr;
};
