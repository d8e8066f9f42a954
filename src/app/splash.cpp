#include "app/splash.h"

#include "app/appresources.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Splash::Splash(QWidget* mainWindow, std::function<void()> focusStep)
    : QWidget(mainWindow, Qt::Dialog), focusStep_(std::move(focusStep))
{
    initAppResources();
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Strumvale"));

    auto* layout = new QVBoxLayout(this);
    auto* Picture1 = new QLabel(this);
    Picture1->setPixmap(QPixmap(ProgramPicture));
    auto* Label1 = new QLabel(VersionText, this);
    auto* Label2 = new QLabel(NoticeText, this);
    auto* Command1 = new QPushButton(QStringLiteral("&Continue"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    for (QLabel* l : {Label1, Label2})
        l->setAlignment(Qt::AlignCenter);
    layout->addWidget(Picture1, 0, Qt::AlignCenter);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Command1, 0, Qt::AlignCenter);
    connect(Command1, &QPushButton::clicked, this, &Splash::Timer1_Timer);

    // Form_Load: the timer starts with the window.
    Timer1.setSingleShot(true);
    Timer1.setInterval(DisplayMs);
    connect(&Timer1, &QTimer::timeout, this, &Splash::Timer1_Timer);
    Timer1.start();
}

void Splash::Timer1_Timer()
{
    if (done_)
        return;
    done_ = true;
    Timer1.stop();
    // The focus first: the splash is still the active window, so the focus
    // step activates the main window.
    if (focusStep_)
        focusStep_();
    close();
}

void Splash::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Splash::closeEvent(QCloseEvent* event)
{
    // The close box: no later timeout acts, and the focus stays where it is.
    done_ = true;
    Timer1.stop();
    event->accept();
}
