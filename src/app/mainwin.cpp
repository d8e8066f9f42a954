#include "app/mainwin.h"

#include "app/about.h"
#include "app/clicklabel.h"
#include "app/notevalueicons.h"
#include "app/splash.h"
#include "editor/drawmeasure.h"
#include "editor/staffbox.h"
#include "editor/staffboxdraw.h"
#include "pages/pagestyle.h"
#include "platform/datafolder.h"
#include "platform/dialogs.h"
#include "platform/fontcatalogue.h"
#include "platform/surfacewidget.h"
#include "score/document.h"
#include "score/numericvalue.h"
#include "score/prefs.h"
#include "score/scorefile.h"
#include "tunings/tuningfiles.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QWindow>
#include <cfloat>
#include <cmath>

namespace {
constexpr double StaffBoxWidthTwips = 7200; // 5 inches
constexpr double PageWidthTwips = 12240;    // 8.5 inches
constexpr int TwipsPerPoint = 20;
constexpr int CursorBlinkMs = 500;
constexpr int DefaultNoteValue = 7;     // quarter
constexpr double LargeViewMargin = 700; // what Large View leaves below the pages
constexpr int ScrollStepTwips = 240;
constexpr int MaxExposeWaitMs = 500;

// The file kind of each instrument: dialog filter, extension and the
// instrument named in the captions.
struct InstrumentFiles {
    int numStrings;
    const char* filter;
    const char* extension;
    const char* instrument;
};
constexpr InstrumentFiles instrumentFiles[] = {
    {6, "Guitar Files (*.gui)", "gui", "Guitar"},
    {5, "Banjo Files (*.bjo)", "bjo", "Banjo"},
    {4, "Bass Files (*.bss)", "bss", "Mandolin/Bass"},
};

const InstrumentFiles* filesFor(int numStrings)
{
    for (const InstrumentFiles& f : instrumentFiles) {
        if (f.numStrings == numStrings)
            return &f;
    }
    return nullptr;
}

// Restores the pointer on every path out of a command.
class WaitCursor {
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void restore()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
        active_ = false;
    }

  private:
    bool active_ = true;
};

// A font size read from a file: only a positive size that fits is taken.
std::optional<float> fileFontSize(double v)
{
    if (v <= 0 || v > FLT_MAX)
        return std::nullopt;
    return static_cast<float>(v);
}
} // namespace

