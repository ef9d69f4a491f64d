#include "platform/system/LateLibrary.h"

#include <gtest/gtest.h>

namespace {

// The first name that opens is taken; a library that is not there says why and gives no
// functions, so a feature can report it instead of the program failing to start.
TEST(LateLibraryTest, OpensTheFirstNameThatIsThereAndFindsItsFunctions)
{
    const LateLibrary missing({"liblumeno-no-such-library.so.7"});
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_TRUE(missing.error().contains(QStringLiteral("liblumeno-no-such-library.so.7")));
    EXPECT_EQ(missing.function<int (*)()>("anything"), nullptr);

    const LateLibrary zlib({"liblumeno-no-such-library.so.7", "libz.so.1"});
    ASSERT_TRUE(zlib.isLoaded()) << zlib.error().toStdString();
    EXPECT_TRUE(zlib.error().isEmpty());
    const auto version = zlib.function<const char* (*)()>("zlibVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version()[0], '1');
    EXPECT_EQ(zlib.function<void (*)()>("no_such_function_here"), nullptr);
}

// A feature's table of functions is whole or unusable, and either way the reason is kept
// for the message the user sees: the library missing, or the one function it lacks.
TEST(LateLibraryTest, ATableOfFunctionsIsWholeOrSaysWhatIsMissing)
{
    LateLibrary missing({"liblumeno-no-such-library.so.7"});
    int (*anything)() = nullptr;
    missing.bind(anything, "anything");
    EXPECT_TRUE(missing.whyUnusable().contains(QStringLiteral("liblumeno-no-such-library.so.7")));

    LateLibrary zlib({"libz.so.1"});
    const char* (*version)() = nullptr;
    zlib.bind(version, "zlibVersion");
    EXPECT_TRUE(zlib.whyUnusable().isEmpty()) << zlib.whyUnusable().toStdString();
    void (*absent)() = nullptr;
    zlib.bind(absent, "no_such_function_here");
    EXPECT_TRUE(zlib.whyUnusable().contains(QStringLiteral("no_such_function_here")));
}

} // namespace
