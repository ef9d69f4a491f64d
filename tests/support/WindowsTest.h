#pragma once

#include "support/LumenoTest.h"

#include <QImage>

class MainWindow;

// For tests of the program's windows: every window loaded during the test is unloaded
// and destroyed afterwards, and photos can be written on the fly.
class WindowsTest : public LumenoTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A real picture file of the given size (format by extension), in the installation
    // folder unless the path is absolute; the picture is a gradient, so no two rows match.
    QString writePhoto(const QString& path, int width, int height);
    static QImage gradient(int width, int height);

    // The language file the program ships (from the build folder) in place of the test's
    // own; false when it could not be copied.
    bool installShippedLanguageFile();

    // Loads the main window (its set-up runs) and returns it. The welcome window, which
    // would open 250 ms later and take the focus from whatever the test works, is not
    // shown unless the test asks for it.
    enum class Welcome { Suppressed, AsConfigured };
    MainWindow& loadMainWindow(Welcome welcome = Welcome::Suppressed);

    // Opens a photo of this size in the main window as the system open dialog would.
    void openPhoto(MainWindow& w, int width, int height);

    // Lets queued timers and deferred deletes run.
    static void processEvents(int milliseconds = 0);
};
