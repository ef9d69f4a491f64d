#pragma once

#include <QString>

// Points SANE at a private configuration that loads only its "test" backend with the
// given number of devices, so tests never touch real scanners or the network.
// Call after LumenoTest::SetUp (it writes below tempRoot) and before the first search.
void useSaneTestBackend(const QString& folder, int numberOfDevices);
