#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// The scanning sources SANE finds on this machine (local devices only; network backends
// are not asked, they can take many seconds). Searches run in the background, because
// backends probe USB and can be slow; the program starts its first one once its start-up
// photo shows. searchAgain() looks once more, for a scanner plugged in since. Asked on the
// window's thread; the searches go with the application object.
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
void searchAgain();

// What the newest finished search found, without waiting; empty before any has finished.
QList<Source> foundSoFar();

// Whether a search has ended, so sources() answers without waiting.
bool searchFinished();

// Runs `heard` on the window's thread once the newest search has ended (soon, when it has
// already; the first search is started when none has), unless `context` has gone by
// then. foundSoFar() then holds what it found.
void whenSearchEnds(QObject* context, std::function<void()> heard);

// Tests start over with another SANE configuration (SANE_CONFIG_DIR).
void resetForTests();

} // namespace scannerSources
