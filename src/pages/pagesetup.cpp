/*
 * Edits the score's title entry and print settings through a dialog that deletes itself when
 * closed. The constructor builds and wires the widgets, and the first show fills them from the
 * document. The font buttons write straight into the document and the title entry, and mark the
 * score modified only when the stored text changes. Exit takes the three text boxes into the title
 * entry and then closes. Every close, whether by Exit or by the close box, goes through closeEvent
 * to Form_Unload, which parses the margins and saves the settings.
 */
#include "pages/pagesetup.h"

#include "platform/dialogs.h"
#include "platform/filetextvalidator.h"
#include "platform/settingsstore.h"
#include "score/document.h"
#include "score/prefs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace {
// The only body sizes the layout has rows and cells for.
bool allowedBodySize(double size)
{
    // Exact comparison: 8, 10 and 12 pass, while 10.5 or 9 do not.
    return size == 8 || size == 10 || size == 12;
}
// The body size used whenever the chosen size is not allowed.
constexpr float FallbackBodySize = 10;

QLineEdit* lineEdit(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* label(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true); // Enter on the focused button presses it
    return b;
}

// Both the main Return key and the keypad Enter key count.
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

frmPgSetup::frmPgSetup(Document& doc, SettingsStore& settings, Dialogs& dialogs,
                       PageSetupHooks hooks, QWidget* parent)
    : QDialog(parent), doc_(doc), settings_(settings), dialogs_(dialogs.forWindow(this)),
      hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("frmPgSetup"));
    setWindowTitle(QStringLiteral("Page Setup"));
    // After the dialog closes it is deleted, so callers must not keep its pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // Application-modal rather than a disabled main window, which would
    // disable this dialog with it.
    setWindowModality(Qt::ApplicationModal);
    // The widgets exist from construction, but their contents are filled only in showEvent.
    buildWidgets();
}

void frmPgSetup::buildWidgets()
{
    auto* layout = new QVBoxLayout(this);

    auto* texts = new QGridLayout;
    Text1_ = lineEdit("Text1", this);
    Text2_ = lineEdit("Text2", this);
    Text3_ = lineEdit("Text3", this);
    texts->addWidget(new QLabel(QStringLiteral("Title:"), this), 0, 0);
    texts->addWidget(Text1_, 0, 1);
    texts->addWidget(new QLabel(QStringLiteral("Credits:"), this), 1, 0);
    texts->addWidget(Text2_, 1, 1);
    texts->addWidget(Text3_, 2, 1);
    layout->addLayout(texts);
    // Each validator is parented to its box, so it is deleted along with the box.
    for (QLineEdit* box : {Text1_, Text2_, Text3_})
        box->setValidator(new FileTextValidator(box));

    chkJustify_ = new QCheckBox(QStringLiteral("Center Title"), this);
    chkJustify_->setObjectName(QStringLiteral("chkJustify"));
    connect(chkJustify_, &QCheckBox::clicked, this, &frmPgSetup::chkJustify_Click);
    layout->addWidget(chkJustify_);

    auto* fonts = new QHBoxLayout;
    // fontGroup stores the created widgets through the Named pointers.
    fonts->addWidget(fontGroup(QStringLiteral("Body Font"), {"LblBodyFontName", &LblBodyFontName_},
                               {"lblBodyFontSize", &lblBodyFontSize_},
                               {"cmdBodyFont", &cmdBodyFont_},
                               QStringLiteral("Change &Body Font")));
    fonts->addWidget(
        fontGroup(QStringLiteral("Title Font"), {"lblTitleFontName", &lblTitleFontName_},
                  {"lblTitleFontSize", &lblTitleFontSize_}, {"cmdTitleFont", &cmdTitleFont_},
                  QStringLiteral("Change &Title Font")));
    layout->addLayout(fonts);
    // These connects must come after fontGroup, because before it the button pointers are still
    // null.
    connect(cmdBodyFont_, &QPushButton::clicked, this, &frmPgSetup::cmdBodyFont_Click);
    connect(cmdTitleFont_, &QPushButton::clicked, this, &frmPgSetup::cmdTitleFont_Click);

    auto* margins = new QGroupBox(QStringLiteral("Margins and Spacing"), this);
    auto* marginLayout = new QGridLayout(margins);
    txtLeft_ = lineEdit("txtLeft", margins);
    txtRight_ = lineEdit("txtRight", margins);
    txtTop_ = lineEdit("txtTop", margins);
    txtStaveSpace_ = lineEdit("txtStaveSpace", margins);
    const std::pair<const char*, QLineEdit*> rows[] = {{"Left:", txtLeft_},
                                                       {"Right:", txtRight_},
                                                       {"Top:", txtTop_},
                                                       {"Stave Spacing:", txtStaveSpace_}};
    int row = 0;
    // row counts the grid rows, giving one caption and box per table entry.
    for (const auto& [caption, box] : rows) {
        marginLayout->addWidget(new QLabel(QString::fromLatin1(caption), margins), row, 0);
        marginLayout->addWidget(box, row, 1);
        ++row;
    }
    layout->addWidget(margins);

    cmdPgExit_ = button("cmdPgExit", QStringLiteral("E&xit"), this);
    connect(cmdPgExit_, &QPushButton::clicked, this, &frmPgSetup::cmdPgExit_Click);
    layout->addWidget(cmdPgExit_, 0, Qt::AlignRight);

    // Enter in a box never reaches the dialog's default button.
    for (QLineEdit* box : {Text1_, Text2_, Text3_, txtLeft_, txtRight_, txtTop_, txtStaveSpace_})
        box->installEventFilter(this);
}

