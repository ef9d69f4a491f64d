/*
 * Tests the error trap helpers. trapErrors runs some work and returns true if it finished;
 * otherwise it returns false and asks for a critical "Error" box showing the AppError's
 * description or the exception's what() text. Memory exhaustion, whether from an allocation or
 * from the system, is shown as the fixed kMemoryRanShort text. ignoreErrors swallows any failure.
 * trapErrorsExcept runs a per-number action instead of the box. runEachStep keeps running after
 * failing steps. messages() lists the boxes requested, in order.
 */
#include "platform/AppError.h"
#include "shell/ErrorTrap.h"
#include "support/LumenoTest.h"

#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

class ErrorTrapTest : public LumenoTest {};

TEST_F(ErrorTrapTest, ShowsTheDescriptionOrTheExceptionsText)
{
    int stepsRun = 0;
    // Work that throws nothing runs once and returns true, and no box is asked for.
    EXPECT_TRUE(trapErrors(nullptr, [&] { ++stepsRun; }));
    EXPECT_FALSE(
        trapErrors(nullptr, [] { throw AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found: <b>x</b>")); }));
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

// Memory that ran short is said in plain words, whichever way the system refused it: an
// allocation, or a thread it could not start ("Resource temporarily unavailable").
TEST_F(ErrorTrapTest, MemoryThatRanShortIsSaidInPlainWords)
{
    // kMemoryRanShort is read as Latin-1 into the text every memory case expects.
    const QString plain = QString::fromLatin1(kMemoryRanShort);
    const struct {
        const char* what;
        std::function<void()> fails;
        QString shown;
    } cases[] = {
        {"an allocation", [] { throw std::bad_alloc(); }, plain},
        {"a thread not started",
         [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); }, plain},
        {"memory not mapped", [] { throw std::system_error(std::make_error_code(std::errc::not_enough_memory)); }, plain},
        {"another system error", [] { throw std::system_error(std::make_error_code(std::errc::permission_denied), "open"); },
         QString::fromLocal8Bit(std::system_error(std::make_error_code(std::errc::permission_denied), "open").what())},
    };
    for (const auto& c : cases) {
        // Boxes accumulate across cases, so each case checks for exactly one more box than before
        // it ran.
        const qsizetype before = messages().size();
        EXPECT_FALSE(trapErrors(nullptr, c.fails)) << c.what;
        ASSERT_EQ(messages().size(), before + 1) << c.what;
        EXPECT_EQ(messages().last().text, c.shown) << c.what;
        EXPECT_EQ(messages().last().title, QStringLiteral("Error")) << c.what;
    }
}

TEST_F(ErrorTrapTest, IgnoredErrorsShowNothing)
{
    bool after = false;
    // The throw is swallowed, and later work still runs; no box is asked for.
    ignoreErrors([] { throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid property value")); });
    ignoreErrors([&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ErrorTrapTest, ErrorsTakenApartRunTheirActionInsteadOfTheBox)
{
    QList<int> handled;
    const auto record = [&handled](const AppError& error) { handled << error.number(); };
    // CancelError goes to record and number 0 is dropped silently. Every other AppError number,
    // and every non-AppError exception, still gets the box.
    const std::map<int, ErrorAction> actions{{ErrorNumber::CancelError, record}, {0, kSilently}};
    const struct {
        std::function<void()> work;
        bool finished;
        int messagesAfter;
    } cases[] = {
        {[] {}, true, 0},
        {[] { throw AppError(ErrorNumber::CancelError, QStringLiteral("Cancel")); }, false, 0},
        {[] { throw AppError(0, QString()); }, false, 0},
        {[] { throw AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found")); }, false, 1},
        {[] { throw std::runtime_error("disk on fire"); }, false, 2},
    };
    // messagesAfter is cumulative: 0, 0, 0, then 1 after the FileNotFound case and 2 after the
    // runtime_error.
    for (const auto& c : cases) {
        EXPECT_EQ(trapErrorsExcept(nullptr, actions, c.work), c.finished);
        EXPECT_EQ(messages().size(), c.messagesAfter);
    }
    // Only the CancelError reached record; the error numbered 0 was dropped without a call.
    EXPECT_EQ(handled, QList<int>{ErrorNumber::CancelError});
    EXPECT_EQ(messages()[0].text, QStringLiteral("File not found"));
    EXPECT_EQ(messages()[1].text, QStringLiteral("disk on fire"));
}

TEST_F(ErrorTrapTest, EachStepRunsWhateverBecameOfTheOneBefore)
{
    QStringList ran;
    // With no numbers given, every failure is passed over, whatever its type, so only steps a and
    // d add to the list.
    runEachStep({
        [&] { ran << "a"; },
        [] { throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("Out of memory")); },
        [] { throw std::runtime_error("anything"); },
        [&] { ran << "d"; },
    });
    EXPECT_EQ(ran, (QStringList{"a", "d"}));

    // With numbers given, only those are passed over; any other ends the run.
    ran.clear();
    const auto steps = [&] {
        // Given ObjectDisconnected, that error is passed over and step b runs. The FileNotFound
        // error is thrown out of runEachStep, so the "never" step does not run.
        runEachStep({ErrorNumber::ObjectDisconnected},
                    {
                        [] { throw AppError(ErrorNumber::ObjectDisconnected, QStringLiteral("gone")); },
                        [&] { ran << "b"; },
                        [] { throw AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found")); },
                        [&] { ran << "never"; },
                    });
    };
    EXPECT_THROW(steps(), AppError);
    EXPECT_EQ(ran, QStringList{"b"});
    // Neither run asked for a box, even for the failures it passed over or threw out.
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
