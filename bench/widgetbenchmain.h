// The entry point of a benchmark that runs Qt widgets or draws text: the
// offscreen platform unless another is chosen, settings and data in
// temporary folders under the program's names, and the "Tab" font
// registered.
#pragma once

#include "platform/fontcatalogue.h"
#include "support/isolatedenvironment.h"

#include <QApplication>
#include <benchmark/benchmark.h>

inline int runWidgetBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    IsolatedEnvironment isolated;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brindlecove"));
    QApplication::setApplicationName(QStringLiteral("Brindlecove"));
    registerTabFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
