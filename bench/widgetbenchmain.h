// The entry point of a benchmark that runs Qt widgets or draws text, in the
// environment of widgetenvironment.h.
#pragma once

#include "widgetenvironment.h"

#include <benchmark/benchmark.h>

inline int runWidgetBenchmarks(int argc, char** argv)
{
    return runWithWidgets(argc, argv, [&](bool) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
