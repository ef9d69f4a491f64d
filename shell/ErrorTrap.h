#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <map>

class AppError;
class QString;
class QWidget;

// The program's usual error trap, in one place: a procedure that traps errors shows the
// failure's description in the "Error" box (critical icon) and goes on; nothing escapes.

// Runs `work`. An error it throws ends `work` there and is shown over `parent`. Returns
// false when an error was shown, so a caller can stop where the failed step leaves it.
bool trapErrors(QWidget* parent, const std::function<void()>& work);

// What to do instead of showing an error with one of the numbers a trap takes apart.
using ErrorAction = std::function<void(const AppError&)>;
// Does nothing: the error is expected and silent (a dialog's Cancel).
inline const ErrorAction kSilently = [](const AppError&) {};

// The same trap with some error numbers taken apart: an AppError whose number is a key
// of `actions` runs that action and is not shown; any other error is shown as above.
// Returns false when `work` did not finish.
bool trapErrorsExcept(QWidget* parent, const std::map<int, ErrorAction>& actions, const std::function<void()>& work);

// Shows one trapped error, in the words of describeError.
void showTrappedError(QWidget* parent, const std::exception& error);

// The words for an error: an AppError's description; memory that ran short (an allocation
// refused, a thread that could not be started) in plain words, never the system's own
// ("std::bad_alloc", "Resource temporarily unavailable"); any other exception's own text.
QString describeError(const std::exception& error);

// Memory that ran short, in the words every refusal for it uses.
inline constexpr const char* kMemoryRanShort
    = "There is not enough memory on this computer to do this. Closing other programs may help.";

// Runs `work` and drops whatever error it throws: for steps whose failure must not keep
// the next step from running, and that the user is not told about.
void ignoreErrors(const std::function<void()>& work);

// Runs every step in order; a step that fails is passed over and the next one runs.
// With `skippedErrors`, only AppErrors with those numbers are passed over: any other
// error ends the run and goes to the caller.
using Step = std::function<void()>;
void runEachStep(std::initializer_list<Step> steps);
void runEachStep(std::initializer_list<int> skippedErrors, std::initializer_list<Step> steps);
