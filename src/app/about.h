// The About box: the program's picture, version and notice, no buttons; its
// close box closes it.
#pragma once

#include <QWidget>

class frmAbout : public QWidget {
    Q_OBJECT
  public:
    explicit frmAbout(QWidget* mainWindow);
};
