#include <gtest/gtest.h>

#include <QCoreApplication>

// The robot drives the program from outside: no window of its own, no Qt platform.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