QGroupBox* frmPgSetup::fontGroup(const QString& caption, Named<QLabel> name, Named<QLabel> size,
                                 Named<QPushButton> change, const QString& changeCaption)
{
    auto* group = new QGroupBox(caption, this);
    auto* column = new QVBoxLayout(group);
    *name.widget = label(name.name, group);
    *size.widget = label(size.name, group);
    *change.widget = button(change.name, changeCaption, group);
    // All three widgets are parented to the group, so they are deleted along with it.
    column->addWidget(*name.widget);
    column->addWidget(*size.widget);
    column->addWidget(*change.widget);
    return group;
}

void frmPgSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A second show keeps whatever the user has typed instead of refilling from the document.
    if (filled_)
        return;
    filled_ = true;
    fillBoxes();
    Text1_->setFocus(Qt::OtherFocusReason);
}

void frmPgSetup::fillBoxes()
{
    txtLeft_->setText(decimalText(doc_.MarginLeft));
    txtRight_->setText(decimalText(doc_.MarginRight));
    txtTop_->setText(decimalText(doc_.MarginTop));
    txtStaveSpace_->setText(decimalText(doc_.StaveSpace));
    chkJustify_->setChecked(doc_.TitleCentered);
    // The title text lives in Chord, and the two credit lines live in Frets slots.
    const ScoreEntry& title = doc_.titleEntry();
    Text1_->setText(title.Chord);
    Text2_->setText(title.Frets[CreditLine1Slot]);
    Text3_->setText(title.Frets[CreditLine2Slot]);
    showFontLabels();
}

void frmPgSetup::showFontLabels()
{
    LblBodyFontName_->setText(doc_.BodyFontName);
    lblBodyFontSize_->setText(decimalText(doc_.BodyFontSize));
    lblTitleFontName_->setText(doc_.TitleFontName);
    lblTitleFontSize_->setText(decimalText(doc_.TitleFontSize));
}

bool frmPgSetup::eventFilter(QObject* watched, QEvent* event)
{
    // Enter is consumed in every filtered box, margins included, so it never reaches the box or
    // the dialog.
    if (!isEnter(event))
        return QDialog::eventFilter(watched, event);
    // Enter moves through the title and credits to Exit; in the margin
    // boxes it does nothing.
    if (watched == Text1_)
        Text2_->setFocus(Qt::TabFocusReason);
    else if (watched == Text2_)
        Text3_->setFocus(Qt::TabFocusReason);
    else if (watched == Text3_)
        cmdPgExit_->setFocus(Qt::TabFocusReason);
    event->accept();
    return true;
}

void frmPgSetup::chkJustify_Click()
{
    // Centring takes effect in the document at once, not only when the dialog closes.
    doc_.TitleCentered = chkJustify_->checkState() != Qt::Unchecked;
}

void frmPgSetup::cmdBodyFont_Click()
{
    const std::optional<FontChoice> choice =
        dialogs_->chooseFont(doc_.BodyFontName, doc_.BodyFontSize);
    // Cancelling the font box changes nothing.
    if (!choice)
        return;
    ScoreEntry& title = doc_.titleEntry();
    // The old stored texts are kept, so that picking the same font and size leaves the score
    // unmodified.
    const QString oldName = title.Frets[BodyFontSlot];
    const QString oldSize = title.Frets[BodyFontSizeSlot];
    doc_.BodyFontName = choice->name;
    // The fallback is set first: choosing 9 shows the message and leaves 10, while choosing 12
    // replaces it with 12.
    doc_.BodyFontSize = FallbackBodySize;
    if (allowedBodySize(choice->pointSize))
        doc_.BodyFontSize = float(choice->pointSize);
    else
        dialogs_->message(PageSetupText::FontSizeError, PageSetupText::FontSizeErrorTitle,
                          MessageIcon::None);
    // The title entry mirrors the body font name and size text, so they are saved with the score.
    title.Frets[BodyFontSlot] = doc_.BodyFontName;
    title.Frets[BodyFontSizeSlot] = fontSizeText(doc_.BodyFontSize);
    showFontLabels();
    if (title.Frets[BodyFontSlot] != oldName || title.Frets[BodyFontSizeSlot] != oldSize)
        hooks_.markModified();
}

