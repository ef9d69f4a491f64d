#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

// The scanning sources SANE finds on this machine (local devices only; network backends
// are not asked, they can take many seconds). The first search runs in the background
// from program start, because backends probe USB and can be slow; searchAgain() looks
// once more, for a scanner plugged in since.
namespace scannerSources {

struct Source {
    QString deviceName;  // what SANE opens, e.g. "test:0"
    QString displayName; // what the user sees
};

// Starts the search if it has not started yet; returns at once.
void startDiscovery();

// The sources, waiting for the search to finish when it is still running.
QList<Source> sources();

// The display names, in order.
QStringList displayNames();

// A new search, unless one is still running (a backend that hangs is not asked twice
// at once); returns at once. sources() then waits for it.
QFuture<QList<Source>> searchAgain();

// What the newest finished search found, without waiting; empty before any has finished.
QList<Source> foundSoFar();

// Tests start over with another SANE configuration (SANE_CONFIG_DIR).
void resetForTests();

} // namespace scannerSources
