#include "shell/ErrorTrap.h"

#include "platform/AppError.h"
#include "platform/dialogs/MessageBox.h"

#include <algorithm>

bool trapErrors(QWidget* parent, const std::function<void()>& work) { return trapErrorsExcept(parent, {}, work); }

bool trapErrorsExcept(QWidget* parent, const std::map<int, ErrorAction>& actions, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const AppError& error) {
        if (const auto action = actions.find(error.number()); action != actions.end())
            action->second(error);
        else
            showTrappedError(parent, error);
    } catch (const std::exception& error) {
        showTrappedError(parent, error);
    }
    return false;
}

void showTrappedError(QWidget* parent, const std::exception& error)
{
    if (const auto* appError = dynamic_cast<const AppError*>(&error))
        MessageBox::showError(parent, appError->description());
    else
        MessageBox::showError(parent, QString::fromLocal8Bit(error.what()));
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
            if (std::find(skippedErrors.begin(), skippedErrors.end(), error.number()) == skippedErrors.end())
                throw;
        }
    }
}
