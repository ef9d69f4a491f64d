#pragma once

#include <QString>
#include <QStringList>

// The scanning sources SANE finds on this machine (local devices only; network backends
// are not asked, they can take many seconds). The search runs once per process, in the
// background from program start, because backends probe USB and can be slow.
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

// Tests start over with another SANE configuration (SANE_CONFIG_DIR).
void resetForTests();

} // namespace scannerSources
