#pragma once

#include <QProcess>

// Asks a program the robot started to end, and ends it when it does not within the grace
// time; reaped either way.
inline void stopProcess(QProcess& process, int graceMs = 20000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(graceMs);
    }
}