void frmPgSetup::cmdTitleFont_Click()
{
    const std::optional<FontChoice> choice =
        dialogs_->chooseFont(doc_.TitleFontName, doc_.TitleFontSize);
    if (!choice)
        return;
    ScoreEntry& title = doc_.titleEntry();
    const QString oldName = title.Frets[TitleFontSlot];
    // Kind holds the title size as a whole number, compared before and after the change.
    const int16_t oldKind = title.Kind;
    doc_.TitleFontName = choice->name;
    // Any size; a size the dialog could not give keeps the old one.
    if (choice->pointSize > 0)
        doc_.TitleFontSize = float(std::min(choice->pointSize, double(FLT_MAX)));
    title.Frets[TitleFontSlot] = doc_.TitleFontName;
    // Kind gets the title size rounded to a whole number and clamped to int16. In the default
    // rounding mode, 14.5 becomes 14 and 15.5 becomes 16.
    title.Kind = int16_t(std::clamp(std::nearbyint(double(doc_.TitleFontSize)), double(INT16_MIN),
                                    double(INT16_MAX)));
    showFontLabels();
    // Only a change in the stored name or the rounded size marks the score modified.
    if (title.Frets[TitleFontSlot] != oldName || title.Kind != oldKind)
        hooks_.markModified();
}

void frmPgSetup::cmdPgExit_Click()
{
    ScoreEntry& title = doc_.titleEntry();
    const QString texts[] = {Text1_->text(), Text2_->text(), Text3_->text()};
    QString* fields[] = {&title.Chord, &title.Frets[CreditLine1Slot],
                         &title.Frets[CreditLine2Slot]};
    bool changed = false;
    // The short-circuit skips the comparison once a difference is found, but every field is still
    // assigned.
    for (int i = 0; i < 3; ++i) {
        changed = changed || *fields[i] != texts[i];
        *fields[i] = texts[i];
    }
    if (changed)
        hooks_.markModified();
    // These are parsed again from the same text by Form_Unload during close.
    doc_.MarginTop = marginValue(txtTop_->text());
    doc_.MarginLeft = marginValue(txtLeft_->text());
    doc_.MarginRight = marginValue(txtRight_->text());
    doc_.StaveSpace = marginValue(txtStaveSpace_->text());
    // close() raises closeEvent, which runs Form_Unload and lets the dialog be deleted.
    close();
}

void frmPgSetup::closeEvent(QCloseEvent* event)
{
    // QDialog's own close event would reject(); the close steps run instead.
    Form_Unload();
    // Accepting lets the window close, and WA_DeleteOnClose then deletes the dialog.
    event->accept();
}

void frmPgSetup::Form_Unload()
{
    // Each margin setting key is paired with its box and the document field it sets.
    const std::pair<const char*, std::pair<QLineEdit*, float*>> margins[] = {
        {"PageLeft", {txtLeft_, &doc_.MarginLeft}},
        {"PageRight", {txtRight_, &doc_.MarginRight}},
        {"PageTop", {txtTop_, &doc_.MarginTop}},
        {"StaveSpace", {txtStaveSpace_, &doc_.StaveSpace}},
    };
    // Margins are stored as typed; the print job checks them.
    for (const auto& [key, box] : margins) {
        // The settings get the raw text, while the document gets the parsed value.
        settings_.save(PrefsSection, QString::fromLatin1(key), box.first->text());
        *box.second = marginValue(box.first->text());
    }
    settings_.save(PrefsSection, QStringLiteral("TitleFont"), doc_.TitleFontName);
    settings_.save(PrefsSection, QStringLiteral("TitleFontSize"), fontSizeText(doc_.TitleFontSize));
    settings_.save(PrefsSection, QStringLiteral("FontName"), doc_.BodyFontName);
    settings_.save(PrefsSection, QStringLiteral("FontSize"), fontSizeText(doc_.BodyFontSize));
    // The checkbox is read again here, so the saved centring matches the box even without a click.
    doc_.TitleCentered = chkJustify_->checkState() != Qt::Unchecked;
    settings_.save(PrefsSection, QStringLiteral("TitleCentered"), boolText(doc_.TitleCentered));
    // The hook runs last, after the settings are saved.
    hooks_.focusStaffBox();
}
