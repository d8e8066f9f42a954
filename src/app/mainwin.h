// The main window: the menus, the page view in the upper half, and below it
// the tool strip, the staff box and the measure frame. It runs start-up and
// the first paint, and connects the commands: the document commands live in
// documentcommands.cpp, the page view's in pageviewcommands.cpp, and each
// other window in its own folder, opened from a handler of its own.
#pragma once

#include "editor/editstate.h"
#include "editor/measurecommands.h"
#include "editor/measureeditor.h"
#include "editor/measureview.h"
#include "pages/pageview.h"
#include "pages/printcommand.h"
#include "platform/measuringfont.h"
#include "score/notation.h"
#include "tunings/tuningeditorvariants.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Dialogs;
class FontCatalogue;
class FrmCopyBox;
class MidiPortList;
class PlaybackEngine;
class QAction;
class QActionGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolBar;
class SettingsStore;
class Splash;
class StaffBox;
class SurfaceWidget;
class TuningEditor;
class TuningFiles;
class frmPgSetup;
class frmAbout;
class frmBldMidi;
class frmMidiSetup;
struct Document;
struct MidiLinks;

// The texts the main window shows in its message boxes.
namespace MainWinText {
inline const QString InitialCaption = QStringLiteral("STRUMVALE - Tablature Editor");
// Followed by the instrument, at start-up and after an instrument switch.
inline const QString InstrumentCaption = QStringLiteral("STRUMVALE Tablature Editor for ");
inline const QString InstallationErrorTitle = QStringLiteral("Installation Error");
inline const QString InstallationError = QStringLiteral(
    "You have not properly installed the font\r\n TAB.TTF.  Please refer to the manual "
    "and install  this font before proceding.\r\n\r\nYou will now be aborted from the program");
inline const QString SavePrompt =
    QStringLiteral("        FILE NOT SAVED\n\nDo you want to save your work?");
inline const QString FileNotFound = QStringLiteral("File Not Found");
inline const QString Incompatible = QStringLiteral(
    "File is incompatible.  See the trouble shooting \r\nsection in your manual for possible "
    "solutions\r\n\r\nYou may need to eliminate the use of quote marks in your title or remarks.");
inline const QString CouldNotSave = QStringLiteral("Could not save ");
inline const QString FinishInsertion =
    QStringLiteral("Finish the inserted measure (OK or Cancel) first.");
} // namespace MainWinText

// The command line as the program receives it: the path, or nothing when
// the text is empty or a lone double quote. A first double quote is removed,
// and the last character only when it is a double quote.
std::optional<QString> commandLinePath(const QString& commandLine);
// The string count a path's last three characters select (case-sensitive,
// no dot needed): "gui" 6, "bjo" 5, "bss" 4; 0 for anything else.
int stringsForPath(const QString& path);

class MainWin : public QMainWindow, public EditorHost {
    Q_OBJECT
  public:
    // commandLine is the text after the program name, taken whole.
    MainWin(Document& doc, SettingsStore& settings, Dialogs& dialogs, const FontCatalogue& fonts,
            const QString& commandLine, QWidget* parent = nullptr);
    ~MainWin() override;

    // Start-up, all but the geometry (which waits for the first paint). False
    // when the symbol font is missing:
    // the message has been shown and the program must end with status 1.
    bool Form_Load();
    // Shows the window maximized; the first paint runs when the window system
    // first exposes it, before Qt paints it.
    void showStartWindow();
    // The first paint: the geometry, then the command-line score, or New and
    // the splash window. Runs once; later calls do nothing.
    void Form_Paint();
    bool firstPaintDone() const { return firstPaintDone_; }

    // Document commands.
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuExit_Click();
    void mnuAbout_Click();
    void ConfirmSave();

