/*
 * Runs a piece of work inside a try block and turns what it throws into the error box, a
 * per-number action or nothing, with describeError choosing the words; runEachStep chains steps so
 * one failure need not stop the next.
 */
#include "shell/ErrorTrap.h"

#include "platform/AppError.h"
#include "platform/dialogs/MessageBox.h"

#include <QString>

#include <algorithm>
#include <new>
#include <system_error>

bool trapErrors(QWidget* parent, const std::function<void()>& work) { return trapErrorsExcept(parent, {}, work); }

bool trapErrorsExcept(QWidget* parent, const std::map<int, ErrorAction>& actions, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const AppError& error) {
        // The AppError handler comes before the std::exception one, so a number with an action
        // skips the box; the call still returns false, and an action that throws passes its
        // exception to the caller.
        if (const auto action = actions.find(error.number()); action != actions.end())
            action->second(error);
        else
            showTrappedError(parent, error);
    } catch (const std::exception& error) {
        showTrappedError(parent, error);
    }
    return false;
}

void showTrappedError(QWidget* parent, const std::exception& error) { MessageBox::showError(parent, describeError(error)); }

QString describeError(const std::exception& error)
{
    if (const auto* appError = dynamic_cast<const AppError*>(&error))
        return appError->description();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QString::fromLatin1(kMemoryRanShort);
    // A thread the system would not start (std::thread's refusal) or memory it would not
    // map: resources that ran short, which for this program means memory.
    if (const auto* systemError = dynamic_cast<const std::system_error*>(&error)) {
        const std::error_code code = systemError->code();
        // The codes are compared as error conditions, so any system error whose category maps it
        // to either condition counts too.
        if (code == std::errc::resource_unavailable_try_again || code == std::errc::not_enough_memory)
            return QString::fromLatin1(kMemoryRanShort);
    }
    return QString::fromLocal8Bit(error.what());
}

void ignoreErrors(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception&) {
    }
}

void runEachStep(std::initializer_list<Step> steps)
{
    for (const Step& step : steps)
        ignoreErrors(step);
}

void runEachStep(std::initializer_list<int> skippedErrors, std::initializer_list<Step> steps)
{
    for (const Step& step : steps) {
        try {
            step();
        } catch (const AppError& error) {
            // throw; rethrows the caught object itself, so the caller sees the same AppError; an
            // empty skippedErrors passes nothing over.
            if (std::find(skippedErrors.begin(), skippedErrors.end(), error.number()) == skippedErrors.end())
                throw;
        }
    }
}
