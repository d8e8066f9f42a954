// Runs the program's code on the offscreen platform (unless another is
// chosen) with its settings and data folders in a temporary folder, so that
// tests and benchmarks never touch the user's own files. Create one before
// the QApplication.
#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

class IsolatedEnvironment {
  public:
    IsolatedEnvironment()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toLocal8Bit());
    }

  private:
    QTemporaryDir home_;
};
