/*
 * Builds a dialog-style window over the main window that deletes itself on close and shows the
 * shared program information.
 */
#include "app/about.h"

#include "app/appresources.h"

#include <QVBoxLayout>

frmAbout::frmAbout(QWidget* mainWindow) : QWidget(mainWindow, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Brindlecove"));
    addProgramInfo(new QVBoxLayout(this));
}
