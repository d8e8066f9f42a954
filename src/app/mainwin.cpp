#include "app/mainwin.h"

#include "app/about.h"
#include "app/clicklabel.h"
#include "app/instrumentfiles.h"
#include "app/menutable.h"
#include "app/notevalueicons.h"
#include "app/splash.h"
#include "editor/drawmeasure.h"
#include "editor/repeatbracketbox.h"
#include "editor/staffbox.h"
#include "editor/staffboxdraw.h"
#include "platform/dialogs.h"
#include "platform/fontcatalogue.h"
#include "platform/surfacewidget.h"
#include "score/document.h"
#include "score/prefs.h"
#include "tunings/tuningfiles.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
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
#include <cmath>

namespace {
constexpr double StaffBoxWidthTwips = 7200; // 5 inches
constexpr double PageWidthTwips = 12240;    // 8.5 inches
constexpr int TwipsPerPoint = 20;
constexpr int CursorBlinkMs = 500;
constexpr int ScrollStepTwips = 240;
constexpr int MaxExposeWaitMs = 500;

} // namespace

MainWin::MainWin(Document& doc, SettingsStore& settings, Dialogs& dialogs,
                 const FontCatalogue& fonts, const QString& commandLine, QWidget* parent)
    : QMainWindow(parent), doc_(doc), settings_(settings), dialogs_(dialogs), fonts_(fonts),
      commandLine_(commandLine), exitProgram_([](int status) { QCoreApplication::exit(status); })
{
    setObjectName(QStringLiteral("MainWin"));
    setWindowTitle(MainWinText::InitialCaption);
    buildMenuBar(menuBar(), this);
    buildWidgets();
    editor_ = std::make_unique<MeasureEditor>(doc_, st_, StaffBox_->surface(), *this, dialogs_);
    measureCommands_ = std::make_unique<MeasureCommands>(doc_, st_, *this, dialogs_);
    connectEditor();
    Timer1_.setInterval(CursorBlinkMs);
    connect(&Timer1_, &QTimer::timeout, this, &MainWin::Timer1_Timer);
}

MainWin::~MainWin() = default;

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
    cmdRest_ = new QPushButton(QStringLiteral("Rest"), picTools_);
    cmdRest_->setObjectName(QStringLiteral("cmdRest"));
    tools->addWidget(Toolbar1_);
    tools->addWidget(cmdRefresh_);
    tools->addWidget(cmdRest_);
    tools->addStretch();

    StaffBox_ = new StaffBox(central_);
    connect(StaffBox_, &StaffBox::userFocusIn, this, &MainWin::StaffBox_GotFocus);
    StaffBox_->setKeepsTab([this] { return isTextMode(st_.EntryMode); });
    txtRptBracket_ = new RepeatBracketBox(StaffBox_);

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
    // After each key (its key-down and all its characters) and click, a
    // cursor the command moved shows at once, in the same paint as the edit.
    connect(StaffBox_, &StaffBox::keyDown, this, [ed](int code) { ed->StaffBox_KeyDown(code); });
    connect(StaffBox_, &StaffBox::keyPress, this, [ed](int ch) { ed->StaffBox_KeyPress(ch); });
    connect(StaffBox_, &StaffBox::mouseDown, this,
            [ed](double x, double y) { ed->StaffBox_MouseDown(x, y); });
    connect(StaffBox_, &StaffBox::keyHandled, this, &MainWin::showCursorNow);
    connect(StaffBox_, &StaffBox::mouseDown, this, &MainWin::showCursorNow);
    // So after each button (and the measure number and the bracket box's
    // Enter) that leaves the focus in the staff box or hands it back.
    const auto thenShowCursor = [this](auto handler) {
        return [this, handler] {
            handler();
            showCursorNow();
        };
    };
    connect(cmdNext_, &QPushButton::clicked, this, thenShowCursor([ed] { ed->cmdNext_Click(); }));
    connect(cmdPrevious_, &QPushButton::clicked, this,
            thenShowCursor([ed] { ed->cmdPrevious_Click(); }));
    connect(static_cast<ClickLabel*>(lblMeasNum_), &ClickLabel::clicked, this,
            thenShowCursor([ed] { ed->lblMeasNum_Click(); }));
    connect(cmdRefresh_, &QPushButton::clicked, this,
            thenShowCursor([this] { cmdRefresh_Click(); }));
    connect(cmdRest_, &QPushButton::clicked, this, thenShowCursor([ed] { ed->cmdRest_Click(); }));
    connect(txtRptBracket_, &QLineEdit::returnPressed, this,
            thenShowCursor([ed] { ed->txtRptBracket_KeyDown(KeyCode::Enter); }));
    for (int v = 1; v <= NoteValueCount; ++v)
        connect(noteButtons_[static_cast<size_t>(v)], &QAction::triggered, this,
                thenShowCursor([ed, v] { ed->Toolbar1_ButtonClick(v); }));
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
    setCaptionForStrings(MainWinText::InstrumentCaption);
    setStaffLinesForStrings();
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
    // runs when the window system first shows the window (or after a short
    // wait, whichever comes first).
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
        // The window has its size now. The first paint runs before Qt paints
        // the window for this expose, so that the window is painted once,
        // with the laid-out widgets and what New or Open drew in them.
        Form_Paint();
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
    if (geometryApplied_)
        return;
    geometryApplied_ = true;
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
    splash_ = new Splash(this, [this] { returnToStaffBox(); });
    splash_->show();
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
    clearStaffBox(StaffBox_->surface(), st_, doc_.NumStrings, doc_.BodyFontName);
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
    // A tick inverts the cursor's pixels only: the box repaints just those.
    StaffBox_->drawWithin(cursorArea(st_), [this] { cursorTick(StaffBox_->surface(), st_); });
}

