/*
 * Sets the offscreen display unless one is already chosen, builds the application object, then
 * runs the chosen benchmarks.
 */
#include "app/LumenoApplication.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    LumenoApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
