#include "app/mainwin.h"
#include "platform/fontcatalogue.h"
#include "platform/qtdialogs.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"
#include "score/document.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brindlecove"));
    QApplication::setApplicationName(QStringLiteral("Brindlecove"));
    registerTabFont();
    ignoreFileSizeLimitSignal();

    Document doc;
    QtSettingsStore settings;
    QtDialogs dialogs;
    SystemFontCatalogue fonts;
    // The text after the program name, taken whole (Qt has removed its own options).
    const QString commandLine = QCoreApplication::arguments().mid(1).join(u' ');
    MainWin window(doc, settings, dialogs, fonts, commandLine);
    dialogs.setParent(&window);
    if (const auto status = startMainWindow(window))
        return *status;
    return app.exec();
}
