/*
 * Checks the two error wrappers. trapErrors runs a step and returns true when it finishes, or
 * returns false after showing one critical message titled Error that holds the thrown AppError's
 * description or the standard exception's text. ignoreErrors swallows the throw and shows nothing,
 * and later steps still run.
 */
#include "app/ErrorTrap.h"
#include "platform/AppError.h"
#include "support/LumenoTest.h"

#include <stdexcept>

namespace {

class ErrorTrapTest : public LumenoTest {};

TEST_F(ErrorTrapTest, ShowsTheDescriptionOrTheExceptionsText)
{
    int stepsRun = 0;
    EXPECT_TRUE(trapErrors(nullptr, [&] { ++stepsRun; }));
    // The description's markup reaches the message as written, tags included.
    EXPECT_FALSE(trapErrors(nullptr, [] { throw AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found: <b>x</b>")); }));
    EXPECT_FALSE(trapErrors(nullptr, [] { throw std::runtime_error("disk on fire"); }));
    EXPECT_EQ(stepsRun, 1);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0].text, QStringLiteral("File not found: <b>x</b>"));
    EXPECT_EQ(messages()[1].text, QStringLiteral("disk on fire"));
    for (const MessageBox::Request& message : messages()) {
        EXPECT_EQ(message.title, QStringLiteral("Error"));
        EXPECT_EQ(message.icon, MessageBox::Icon::Critical);
    }
}

TEST_F(ErrorTrapTest, IgnoredErrorsShowNothing)
{
    bool after = false;
    ignoreErrors([] { throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid property value")); });
    ignoreErrors([&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
