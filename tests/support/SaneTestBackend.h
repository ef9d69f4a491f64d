#pragma once

#include <QMap>
#include <QString>

// Points SANE at a private configuration that loads only its "test" backend with the
// given number of devices, so tests never touch real scanners or the network.
// Call after LumenoTest::SetUp (it writes below tempRoot) and before the first search.
// SANE takes the folder's name once per process: a test that changes the settings calls
// this again with the same folder.
// `settings` override the test device's starting values by their test.conf names (for
// example {"mode", "Color"}, {"read-status-code", "\"SANE_STATUS_JAMMED\""}).
void useSaneTestBackend(const QString& folder, int numberOfDevices, const QMap<QString, QString>& settings = {});
