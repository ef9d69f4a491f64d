#include "app/LumenoApplication.h"

#include <gtest/gtest.h>

#include <QtGlobal>

// Every test program runs with a real application object, on the offscreen platform
// unless the caller chose another one.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    LumenoApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
