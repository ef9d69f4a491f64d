#pragma once

#include <exception>
#include <functional>

class QWidget;

// The program's usual error trap, in one place: a procedure that traps errors shows the
// failure's description in the "Error" box (critical icon) and goes on; nothing escapes.

// Runs `work`. An error it throws ends `work` there and is shown over `parent`. Returns
// false when an error was shown, so a caller can stop where the failed step leaves it.
bool trapErrors(QWidget* parent, const std::function<void()>& work);

// Shows one trapped error: an AppError's description, any other exception's own text.
// For traps that first take some error numbers apart.
void showTrappedError(QWidget* parent, const std::exception& error);

// Runs `work` and drops whatever error it throws: for steps whose failure must not keep
// the next step from running, and that the user is not told about.
void ignoreErrors(const std::function<void()>& work);
