/*
 * Runs a window of its own that asks for a start and an ending measure. showCopyBox resets both
 * boxes to one blank and puts the focus in the first. Enter in the first box trims it and moves
 * the focus to the second; Enter in the second trims it and presses Ok. Ok hands both texts to the
 * copy callback, returns the focus through the second callback and hides the window. The two
 * callbacks are the window's only link to the score.
 */
#include "editor/frmcopybox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString Blank = QStringLiteral(" ");

// Enter takes the number without the blank the box started with, wherever
// the caret left it.
void trimBlanks(QLineEdit* box)
{
    // trimmed() drops leading and trailing whitespace, so " 12" becomes "12" and a box left at its
    // starting blank becomes empty.
    box->setText(box->text().trimmed());
}
} // namespace

FrmCopyBox::FrmCopyBox(std::function<void(const QString&, const QString&)> copy,
                       std::function<void()> giveFocusBack, QWidget* parent)
    : QWidget(parent, Qt::Window), copy_(std::move(copy)), giveFocusBack_(std::move(giveFocusBack))
{
    setObjectName(QStringLiteral("FrmCopyBox"));
    setWindowTitle(QStringLiteral("Copy Box"));
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text2_ = new QLineEdit(this);
    Text2_->setObjectName(QStringLiteral("Text2"));
    cmdCopyMeasure_ = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCopyMeasure_->setObjectName(QStringLiteral("cmdCopyMeasure"));
    // Enter on the focused button presses it.
    cmdCopyMeasure_->setAutoDefault(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Start Measure:"), this), 0, 0);
    grid->addWidget(Text1_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ending Measure:"), this), 1, 0);
    grid->addWidget(Text2_, 1, 1);
    grid->addWidget(cmdCopyMeasure_, 2, 1);
    connect(Text1_, &QLineEdit::returnPressed, this, [this] {
        trimBlanks(Text1_);
        Text2_->setFocus(Qt::OtherFocusReason);
    });
    connect(Text2_, &QLineEdit::returnPressed, this, [this] {
        trimBlanks(Text2_);
        cmdCopyMeasure_Click();
    });
    connect(cmdCopyMeasure_, &QPushButton::clicked, this, &FrmCopyBox::cmdCopyMeasure_Click);
}

void FrmCopyBox::showCopyBox()
{
    if (isVisible()) {
        raise();
        return;
    }
    Text1_->setText(Blank);
    Text2_->setText(Blank);
    show();
    raise();
    activateWindow();
    Text1_->setFocus(Qt::OtherFocusReason);
}

void FrmCopyBox::cmdCopyMeasure_Click()
{
    // The texts go to the callback as they stand; only the Enter paths trim them, so a click on Ok
    // passes any leading blank through. The copy runs before hide, while the boxes still hold the
    // texts.
    copy_(Text1_->text(), Text2_->text());
    giveFocusBack_();
    hide();
}
