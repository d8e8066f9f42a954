// The main window as tests and benchmarks start it: start-up, shown, the
// first paint (New, as there is no command line) and the splash window
// hidden, with the program's end replaced by nothing.
#pragma once

#include "app/mainwin.h"
#include "app/splash.h"

#include <QSize>

// A valid size is given to the window before it is shown.
inline void startWindowForTest(MainWin& w, QSize size = {})
{
    w.setExitFunction([](int) {});
    w.Form_Load();
    if (size.isValid())
        w.resize(size);
    w.show();
    w.Form_Paint();
    if (Splash* s = w.splash())
        s->hide();
}
