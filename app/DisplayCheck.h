#pragma once

#include <QString>

// Qt aborts when it cannot reach a display; Lumeno says so in one line instead.
// Returns an empty text when a display (or an explicit Qt platform) is there.
QString missingDisplayMessage();
