/*
 * Builds and runs one tuning editor window from a TuningEditorVariant. The constructor converts
 * the variant's twips geometry to pixels, creates the list, note boxes, name box and buttons, sets
 * the tab order and loads the tuning list. Combo1_ mirrors list_ item for item, so each handler
 * that changes list_ changes Combo1_ at the same index. Signals are blocked where the change must
 * not show notes. Only Save writes the file, through files_. paintEvent draws a decorative head,
 * neck and pegs behind the controls.
 */
#include "tunings/tuningeditor.h"

#include "platform/dialogs.h"
#include "platform/filetextvalidator.h"
#include "platform/imagesurface.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <utility>

namespace {
// The peg beside each note box, in twips: its gap to the box and its radius.
constexpr int PegGap = 200;
constexpr int PegRadius = 100;

// With FirstNotBlank an empty name passes, because an empty string does not start with a blank.
bool acceptsName(AddRule rule, const QString& name)
{
    switch (rule) {
    case AddRule::NotEmpty:
        return !name.isEmpty();
    case AddRule::FirstNotBlank:
        return !name.startsWith(u' ');
    }
    // Reached only for a value outside the enum, which accepts nothing.
    return false;
}

int toPixels(int twips, int dpi)
{
    // Rounds to the nearest pixel: at 96 dpi and 1440 twips per inch, 300 twips give 20 pixels.
    return static_cast<int>(std::nearbyint(twips * dpi / TwipsPerInch));
}

QRectF twipsRect(const TwipsRect& r)
{
    return QRectF(r.left, r.top, r.width, r.height);
}
} // namespace

TuningEditor::TuningEditor(const TuningEditorVariant& variant, TuningFiles files, Dialogs& dialogs,
                           QWidget* parent)
    : QWidget(parent, Qt::Window), v_(variant), files_(std::move(files)),
      dialogs_(dialogs.forWindow(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QLatin1String(v_.windowName));
    setWindowTitle(QLatin1String(v_.caption));
    // The size is fixed from the variant's client area: Guitar's 6810 twips wide is 454 pixels at
    // 96 dpi.
    setFixedSize(toPixels(v_.clientWidth, logicalDpiX()), toPixels(v_.clientHeight, logicalDpiY()));
    buildControls();
    setTabOrderFromVariant();
    // Runs last because it fills Combo1_ and the note boxes, which buildControls must already have
    // created.
    Form_Load();
}

QRect TuningEditor::pixels(const TwipsRect& r) const
{
    // Horizontal values use the x dpi and vertical values the y dpi, so unequal resolutions still
    // place controls correctly.
    const int x = logicalDpiX();
    const int y = logicalDpiY();
    return QRect(toPixels(r.left, x), toPixels(r.top, y), toPixels(r.width, x),
                 toPixels(r.height, y));
}

QPushButton* TuningEditor::makeButton(QWidget* frame, const char* name, const QString& caption,
                                      const TwipsRect& r)
{
    auto* b = new QPushButton(caption, frame);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(pixels(r));
    return b;
}

