#pragma once

// For finding where the start's time goes: when the environment variable
// LUMENO_REPORT_START is set, each mark writes one line to standard output,
//
//   start <clock> <what>
//
// <clock> the monotonic clock in microseconds, the clock a launching program reads as its
// steady clock, so that it can subtract the moment it started this one: the time before
// main() (loading and linking the libraries, their static set-up) shows as the first mark's
// clock. Marks may come from any thread. Without the variable a mark costs one test of a
// flag read once.
namespace startTrace {

void mark(const char* what);

// Whether marks are written (for a mark whose text costs work to make).
bool on();

} // namespace startTrace