    // Editing commands of the measure editor.
    void mnuAppend_Click() { editor_->mnuAppend_Click(); }
    void mnuRest_Click() { editor_->mnuRest_Click(); }
    void mnuHalfRest_Click() { editor_->mnuHalfRest_Click(); }
    void mnuWholeRest_Click() { editor_->mnuWholeRest_Click(); }
    // Text entry modes and measure marks.
    void mnuChord_Click() { editor_->mnuChord_Click(); }
    void mnuLHEdit_Click() { editor_->mnuLHEdit_Click(); }
    void mnuRHEdit_Click() { editor_->mnuRHEdit_Click(); }
    void mnuRemarks_Click() { editor_->mnuRemarks_Click(); }
    void mnuHardBrk_Click() { editor_->mnuHardBrk_Click(); }
    void mnuRepeatEnds_Click() { editor_->mnuRepeatEnds_Click(); }
    void mnuRptSign_Click() { editor_->barLineCommand(BarCodeRepeatEnd); }
    void mnuRptStart_Click() { editor_->barLineCommand(BarCodeRepeatStart); }
    void mnuDoubBar_Click() { editor_->barLineCommand(BarCodeDouble); }
    void mnuBegDoubBar_Click() { editor_->barLineCommand(BarCodeBeginDouble); }
    void mnuSign_Click() { editor_->roadMapCommand(QStringLiteral("87")); }
    void mnuCoda_Click() { editor_->roadMapCommand(QStringLiteral("84")); }
    void mnuFine_Click() { editor_->roadMapCommand(QStringLiteral("83")); }
    void mnuDS_Click() { editor_->roadMapCommand(QStringLiteral("81")); }
    void mnuDC_Click() { editor_->roadMapCommand(QStringLiteral("82")); }
    void mnuDSfine_Click() { editor_->roadMapCommand(QStringLiteral("89")); }
    void mnuDCfine_Click() { editor_->roadMapCommand(QStringLiteral("86")); }
    void mnuDScoda_Click() { editor_->roadMapCommand(QStringLiteral("88")); }
    void mnuDCcoda_Click() { editor_->roadMapCommand(QStringLiteral("85")); }

    // The measure commands (measurecommands.cpp) and the copy box.
    void mnuNoteBefore_Click();
    void mnuInsNoteAfter_Click();
    void mnuDelNote_Click();
    void mnuDelMeas_Click();
    void mnuInsMeas_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    MeasureCommands& measureCommands() { return *measureCommands_; }
    FrmCopyBox* copyBox() const;

    // Staff box routines.
    void DrawEmptyStaff() override;
    void StaffBox_Paint() override;
    void Timer1_Timer();
    void ShowNoteValue(int value) override;
    void StaffBox_GotFocus();
    // Gives the staff box the focus and runs its got-focus steps, only while
    // it is visible.
    void focusStaffBox() override;
    bool focusStaffBoxForTyping() override;
    // Gives the Next button the focus, only while it is visible.
    void focusNext() override;
    void setTimer1Enabled(bool on) override;
    // After a key, a click or a command: a cursor left hidden is drawn at
    // once while it blinks, and the blink goes on from there.
    void showCursorNow();
    // What another window runs when it hands the keys back (the splash, page
    // setup, the copy box): the staff box's focus, the cursor shown at once.
    void returnToStaffBox();
    // The one redraw of the staff box: lays out and draws the current measure.
    void DrawMeasure() override;

    // The measure editor behind the staff box, the measure frame, the
    // toolbar and the rest commands.
    MeasureEditor& editor() { return *editor_; }
    void cmdNext_Click() { editor_->cmdNext_Click(); }

    // EditorHost
    void enableRefresh() override;
    void disableRefresh() override;
    void insertMeasureOk() override;
    void insertMeasureCancel() override;
    void setNavCaptions(const QString& next, const QString& previous) override;
    void openBracketBox(const QString& text) override;
    QString takeBracketBoxText() override;
    void closeBracketBox() override;

    void ReadFirstTuning();

    // The instrument switch and the tuning editor of the current instrument
    // (instrumentcommands.cpp); the open editor of a string count, if any.
    void mnuGuitar_Click();
    void mnuBanjo_Click();
    void mnuMandolin_Click();
    void mnuTuning_Click();
    TuningEditor* tuningEditor(int strings) const;

    // The page view: Refresh lays the score out into the pages; the views,
    // Page Down and the scroll bar show them; the rectangle dragged on a
    // page goes to the clipboard.
    void cmdRefresh_Click();
    void mnuLargeview_Click();
    void mnuSmallView_Click();
    void mnuPgDown_Click();
    void vsbPage_Change();
    void mnuClipbrd_Click();

    // The MIDI menu: the MIDI window and the device dialog (midicommands.cpp).
    void mnuOpnMidi_Click();
    void mnuSetup_Click();
    frmBldMidi* midiWindow() const;
    frmMidiSetup* midiSetupWindow() const;
    // What they play through and list: the sound device and the ALSA
    // sequencer unless a test sets others before the first use.
    void setMidiPlatform(std::function<std::unique_ptr<PlaybackEngine>()> makeEngine,
                         std::shared_ptr<const MidiPortList> ports);
    // Printing and page setup (printcommands.cpp).
    void mnuPrint_Click();
    void mnuPageSet_Click();
    // The page setup dialog while it is open.
    frmPgSetup* pageSetup() const;
    PrintCommand* printCommand() const { return print_.get(); }

