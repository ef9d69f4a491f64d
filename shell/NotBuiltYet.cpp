/*
 * Keeps one optional recorder and passes it each reached command's name, read as Latin-1; without
 * a recorder nothing happens.
 */
#include "shell/NotBuiltYet.h"

namespace notBuiltYet {

namespace {
std::function<void(const QString&)> s_recorder;
} // namespace

void reached(const char* command)
{
    if (s_recorder)
        s_recorder(QString::fromLatin1(command));
}

void setRecorder(std::function<void(const QString&)> recorder) { s_recorder = std::move(recorder); }

} // namespace notBuiltYet
