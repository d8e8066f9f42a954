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
    settings.onCannotKeep([&dialogs](const QString& message) {
        dialogs.message(message, QString(), MessageIcon::Warning);
    });
    SystemFontCatalogue fonts;
    // The text after the program name, taken whole (Qt has removed its own options).
    const QString commandLine = QCoreApplication::arguments().mid(1).join(u' ');
    MainWin window(doc, settings, dialogs, fonts, commandLine);
    dialogs.setParent(&window);
    if (const auto status = startMainWindow(window))
        return *status;
    const int status = app.exec();
    // What was saved as the window closed is written while a failure can
    // still be shown.
    settings.sync();
    return status;
}