std::optional<QString> commandLinePath(const QString& commandLine)
{
    QString path = commandLine;
    if (path.startsWith(u'"')) {
        path.remove(0, 1);
        if (path.endsWith(u'"'))
            path.chop(1);
    }
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

int stringsForPath(const QString& path)
{
    for (const InstrumentFiles& f : instrumentFiles) {
        if (path.endsWith(QLatin1String(f.extension), Qt::CaseSensitive))
            return f.numStrings;
    }
    return 0;
}

MainWin::MainWin(Document& doc, SettingsStore& settings, Dialogs& dialogs,
                 const FontCatalogue& fonts, const QString& commandLine, QWidget* parent)
    : QMainWindow(parent), doc_(doc), settings_(settings), dialogs_(dialogs), fonts_(fonts),
      commandLine_(commandLine), exitProgram_([](int status) { QCoreApplication::exit(status); })
{
    setObjectName(QStringLiteral("MainWin"));
    setWindowTitle(MainWinText::InitialCaption);
    buildMenus();
    buildWidgets();
    editor_ = std::make_unique<MeasureEditor>(doc_, st_, StaffBox_->surface(), *this, dialogs_);
    connectEditor();
    Timer1_.setInterval(CursorBlinkMs);
    connect(&Timer1_, &QTimer::timeout, this, &MainWin::Timer1_Timer);
}

MainWin::~MainWin() = default;

QAction* MainWin::addMenuItem(QMenu* menu, const char* name, const QString& caption,
                              const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    // Items of commands not built yet stay disabled; each command's own code
    // enables its item.
    a->setEnabled(false);
    return a;
}

void MainWin::buildMenus()
{
    using QKS = QKeySequence;
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    connect(addMenuItem(file, "mnuNew", QStringLiteral("&New")), &QAction::triggered, this,
            &MainWin::mnuNew_Click);
    connect(addMenuItem(file, "mnuOpen", QStringLiteral("&Open")), &QAction::triggered, this,
            &MainWin::mnuOpen_Click);
    addMenuItem(file, "mnuAppend", QStringLiteral("Appen&d"));
    connect(addMenuItem(file, "mnuSave", QStringLiteral("&Save")), &QAction::triggered, this,
            &MainWin::mnuSave_Click);
    connect(addMenuItem(file, "mnuSaveAs", QStringLiteral("Save &As")), &QAction::triggered, this,
            &MainWin::mnuSaveAs_Click);
    addMenuItem(file, "mnuPageSetup", QStringLiteral("Page Setup"));
    addMenuItem(file, "mnuPrint", QStringLiteral("&Print"));
    connect(addMenuItem(file, "mnuExit", QStringLiteral("E&xit")), &QAction::triggered, this,
            &MainWin::mnuExit_Click);

    // Shortcuts are built from keys, never from standard keys: here Ctrl+P is
    // Paste, Ctrl+N Hard Line Break and F1 Chord.
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    addMenuItem(edit, "mnuInsertBefore", QStringLiteral("Insert Note &Before"));
    addMenuItem(edit, "mnuInsertAfter", QStringLiteral("Insert Note &After"));
    addMenuItem(edit, "mnuDeleteNote", QStringLiteral("Delete Note"));
    connect(addMenuItem(edit, "mnuCopyClipboard", QStringLiteral("Copy to Clipboard")),
            &QAction::triggered, this, &MainWin::mnuClipbrd_Click);
    addMenuItem(edit, "mnuCopy", QStringLiteral("&Copy"), QKS(Qt::CTRL | Qt::Key_C));
    addMenuItem(edit, "mnuPaste", QStringLiteral("&Paste"), QKS(Qt::CTRL | Qt::Key_P));
    addMenuItem(edit, "mnuInsertMeasure", QStringLiteral("&Insert Measure"));
    addMenuItem(edit, "mnuDeleteMeasure", QStringLiteral("&Delete Measure"));
    addMenuItem(edit, "mnuChord", QStringLiteral("&Chord"), QKS(Qt::Key_F1));
    addMenuItem(edit, "mnuRemarks", QStringLiteral("Re&marks"));
    addMenuItem(edit, "mnuRightHand", QStringLiteral("&Right Hand Editing"), QKS(Qt::Key_F2));
    addMenuItem(edit, "mnuLeftHand", QStringLiteral("&Left Hand Editing"), QKS(Qt::Key_F3));
    addMenuItem(edit, "mnuHardBreak", QStringLiteral("&Hard Line Break"),
                QKS(Qt::CTRL | Qt::Key_N));

    QMenu* symbols = bar->addMenu(QStringLiteral("&Symbols"));
    addMenuItem(symbols, "mnuRest", QStringLiteral("Rest"), QKS(Qt::Key_F4));
    addMenuItem(symbols, "mnuHalfRest", QStringLiteral("&Half Rest"), QKS(Qt::CTRL | Qt::Key_H));
    addMenuItem(symbols, "mnuWholeRest", QStringLiteral("&Whole Rest"), QKS(Qt::CTRL | Qt::Key_W));
    addMenuItem(symbols, "mnuRepeatSign", QStringLiteral("&Repeat Sign"), QKS(Qt::Key_F6));
    addMenuItem(symbols, "mnuRepeatStart", QStringLiteral("Repeat &Start"), QKS(Qt::Key_F8));
    addMenuItem(symbols, "mnuDoubleBar", QStringLiteral("&Double Bar"), QKS(Qt::Key_F9));
    addMenuItem(symbols, "mnuBeginDoubleBar", QStringLiteral("&Begin Double Bar"),
                QKS(Qt::Key_F12));

    QMenu* endings = bar->addMenu(QStringLiteral("E&ndings"));
    addMenuItem(endings, "mnuSign", QStringLiteral("Sign"), QKS(Qt::SHIFT | Qt::Key_F5));
    addMenuItem(endings, "mnuCoda", QStringLiteral("Coda"), QKS(Qt::SHIFT | Qt::Key_F4));
    addMenuItem(endings, "mnuFine", QStringLiteral("fine"), QKS(Qt::SHIFT | Qt::Key_F3));
    addMenuItem(endings, "mnuDS", QStringLiteral("D.S."), QKS(Qt::SHIFT | Qt::Key_F8));
    addMenuItem(endings, "mnuDC", QStringLiteral("D.C."), QKS(Qt::SHIFT | Qt::Key_F9));
    addMenuItem(endings, "mnuDSalFine", QStringLiteral("D.S. al Fine"),
                QKS(Qt::SHIFT | Qt::Key_F1));
    addMenuItem(endings, "mnuDCalFine", QStringLiteral("D.C. al Fine"),
                QKS(Qt::SHIFT | Qt::Key_F2));
    addMenuItem(endings, "mnuDSalCoda", QStringLiteral("D.S. al Coda"),
                QKS(Qt::SHIFT | Qt::Key_F6));
    addMenuItem(endings, "mnuDCalCoda", QStringLiteral("D.C. al Coda"),
                QKS(Qt::SHIFT | Qt::Key_F7));
    addMenuItem(endings, "mnuRepeatBrackets", QStringLiteral("Repeat Brackets"), QKS(Qt::Key_F7));

    QMenu* instrument = bar->addMenu(QStringLiteral("&Instrument"));
    addMenuItem(instrument, "mnuGuitar", QStringLiteral("&Guitar"));
    addMenuItem(instrument, "mnuBanjo", QStringLiteral("&Banjo"));
    addMenuItem(instrument, "mnuBass", QStringLiteral("&Mandolin/Bass"));

    QMenu* midi = bar->addMenu(QStringLiteral("&MIDI"));
    addMenuItem(midi, "mnuOpenMidi", QStringLiteral("&Open MIDI"));
    addMenuItem(midi, "mnuMidiSetup", QStringLiteral("&Set up"));
    addMenuItem(midi, "mnuTunings", QStringLiteral("&Tunings"));

    QMenu* page = bar->addMenu(QStringLiteral("&Page"));
    connect(addMenuItem(page, "mnuLargeView", QStringLiteral("&Large View")), &QAction::triggered,
            this, &MainWin::mnuLargeview_Click);
    connect(addMenuItem(page, "mnuSmallView", QStringLiteral("&Small View")), &QAction::triggered,
            this, &MainWin::mnuSmallView_Click);
    connect(addMenuItem(page, "mnuPageDown", QStringLiteral("&Page Down")), &QAction::triggered,
            this, &MainWin::mnuPgDown_Click);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    connect(addMenuItem(help, "mnuAbout", QStringLiteral("&About")), &QAction::triggered, this,
            &MainWin::mnuAbout_Click);

    for (const char* built : {"mnuNew", "mnuOpen", "mnuAppend", "mnuSave", "mnuSaveAs", "mnuExit",
                              "mnuRest", "mnuHalfRest", "mnuWholeRest", "mnuAbout",
                              "mnuCopyClipboard", "mnuLargeView", "mnuSmallView", "mnuPageDown"})
        menuAction(QLatin1String(built))->setEnabled(true);
}

void MainWin::buildWidgets()
{
    central_ = new QWidget(this);
    setCentralWidget(central_);

    picPage_ = new PageView(central_);
    picPage_->setObjectName(QStringLiteral("picPage"));
    vsbPage_ = new QScrollBar(Qt::Vertical, picPage_);
    vsbPage_->setObjectName(QStringLiteral("vsbPage"));
    vsbPage_->setSingleStep(ScrollStepTwips);
    connect(vsbPage_, &QScrollBar::valueChanged, this, &MainWin::vsbPage_Change);

    picTools_ = new QWidget(central_);
    picTools_->setObjectName(QStringLiteral("picTools"));
    auto* tools = new QHBoxLayout(picTools_);
    tools->setContentsMargins(2, 2, 2, 2);
    Toolbar1_ = new QToolBar(picTools_);
    Toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    noteButtonGroup_ = new QActionGroup(Toolbar1_);
    noteButtonGroup_->setExclusive(true);
    for (int v = 1; v <= NoteValueCount; ++v) {
        QAction* a = Toolbar1_->addAction(noteValueIcon(v), noteValueName(v));
        a->setCheckable(true);
        noteButtonGroup_->addAction(a);
        // A click leaves the focus where it was (the staff box).
        if (QWidget* button = Toolbar1_->widgetForAction(a))
            button->setFocusPolicy(Qt::NoFocus);
        noteButtons_[static_cast<size_t>(v)] = a;
    }
    cmdRefresh_ = new QPushButton(QStringLiteral("Refresh"), picTools_);
    cmdRefresh_->setObjectName(QStringLiteral("cmdRefresh"));
    connect(cmdRefresh_, &QPushButton::clicked, this, &MainWin::cmdRefresh_Click);
    cmdRest_ = new QPushButton(QStringLiteral("Rest"), picTools_);
    cmdRest_->setObjectName(QStringLiteral("cmdRest"));
    tools->addWidget(Toolbar1_);
    tools->addWidget(cmdRefresh_);
    tools->addWidget(cmdRest_);
    tools->addStretch();

    StaffBox_ = new StaffBox(central_);
    connect(StaffBox_, &StaffBox::userFocusIn, this, &MainWin::StaffBox_GotFocus);
    txtRptBracket_ = new QLineEdit(StaffBox_);
    txtRptBracket_->setObjectName(QStringLiteral("txtRptBracket"));
    txtRptBracket_->hide();

    fraMeasure_ = new QGroupBox(QStringLiteral("Measure Control"), central_);
    fraMeasure_->setObjectName(QStringLiteral("fraMeasure"));
    auto* frame = new QGridLayout(fraMeasure_);
    cmdPrevious_ = new QPushButton(QStringLiteral("Previous"), fraMeasure_);
    cmdPrevious_->setObjectName(QStringLiteral("cmdPrevious"));
    cmdNext_ = new QPushButton(QStringLiteral("Next"), fraMeasure_);
    cmdNext_->setObjectName(QStringLiteral("cmdNext"));
    // Enter on the focused button presses it.
    for (QPushButton* b : {cmdPrevious_, cmdNext_})
        b->setAutoDefault(true);
    lblMeasNum_ = new ClickLabel(fraMeasure_);
    lblMeasNum_->setObjectName(QStringLiteral("lblMeasNum"));
    lblLastNote_ = new QLabel(fraMeasure_);
    lblLastNote_->setObjectName(QStringLiteral("lblLastNote"));
    hdbkbox_ = new QLineEdit(fraMeasure_);
    hdbkbox_->setObjectName(QStringLiteral("hdbkbox"));
    hdbkbox_->setReadOnly(true);
    hdbkbox_->setFocusPolicy(Qt::NoFocus);
    frame->addWidget(cmdPrevious_, 0, 0);
    frame->addWidget(cmdNext_, 0, 1);
    frame->addWidget(new QLabel(QStringLiteral("Measure #"), fraMeasure_), 1, 0);
    frame->addWidget(lblMeasNum_, 1, 1);
    frame->addWidget(new QLabel(QStringLiteral("Last Note:"), fraMeasure_), 2, 0);
    frame->addWidget(lblLastNote_, 2, 1);
    frame->addWidget(hdbkbox_, 3, 0, 1, 2);
    frame->setRowStretch(4, 1);
    frame->setColumnStretch(2, 1);
}

void MainWin::connectEditor()
{
    MeasureEditor* ed = editor_.get();
    connect(StaffBox_, &StaffBox::keyDown, this, [ed](int code) { ed->StaffBox_KeyDown(code); });
    connect(StaffBox_, &StaffBox::keyPress, this, [ed](int ch) { ed->StaffBox_KeyPress(ch); });
    connect(StaffBox_, &StaffBox::mouseDown, this,
            [ed](double x, double y) { ed->StaffBox_MouseDown(x, y); });
    connect(cmdNext_, &QPushButton::clicked, this, [ed] { ed->cmdNext_Click(); });
    connect(cmdPrevious_, &QPushButton::clicked, this, [ed] { ed->cmdPrevious_Click(); });
    connect(static_cast<ClickLabel*>(lblMeasNum_), &ClickLabel::clicked, this,
            [ed] { ed->lblMeasNum_Click(); });
    connect(cmdRest_, &QPushButton::clicked, this, [ed] { ed->cmdRest_Click(); });
    connect(menuAction(QStringLiteral("mnuAppend")), &QAction::triggered, this,
            [ed] { ed->mnuAppend_Click(); });
    connect(menuAction(QStringLiteral("mnuRest")), &QAction::triggered, this,
            [ed] { ed->mnuRest_Click(); });
    connect(menuAction(QStringLiteral("mnuHalfRest")), &QAction::triggered, this,
            [ed] { ed->mnuHalfRest_Click(); });
    connect(menuAction(QStringLiteral("mnuWholeRest")), &QAction::triggered, this,
            [ed] { ed->mnuWholeRest_Click(); });
    for (int v = 1; v <= NoteValueCount; ++v)
        connect(noteButtons_[static_cast<size_t>(v)], &QAction::triggered, this,
                [ed, v] { ed->Toolbar1_ButtonClick(v); });
}

QAction* MainWin::menuAction(const QString& name) const
{
    return menuBar()->findChild<QAction*>(name);
}

QAction* MainWin::noteButton(int value) const
{
    if (value < 1 || value > NoteValueCount)
        return nullptr;
    return noteButtons_[static_cast<size_t>(value)];
}

Splash* MainWin::splash() const
{
    return splash_;
}

frmAbout* MainWin::aboutBox() const
{
    return about_;
}

// ---- Start-up, first paint and the end of the program ----

bool MainWin::Form_Load()
{
    txtRptBracket_->setText(QString());
    PageViewState& pv = pageView();
    pv.SelCornerX = pv.SelCornerY = pv.SelAnchorX = pv.SelAnchorY = 0;
    pv.SelShown = false;
    // The symbol font, before anything is shown.
    if (!fonts_.hasFamily(QStringLiteral("TAB"))) {
        dialogs_.message(MainWinText::InstallationError, MainWinText::InstallationErrorTitle,
                         MessageIcon::Critical);
        st_.Saved = 1;
        return false;
    }
    measuringFont_.setName(QStringLiteral("Arial"));
    menuAction(QStringLiteral("mnuSave"))->setEnabled(false);
    menuAction(QStringLiteral("mnuPaste"))->setEnabled(false);
    pageView().CurPage = 0;
    // The geometry is applied at the first paint, when the window has its size.
    // The string lines stand where the staff box draws them.
    for (int i = 0; i < StaffLineCount; ++i)
        StaffBox_->setLineVisible(i, true);
    ReadPrefs(doc_, settings_);
    doc_.clearScore();
    st_.CursorOn = 0;
    resetToMeasure1();
    doc_.CurEntry = 1;
    st_.Saved = -1;
    setTimer1Enabled(true);
    doc_.StartupPending = true;
    setCaptionForStrings(QStringLiteral("STRUMVALE Tablature Editor for "));
    if (doc_.NumStrings == 5)
        StaffBox_->setLineVisible(5, false);
    if (doc_.NumStrings == 4) {
        StaffBox_->setLineVisible(4, false);
        StaffBox_->setLineVisible(5, false);
    }
    ReadFirstTuning();
    return true;
}

void MainWin::showStartWindow()
{
    // The window manager maximizes in its own time; start at the screen's
    // size so that the first paint finds the window at its working size.
    if (QScreen* s = screen())
        resize(s->availableGeometry().size());
    showMaximized();
    // The geometry needs the window at its maximized size: the first paint
    // is queued once the window system has shown the window (or after a
    // short wait, whichever comes first).
    QWindow* window = windowHandle();
    if (!window || window->isExposed()) {
        QTimer::singleShot(0, this, &MainWin::Form_Paint);
        return;
    }
    window->installEventFilter(this);
    QTimer::singleShot(MaxExposeWaitMs, this, &MainWin::Form_Paint);
}

bool MainWin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, this, &MainWin::Form_Paint);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWin::setCaptionForStrings(const QString& prefix)
{
    if (const InstrumentFiles* f = filesFor(doc_.NumStrings))
        setWindowTitle(prefix + QLatin1String(f->instrument));
}

