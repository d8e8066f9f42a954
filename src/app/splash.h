// The splash window: the program's picture, version and notice, and
// "&Continue". After 5 s or the button it gives the staff box the focus and
// closes, once. It is modeless, stays above the main window and goes away
// with it.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

class Splash : public QWidget {
    Q_OBJECT
  public:
    static constexpr int DisplayMs = 5000;

    // focusStep is the main window's shared focus function.
    Splash(QWidget* mainWindow, std::function<void()> focusStep);

    bool isDone() const { return done_; }
    const QTimer& timer() const { return Timer1; }

  public slots:
    // The timeout and the "&Continue" button: acts only once.
    void Timer1_Timer();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    std::function<void()> focusStep_;
    QTimer Timer1;
    bool done_ = false;
};