void TuningEditor::buildControls()
{
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Combo1_->setEditable(false);
    const QRect list = pixels(v_.list);
    // Only the list's position and width come from the variant, since its height is 0 in every
    // row; the height is the combo's own.
    Combo1_->setGeometry(list.x(), list.y(), list.width(), Combo1_->sizeHint().height());
    // Only the user's choice shows a tuning: Add makes its new item current
    // without touching the note boxes.
    connect(Combo1_, &QComboBox::activated, this, &TuningEditor::Combo1_Click);

    // Boxes exist only for strings 1..strings; on 4 or 5 strings the remaining Text1_ entries stay
    // nullptr, and every loop over them stops at v_.strings.
    for (int k = 1; k <= v_.strings; ++k) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(k - 1));
        box->setGeometry(pixels(v_.notes[static_cast<std::size_t>(k - 1)]));
        Text1_[static_cast<std::size_t>(k - 1)] = box;
    }

    buttonFrame_ = new QGroupBox(QLatin1String(v_.buttonFrameCaption), this);
    buttonFrame_->setObjectName(QLatin1String(v_.buttonFrameName));
    buttonFrame_->setGeometry(pixels(v_.buttonFrame));
    cmdSave_ = makeButton(buttonFrame_, "cmdSave", QStringLiteral("&Save"), v_.save);
    // Guitar's row has no Default button, so cmdDefault_ stays nullptr there and control(Default)
    // returns null.
    if (v_.hasDefault)
        cmdDefault_ = makeButton(buttonFrame_, "cmdDefault", QStringLiteral("Set a&s Default"),
                                 v_.setDefault);
    cmdExit_ = makeButton(buttonFrame_, "cmdExit", QStringLiteral("E&xit"), v_.exit);
    cmdDelete_ = makeButton(buttonFrame_, "cmdDelete", QStringLiteral("&Delete"), v_.remove);

    nameFrame_ = new QGroupBox(QLatin1String(v_.nameFrameCaption), this);
    nameFrame_->setObjectName(QLatin1String(v_.nameFrameName));
    nameFrame_->setGeometry(pixels(v_.nameFrame));
    AddTitle_ = new QLineEdit(nameFrame_);
    AddTitle_->setObjectName(QStringLiteral("AddTitle"));
    AddTitle_->setGeometry(pixels(v_.nameBox));
    AddTitle_->setValidator(new FileTextValidator(AddTitle_));
    AddTitle_->setText(QLatin1String(v_.initialName));
    cmdAdd_ = makeButton(nameFrame_, "cmdAdd", QStringLiteral("&Add"), v_.add);

    connect(AddTitle_, &QLineEdit::returnPressed, this, &TuningEditor::AddTitle_Enter);
    connect(cmdAdd_, &QPushButton::clicked, this, &TuningEditor::cmdAdd_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &TuningEditor::cmdDelete_Click);
    connect(cmdSave_, &QPushButton::clicked, this, &TuningEditor::cmdSave_Click);
    connect(cmdExit_, &QPushButton::clicked, this, &TuningEditor::cmdExit_Click);
    if (cmdDefault_)
        connect(cmdDefault_, &QPushButton::clicked, this, &TuningEditor::cmdDefault_Click);
}

// Note1..Note6 index Text1_ by their offset from Note1; for example Note5 on the 4-string window
// gives Text1_[4], which is nullptr.
QWidget* TuningEditor::control(TuningControl c) const
{
    switch (c) {
    case TuningControl::None:
        return nullptr;
    case TuningControl::Note1:
    case TuningControl::Note2:
    case TuningControl::Note3:
    case TuningControl::Note4:
    case TuningControl::Note5:
    case TuningControl::Note6:
        return Text1_[static_cast<std::size_t>(static_cast<int>(c) -
                                               static_cast<int>(TuningControl::Note1))];
    case TuningControl::List:
        return Combo1_;
    case TuningControl::Name:
        return AddTitle_;
    case TuningControl::Add:
        return cmdAdd_;
    case TuningControl::Save:
        return cmdSave_;
    case TuningControl::Default:
        return cmdDefault_;
    case TuningControl::Exit:
        return cmdExit_;
    case TuningControl::Delete:
        return cmdDelete_;
    }
    return nullptr;
}

void TuningEditor::setTabOrderFromVariant()
{
    QWidget* previous = nullptr;
    // Controls the window lacks, such as None or a missing Default, are skipped. The first present
    // control takes the focus, and each later one is chained after the previous.
    for (TuningControl c : v_.tabOrder) {
        QWidget* w = control(c);
        if (!w)
            continue;
        if (previous)
            setTabOrder(previous, w);
        else
            w->setFocus(Qt::OtherFocusReason);
        previous = w;
    }
}

void TuningEditor::fillList()
{
    const QSignalBlocker block(Combo1_);
    Combo1_->clear();
    Combo1_->addItems(list_.names());
    // -1 leaves no item current when the list is empty.
    Combo1_->setCurrentIndex(list_.count() > 0 ? 0 : -1);
}

void TuningEditor::showNotes(int i)
{
    // Notes are 1-based: string k's note is t.Notes[k], shown in box k - 1.
    const TuningEntry& t = list_.at(i);
    for (int k = 1; k <= v_.strings; ++k)
        Text1_[static_cast<std::size_t>(k - 1)]->setText(noteText(t.Notes[k]));
}

void TuningEditor::Form_Load()
{
    list_.load(files_, v_.strings);
    fillList();
    if (list_.count() > 0) {
        // Shows item 0's notes, which fillList made current without a signal.
        Combo1_Click();
        return;
    }
    // An empty file: no current tuning, nothing to show.
    for (int k = 1; k <= v_.strings; ++k)
        Text1_[static_cast<std::size_t>(k - 1)]->clear();
}

void TuningEditor::Combo1_Click()
{
    const int i = Combo1_->currentIndex();
    // With no current item (-1), nothing is shown and the boxes keep their text.
    if (i >= 0)
        showNotes(i);
}