void MainWin::setStaffLinesForStrings()
{
    switch (doc_.NumStrings) {
    case 6:
        StaffBox_->setLineVisible(4, true);
        StaffBox_->setLineVisible(5, true);
        break;
    case 5:
        StaffBox_->setLineVisible(4, true);
        StaffBox_->setLineVisible(5, false);
        break;
    case 4:
        StaffBox_->setLineVisible(4, false);
        StaffBox_->setLineVisible(5, false);
        break;
    default:
        break;
    }
}

void MainWin::applyGeometry()
{
    if (QLayout* l = layout())
        l->activate();
    const double dpi = central_->logicalDpiX();
    const auto px = [dpi](double twips) {
        return static_cast<int>(std::nearbyint(twips * dpi / TwipsPerInch));
    };
    const auto twips = [dpi](int pixels) { return pixels * TwipsPerInch / dpi; };

    // The "main window" is the client area below the menu bar.
    const double mainW = twips(central_->width());
    const double mainH = twips(central_->height());
    const double pageH = mainH / 2;
    picPage_->setGeometry(0, 0, px(mainW), px(pageH));
    const double toolsH = twips(picTools_->sizeHint().height());
    picTools_->setGeometry(0, px(pageH), px(mainW), px(toolsH));
    const double staffH = mainH - pageH - toolsH;
    StaffBox_->move(0, px(pageH + toolsH));
    StaffBox_->createImage(StaffBoxWidthTwips / TwipsPerPoint, staffH / TwipsPerPoint);
    fraMeasure_->setGeometry(px(StaffBoxWidthTwips), px(mainH - staffH),
                             px(mainW - StaffBoxWidthTwips), px(staffH));

    const double barW = twips(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vsbPage_));
    const double boxW = std::min(twips(picPage_->width()) - 2 * barW, PageWidthTwips);
    picPage_->setPageWidth(boxW);
    vsbPage_->setGeometry(px(boxW), 0, px(barW), px(pageH));
    // The range and the page step stay as start-up sets them.
    vsbPage_->setRange(0, static_cast<int>(std::nearbyint(PageBoxHeightTwips - pageH / 2)));
    vsbPage_->setPageStep(static_cast<int>(std::nearbyint(pageH)));
}

