/*
 * Wraps work in a try/catch for std::exception: trapErrors shows the error over a parent and
 * returns false, while ignoreErrors drops it. Exceptions not derived from std::exception pass
 * through both.
 */
#include "app/ErrorTrap.h"

#include "platform/AppError.h"
#include "platform/MessageBox.h"

bool trapErrors(QWidget* parent, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        showTrappedError(parent, error);
        return false;
    }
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
