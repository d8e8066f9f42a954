#include "app/splash.h"

#include "app/appresources.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

Splash::Splash(QWidget* mainWindow, std::function<void()> focusStep)
    : QWidget(mainWindow, Qt::Dialog), focusStep_(std::move(focusStep))
{
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Strumvale"));

    auto* layout = new QVBoxLayout(this);
    addProgramInfo(layout);
    auto* Command1 = new QPushButton(QStringLiteral("&Continue"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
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
