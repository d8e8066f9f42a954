// Runs a program body that shows Qt widgets or draws text: on the offscreen
// platform unless another is chosen, with settings and data in temporary
// folders under the program's names, and the "Tab" font registered. The
// body gets whether the font could be registered.
#pragma once

#include "platform/fontcatalogue.h"
#include "support/isolatedenvironment.h"

#include <QApplication>

template <class Body> int runWithWidgets(int& argc, char** argv, Body body)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    IsolatedEnvironment isolated;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brindlecove"));
    QApplication::setApplicationName(QStringLiteral("Brindlecove"));
    const bool fontRegistered = registerTabFont();
    return body(fontRegistered);
}
