#pragma once

#include <QString>

#include <functional>

// A command whose area is not built yet is a named, empty method of that area's class;
// it marks itself here, so tests can see that each key and button reaches the right one.
// Whoever builds the area replaces the mark with the real work.
namespace notBuiltYet {

// Does nothing but tell the recorder, if one is set, e.g. reached("Options::show").
void reached(const char* command);

// For tests: receives the name of every command reached; an empty recorder stops it.
void setRecorder(std::function<void(const QString&)> recorder);

} // namespace notBuiltYet