void MainWin::Form_Paint()
{
    if (firstPaintDone_ || !doc_.StartupPending)
        return;
    firstPaintDone_ = true;
    applyGeometry();
    startupPath_ = commandLinePath(commandLine_);
    if (startupPath_) {
        if (const int n = stringsForPath(*startupPath_))
            doc_.NumStrings = static_cast<int16_t>(n);
        setStaffLinesForStrings();
        setCaptionForStrings(QStringLiteral("Strumvale - Tablature Editor for "));
        const OpenResult r = openScore();
        doc_.StartupPending = false;
        // A file that cannot be opened leaves no score to edit: start a new one.
        if (r == OpenResult::NotFound)
            mnuNew_Click();
        return;
    }
    doc_.StartupPending = false;
    mnuNew_Click();
    splash_ = new Splash(this, [this] { focusStaffBox(); });
    splash_->show();
}

void MainWin::mnuExit_Click()
{
    if (st_.Saved == 0)
        ConfirmSave();
    if (st_.Saved == 1)
        endProgram();
}

void MainWin::closeEvent(QCloseEvent* event)
{
    if (st_.Saved == 0)
        ConfirmSave();
    if (st_.Saved == 0) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram();
}

void MainWin::endProgram()
{
    // Ends at once: no other window runs its closing steps (which quit()
    // would do by closing every window first).
    exitProgram_(0);
}