    // MeasureView
    void setMeasNumCaption(const QString& text) override;
    void setLastNoteCaption(const QString& text) override;
    void setLineBreakText(const QString& text) override;
    int mainTextWidth(const QString& text) const override;

    // State, for the other windows and for tests.
    Document& document() { return doc_; }
    EditState& editState() { return st_; }
    PageViewState& pageView() { return picPage_->state(); }
    MeasuringFont& measuringFont() { return measuringFont_; }
    StaffBox* staffBox() const { return StaffBox_; }
    QScrollBar* pageScrollBar() const { return vsbPage_; }
    PageView* pageViewport() const { return picPage_; }
    QWidget* toolStrip() const { return picTools_; }
    QGroupBox* measureFrame() const { return fraMeasure_; }
    QPushButton* nextButton() const { return cmdNext_; }
    QPushButton* previousButton() const { return cmdPrevious_; }
    QLabel* measNumLabel() const { return lblMeasNum_; }
    QLabel* lastNoteLabel() const { return lblLastNote_; }
    QLineEdit* repeatBracketBox() const { return txtRptBracket_; }
    QToolBar* noteToolbar() const { return Toolbar1_; }
    QAction* noteButton(int value) const;
    // A menu item by its control name, e.g. "mnuSave"; nullptr if unknown.
    QAction* menuAction(const QString& name) const;
    const QTimer& timer1() const { return Timer1_; }
    Splash* splash() const;
    frmAbout* aboutBox() const;
    // How the program ends (QCoreApplication::exit by default).
    void setExitFunction(std::function<void(int)> exitProgram)
    {
        exitProgram_ = std::move(exitProgram);
    }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class OpenResult { Opened, Stopped, NotFound, Incompatible };

    void buildWidgets();
    void connectEditor();
    // Once, at the first paint: the window has its size then.
    void applyGeometry();
    void setCaptionForStrings(const QString& prefix);
    void setStaffLinesForStrings();
    void resetPageBoxes();
    void resetViewForDocument();
    // Sets the page view and its scroll bar to a height in twips.
    void setPageViewHeight(double twips);
    double clientHeightTwips() const;
    // New after the save prompt: an empty untitled score.
    void newScore();
    void resetToMeasure1();
    OpenResult openScore();
    void applyTitleFonts();
    bool writeScore(const QString& path);
    QStringList fileFilters() const;
    QString fileExtension() const;
    void endProgram();
    void switchInstrument(int n);
    // The tuning files in the data folder; a failed write is shown.
    TuningFiles tuningFiles() const;
    // The main window becomes the active window when another window of the
    // program is.
    void takeActivation();

    Document& doc_;
    SettingsStore& settings_;
    Dialogs& dialogs_;
    const FontCatalogue& fonts_;
    QString commandLine_;
    std::optional<QString> startupPath_;
    EditState st_;
    MeasuringFont measuringFont_;
    bool firstPaintDone_ = false;
    bool geometryApplied_ = false;
    bool promptAnsweredNo_ = false;
    std::function<void(int)> exitProgram_;

    QWidget* central_ = nullptr;
    PageView* picPage_ = nullptr;
    QScrollBar* vsbPage_ = nullptr;
    QWidget* picTools_ = nullptr;
    QToolBar* Toolbar1_ = nullptr;
    std::array<QAction*, 12> noteButtons_{}; // 1..11
    QActionGroup* noteButtonGroup_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;
    QPushButton* cmdRest_ = nullptr;
    StaffBox* StaffBox_ = nullptr;
    QLineEdit* txtRptBracket_ = nullptr;
    QGroupBox* fraMeasure_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QPushButton* cmdPrevious_ = nullptr;
    QLabel* lblMeasNum_ = nullptr;
    QLabel* lblLastNote_ = nullptr;
    QLineEdit* hdbkbox_ = nullptr;
    QTimer Timer1_;
    QPointer<Splash> splash_;
    QPointer<frmAbout> about_;
    std::array<QPointer<TuningEditor>, std::size(TuningEditorVariants)> tuningEditors_;
    std::shared_ptr<MidiLinks> midi_;
    std::unique_ptr<MeasureEditor> editor_;
    std::unique_ptr<PrintCommand> print_; // made at the first Print, kept for the run
    QPointer<frmPgSetup> pageSetup_;
    std::unique_ptr<MeasureCommands> measureCommands_;
    QPointer<FrmCopyBox> copyBox_;
};

// Start-up once the QApplication exists and the font is registered: the
// main window's load, then the window over the screen with its first paint
// queued. Returns the exit status when the program must end before its
// event loop starts.
std::optional<int> startMainWindow(MainWin& window);