void MainWin::setTimer1Enabled(bool on)
{
    // A running timer keeps its phase.
    if (!on)
        Timer1_.stop();
    else if (!Timer1_.isActive())
        Timer1_.start();
}

void MainWin::showCursorNow()
{
    if (st_.CursorOn != 0 || !Timer1_.isActive() || !StaffBox_->isVisible())
        return;
    Timer1_Timer();
    // The cursor stays for a whole period before the next tick hides it.
    Timer1_.start();
}

void MainWin::returnToStaffBox()
{
    focusStaffBox();
    showCursorNow();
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
    takeActivation();
    StaffBox_->setFocus(Qt::OtherFocusReason);
    StaffBox_GotFocus();
}

bool MainWin::focusStaffBoxForTyping()
{
    if (!StaffBox_->isVisible())
        return false;
    // The got-focus steps run only when the focus comes in. The window's
    // own focus widget, as hasFocus() also asks the window to be active.
    if (focusWidget() != StaffBox_)
        focusStaffBox();
    return true;
}

void MainWin::takeActivation()
{
    // Only from another window of the program (the splash, a tool window):
    // a program in the background is not pulled to the front, and start-up
    // asks the window system for nothing it must wait for.
    const QWidget* active = QApplication::activeWindow();
    if (active && active != this)
        activateWindow();
}

void MainWin::focusNext()
{
    if (!cmdNext_->isVisible())
        return;
    takeActivation();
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

void MainWin::openBracketBox(const QString& text)
{
    // In the Large View the box could not take the focus.
    if (!StaffBox_->isVisible())
        mnuSmallView_Click();
    txtRptBracket_->show();
    txtRptBracket_->setEnabled(true);
    txtRptBracket_->setText(text);
    txtRptBracket_->setFocus(Qt::OtherFocusReason);
}

QString MainWin::takeBracketBoxText()
{
    // A focused widget that is hidden passes the focus along Qt's focus chain.
    if (txtRptBracket_->hasFocus())
        StaffBox_->setFocus(Qt::OtherFocusReason);
    const QString text = txtRptBracket_->text();
    txtRptBracket_->hide();
    txtRptBracket_->setEnabled(false);
    return text;
}

void MainWin::closeBracketBox()
{
    takeBracketBoxText();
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

void MainWin::ReadFirstTuning()
{
    // Tunings(0) becomes the instrument's default tuning; a missing or
    // unreadable tuning file is written anew from the built-in defaults.
    tuningFiles().ReadFirstTuning(doc_.NumStrings, doc_.Tunings);
}

std::optional<int> startMainWindow(MainWin& window)
{
    if (!window.Form_Load())
        return 1;
    window.showStartWindow();
    return std::nullopt;
}