void MainWin::mnuAbout_Click()
{
    if (!about_)
        about_ = new frmAbout(this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

// ---- Staff box ----

void MainWin::DrawEmptyStaff()
{
    drawEmptyStaff(StaffBox_->surface(), st_, doc_.NumStrings, doc_.BodyFontName);
}

void MainWin::DrawMeasure()
{
    ::DrawMeasure(doc_, st_, StaffBox_->surface(), *this);
}

void MainWin::StaffBox_Paint()
{
    paintStaffBox(StaffBox_->surface(), st_, doc_.NumStrings, doc_.BodyFontName);
}

void MainWin::Timer1_Timer()
{
    cursorTick(StaffBox_->surface(), st_);
}

void MainWin::setTimer1Enabled(bool on)
{
    // A running timer keeps its phase.
    if (!on)
        Timer1_.stop();
    else if (!Timer1_.isActive())
        Timer1_.start();
}

void MainWin::ShowNoteValue(int value)
{
    Q_ASSERT(value >= 1 && value <= NoteValueCount);
    if (value < 1 || value > NoteValueCount)
        return;
    st_.ShownNoteValue = static_cast<int16_t>(value);
    for (int v = 1; v <= NoteValueCount; ++v)
        noteButtons_[static_cast<size_t>(v)]->setChecked(false);
    noteButtons_[static_cast<size_t>(value)]->setChecked(true);
}

void MainWin::StaffBox_GotFocus()
{
    DrawMeasure();
    setTimer1Enabled(true);
}

void MainWin::focusStaffBox()
{
    if (!StaffBox_->isVisible())
        return;
    activateWindow();
    StaffBox_->setFocus(Qt::OtherFocusReason);
    StaffBox_GotFocus();
}

void MainWin::focusNext()
{
    if (!cmdNext_->isVisible())
        return;
    activateWindow();
    cmdNext_->setFocus(Qt::OtherFocusReason);
}

void MainWin::enableRefresh()
{
    cmdRefresh_->setEnabled(true);
}

void MainWin::setNavCaptions(const QString& next, const QString& previous)
{
    cmdNext_->setText(next);
    cmdPrevious_->setText(previous);
}

QString MainWin::takeBracketBoxText()
{
    const QString text = txtRptBracket_->text();
    txtRptBracket_->hide();
    txtRptBracket_->setEnabled(false);
    return text;
}

void MainWin::closeBracketBox()
{
    txtRptBracket_->hide();
    txtRptBracket_->setEnabled(false);
    txtRptBracket_->clear();
}

void MainWin::setMeasNumCaption(const QString& text)
{
    lblMeasNum_->setText(text);
}

void MainWin::setLastNoteCaption(const QString& text)
{
    lblLastNote_->setText(text);
}

void MainWin::setLineBreakText(const QString& text)
{
    hdbkbox_->setText(text);
}

int MainWin::mainTextWidth(const QString& text) const
{
    return static_cast<int>(std::nearbyint(measuringFont_.mainTextWidthTwips(text)));
}

// ---- Page view ----

void MainWin::cmdRefresh_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    const Metrics metrics =
        screenMetrics(picPage_->pageWidth(), PageBoxHeightTwips, doc_.NumStrings);
    const PageStyle style(doc_, metrics, screenProfile(), [this](const QString& text) {
        return measuringFont_.mainTextWidthTwips(text);
    });
    picPage_->refresh(doc_, style);
    focusStaffBox();
}

void MainWin::setPageViewHeight(double twips)
{
    // Before start-up has laid the window out there is no height to give.
    if (!firstPaintDone_)
        return;
    const int h = std::max(
        0, static_cast<int>(std::nearbyint(twips * picPage_->logicalDpiY() / TwipsPerInch)));
    picPage_->resize(picPage_->width(), h);
    vsbPage_->resize(vsbPage_->width(), h);
}

double MainWin::clientHeightTwips() const
{
    return central_->height() * TwipsPerInch / central_->logicalDpiY();
}

void MainWin::mnuLargeview_Click()
{
    setPageViewHeight(clientHeightTwips() - LargeViewMargin);
    picTools_->hide();
    StaffBox_->hide();
    fraMeasure_->hide();
}

void MainWin::mnuPgDown_Click()
{
    picPage_->pageDown();
    // setValue emits nothing when the value is 0 already.
    vsbPage_->setValue(0);
    vsbPage_Change();
}

void MainWin::vsbPage_Change()
{
    picPage_->setScrollTwips(vsbPage_->value());
}

void MainWin::mnuClipbrd_Click()
{
    picPage_->copySelection();
}

void MainWin::mnuSmallView_Click()
{
    setPageViewHeight(clientHeightTwips() / 2);
    picTools_->show();
    StaffBox_->show();
    fraMeasure_->show();
}

void MainWin::ReadFirstTuning()
{
    // Tunings(0) becomes the instrument's default tuning; a missing or
    // unreadable tuning file is written anew from the built-in defaults.
    const TuningFiles files(dataFolder(), [this](const QString& text) {
        dialogs_.message(text, QString(), MessageIcon::Critical);
    });
    files.ReadFirstTuning(doc_.NumStrings, doc_.Tunings);
}

// ---- Document commands ----

void MainWin::ConfirmSave()
{
    promptAnsweredNo_ = false;
    if (dialogs_.askYesNo(MainWinText::SavePrompt, QString(), MessageIcon::Question)) {
        if (doc_.ScoreFileName.compare(QStringLiteral(" "), Qt::CaseSensitive) > 0)
            mnuSave_Click();
        else
            mnuSaveAs_Click();
    } else {
        st_.Saved = 1;
        promptAnsweredNo_ = true;
    }
}

void MainWin::resetPageBoxes()
{
    picPage_->clearPages();
    vsbPage_->setValue(0);
}

// The first steps of New and Open: the small view on page 1 with no
// selection, and the measure buttons named for navigation.
void MainWin::resetViewForDocument()
{
    mnuSmallView_Click();
    PageViewState& pv = pageView();
    pv.CurPage = 0;
    pv.LastPage = 0;
    pv.SelShown = false;
    setNavCaptions(QStringLiteral("Next"), QStringLiteral("Previous"));
}

void MainWin::mnuNew_Click()
{
    resetViewForDocument();
    resetPageBoxes();
    eraseCursor(StaffBox_->surface(), st_);
    if (st_.Saved == 0) {
        ConfirmSave();
        if (st_.Saved == 0)
            return;
    }
    newScore();
}

// The counters and editing state of an empty score about to get measure 1
// in 4/4, appending quarter notes.
void MainWin::resetToMeasure1()
{
    doc_.CurMeasure = 1;
    doc_.NumMeasures = 0;
    doc_.LastEntry = 0;
    st_.MeasFirst = 1;
    st_.NoteValue = DefaultNoteValue;
    st_.MeasBeats = 4;
    st_.MeasBeatUnit = 4;
    st_.MeasCapacity = 48;
    st_.MeasFill = 0;
    st_.AppendMode = AppendAtEnd;
    st_.EntryMode = EntryNotes;
}

void MainWin::newScore()
{
    doc_.ScoreFileName.clear();
    menuAction(QStringLiteral("mnuSave"))->setEnabled(false);
    st_.Saved = 1;
    doc_.clearScore();
    DrawEmptyStaff();
    st_.CursorX = FirstColumnX;
    st_.CursorY = stringLineY(doc_.NumStrings);
    setTimer1Enabled(true);
    resetToMeasure1();
    doc_.CurEntry = 2;
    st_.MeasLast = 0;
    setMeasNumCaption(QStringLiteral("1"));
    setLastNoteCaption(QString::number(doc_.LastEntry));
    ShowNoteValue(DefaultNoteValue);
    ScoreEntry* header = doc_.slot(1);
    header->Beats = st_.MeasBeats;
    header->BeatUnit = st_.MeasBeatUnit;
    header->Measure = 1;
    header->Kind = KindHeader;
    focusStaffBox();
}

QStringList MainWin::fileFilters() const
{
    if (const InstrumentFiles* f = filesFor(doc_.NumStrings))
        return {QLatin1String(f->filter), QStringLiteral("All Files (*)")};
    return {};
}

QString MainWin::fileExtension() const
{
    if (const InstrumentFiles* f = filesFor(doc_.NumStrings))
        return QLatin1String(f->extension);
    return {};
}

void MainWin::mnuOpen_Click()
{
    openScore();
}

MainWin::OpenResult MainWin::openScore()
{
    resetViewForDocument();
    bool dropped = false;
    if (st_.Saved == 0) {
        ConfirmSave();
        if (st_.Saved == 0)
            return OpenResult::Stopped;
        dropped = promptAnsweredNo_;
    }
    st_.Saved = 1;
    // The changes the prompt dropped are still in the score when Open stops.
    const auto stop = [&](OpenResult r) {
        if (dropped)
            st_.Saved = 0;
        return r;
    };
    QString path;
    if (doc_.StartupPending && startupPath_) {
        path = *startupPath_;
    } else {
        path = dialogs_.openFileName(fileFilters());
        if (path.isEmpty())
            return stop(OpenResult::Stopped);
    }
    // 5-7
    WaitCursor wait;
    const ScoreFileResult read = ReadScoreFile(doc_, path);
    if (read.status == ReadStatus::CannotOpen) {
        wait.restore();
        dialogs_.message(MainWinText::FileNotFound, QString(), MessageIcon::Critical);
        return stop(OpenResult::NotFound);
    }
    resetPageBoxes();
    if (!read.ok()) {
        wait.restore();
        dialogs_.message(MainWinText::Incompatible, QString(), MessageIcon::Critical);
        newScore();
        return OpenResult::Incompatible;
    }
    doc_.ScoreFileName = path;
    applyTitleFonts();
    // Next shows measure 1; a score without measures gets New's first header.
    st_.EntryMode = EntryNotes;
    st_.AppendMode = AppendBrowsing;
    doc_.CurMeasure = 0;
    doc_.CurEntry = 0;
    cmdNext_Click();
    cmdRefresh_Click();
    menuAction(QStringLiteral("mnuSave"))->setEnabled(true);
    return OpenResult::Opened;
}

void MainWin::applyTitleFonts()
{
    ScoreEntry& title = doc_.titleEntry();
    // A face the platform refuses becomes "Arial" in the title entry, and
    // the measuring font keeps its face.
    const auto face = [this](QString& field, QString& global) {
        if (field.isEmpty())
            return;
        if (!measuringFont_.setName(field))
            field = QStringLiteral("Arial");
        global = field;
    };
    face(title.Frets[BodyFontSlot], doc_.BodyFontName);
    if (!title.Frets[BodyFontSizeSlot].isEmpty()) {
        if (const auto size = fileFontSize(numericValue(title.Frets[BodyFontSizeSlot])))
            doc_.BodyFontSize = *size;
    }
    face(title.Frets[TitleFontSlot], doc_.TitleFontName);
    if (title.Kind > 0)
        doc_.TitleFontSize = title.Kind;
}

bool MainWin::writeScore(const QString& path)
{
    QString error;
    bool ok = false;
    {
        WaitCursor wait;
        ok = WriteScoreFile(doc_, path, &error);
    }
    if (!ok)
        dialogs_.message(MainWinText::CouldNotSave + path + QStringLiteral("\n\n") + error,
                         QString(), MessageIcon::Critical);
    return ok;
}

void MainWin::mnuSave_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    if (writeScore(doc_.ScoreFileName))
        st_.Saved = 1;
}

void MainWin::mnuSaveAs_Click()
{
    if (st_.EntryMode == EntryInsertPending)
        return;
    QString path = dialogs_.saveFileName(doc_.ScoreFileName, fileFilters(), fileExtension());
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).fileName().contains(u'.') && !fileExtension().isEmpty())
        path += u'.' + fileExtension();
    if (!writeScore(path))
        return;
    doc_.ScoreFileName = path;
    st_.Saved = 1;
    menuAction(QStringLiteral("mnuSave"))->setEnabled(true);
}

std::optional<int> startMainWindow(MainWin& window)
{
    if (!window.Form_Load())
        return 1;
    window.showStartWindow();
    return std::nullopt;
}