void TuningEditor::cmdAdd_Click()
{
    const QString name = AddTitle_->text();
    // A rejected name adds nothing, but the name box is still reset below.
    if (acceptsName(v_.addRule, name)) {
        QStringList noteTexts;
        for (int k = 1; k <= v_.strings; ++k)
            noteTexts.append(Text1_[static_cast<std::size_t>(k - 1)]->text());
        // The typed notes become the new tuning. The combo item is appended and the index from
        // list_.add made current with signals blocked, so the boxes are not rewritten.
        const int i = list_.add(name, noteTexts);
        const QSignalBlocker block(Combo1_);
        Combo1_->addItem(name);
        Combo1_->setCurrentIndex(i);
    }
    // Typing replaces the blank.
    AddTitle_->setText(QStringLiteral(" "));
    AddTitle_->selectAll();
}

void TuningEditor::AddTitle_Enter()
{
    cmdAdd_Click();
    // Only Guitar's row sets enterFocusesSave.
    if (v_.enterFocusesSave)
        cmdSave_->setFocus(Qt::OtherFocusReason);
}

void TuningEditor::cmdDelete_Click()
{
    const int s = Combo1_->currentIndex();
    // When list_.remove refuses s, the combo is left as it is, so the two stay in step.
    if (!list_.remove(s))
        return;
    {
        const QSignalBlocker block(Combo1_);
        Combo1_->removeItem(s);
        // Combo1_Click is called directly because the blocker kept this change silent; on an empty
        // list its i >= 0 check shows nothing.
        Combo1_->setCurrentIndex(0);
    }
    Combo1_Click();
}

void TuningEditor::cmdDefault_Click()
{
    // The note boxes already show the chosen tuning, now the first.
    if (list_.makeDefault(Combo1_->currentIndex()))
        fillList();
}

void TuningEditor::cmdSave_Click()
{
    // Writes only when Save is clicked; a failure message names the path and the system's reason
    // in this window's own box.
    const TextFileResult r = list_.save(files_, v_.strings);
    if (!r.ok())
        dialogs_->message(tuningWriteFailedText(files_.TuningFilePath(v_.strings), r.error),
                          QString(), MessageIcon::Critical);
}

void TuningEditor::cmdExit_Click()
{
    close();
}

void TuningEditor::paintEvent(QPaintEvent*)
{
    // Decoration only: the neck, the head over it and a peg beside each
    // note box, drawn in twips.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates are in twips, the same units as the variant's geometry.
    p.scale(logicalDpiX() / TwipsPerInch, logicalDpiY() / TwipsPerInch);
    const QRectF head = twipsRect(v_.head);
    const QRectF neck = twipsRect(v_.neck);
    const QColor outline(0x4a, 0x2c, 0x12);

    p.setPen(QPen(outline, 20));
    p.setBrush(QColor(0x6b, 0x3f, 0x1d));
    p.drawRect(neck);
    p.setPen(QPen(QColor(0xd8, 0xd8, 0xd0), 12));
    for (int k = 1; k <= v_.strings; ++k) {
        // Strings are spaced evenly across the neck: Guitar's 700-twip neck at left 1820 puts
        // string k at 1820 + 100k.
        const double x = neck.left() + neck.width() * k / (v_.strings + 1);
        p.drawLine(QPointF(x, neck.top()), QPointF(x, neck.bottom()));
    }
    p.setPen(QPen(outline, 20));
    p.setBrush(QColor(0xa0, 0x62, 0x2d));
    p.drawRoundedRect(head, 160, 160);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xec, 0xd8));
    p.drawRect(QRectF(neck.left(), head.bottom() - 60, neck.width(), 60));

    for (int k = 1; k <= v_.strings; ++k) {
        const QRectF box = twipsRect(v_.notes[static_cast<std::size_t>(k - 1)]);
        const double y = box.center().y();
        // The peg stands on the box's side that faces the head, its post
        // reaching the head, or the neck for a peg below the head.
        const QRectF& body = y <= head.bottom() ? head : neck;
        const bool left = box.center().x() < body.center().x();
        // Guitar's string 1 box (center x 3367.5, right of head center 2170) gets its peg at 3120
        // - 200 = 2920, with the post running to the head's right edge at 2840.
        const double x = left ? box.right() + PegGap : box.left() - PegGap;
        const double edge = left ? body.left() : body.right();
        p.setPen(QPen(outline, 30));
        p.drawLine(QPointF(x, y), QPointF(edge, y));
        p.setPen(QPen(outline, 15));
        p.setBrush(QColor(0xc8, 0xc8, 0xc8));
        p.drawEllipse(QPointF(x, y), PegRadius, PegRadius);
    }
}
