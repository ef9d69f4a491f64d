/*
 * Prepares and clears the window tests. Each test starts with no startup photo and a fixed 1280 x
 * 1024 screen for the splash. Each test ends with every loaded window unloaded, all remaining
 * top-level widgets closed and their deferred deletes run, all before the base fixture's own
 * teardown. The helpers write gradient photos into the installation folder, open them in the main
 * window and pump the event loop for a set time.
 */
#include "support/WindowsTest.h"

#include "app/frmLauncher.h"
#include "app/frmMessage.h"
#include "app/frmSplash.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

void WindowsTest::SetUp()
{
    LumenoTest::SetUp();
    MainWindow::StartupPhotoPath.clear();
    frmSplash::overrideScreenSizeForTests(QSize(1280, 1024));
}

void WindowsTest::TearDown()
{
    // The four windows are unloaded before the generic close below, so anything left open after
    // them is only what the test opened itself.
    MainWindow::unload();
    frmLauncher::unload();
    frmSplash::unload();
    frmMessage::unload();
    // Windows a test opened through the (non-blocking) modal runner.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        window->close();
    // close() only schedules deletion; sending the DeferredDelete events now destroys the windows
    // while the fixture and the application are still intact.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An empty size hands the splash back its real screen size for the next fixture.
    frmSplash::overrideScreenSizeForTests(QSize());
    LumenoTest::TearDown();
}

QImage WindowsTest::gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Each channel spans 0 to 255 across the picture. qMax(1, ...) keeps a picture 1 pixel wide or
    // tall from dividing by zero: width 1 gives red 0 in every pixel.
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 255) / qMax(1, width - 1), (y * 255) / qMax(1, height - 1), (x + y) % 256);
    }
    return image;
}

QString WindowsTest::writePhoto(const QString& path, int width, int height)
{
    // A relative path lands in installDir(). The parent folder is made first, because saving into
    // a missing folder fails.
    const QString full = QDir::isAbsolutePath(path) ? path : QDir(installDir()).filePath(path);
    QDir().mkpath(QFileInfo(full).absolutePath());
    EXPECT_TRUE(gradient(width, height).save(full)) << full.toStdString();
    return full;
}

bool WindowsTest::installShippedLanguageFile()
{
    const QString installed = installDir() + QStringLiteral("/Language.ini");
    // QFile::copy does not overwrite an existing file, so the test's own language file is removed
    // first.
    QFile::remove(installed);
    return QFile::copy(QStringLiteral(LUMENO_BUILD_DIR "/Language.ini"), installed);
}

MainWindow& WindowsTest::loadMainWindow(Welcome welcome)
{
    MainWindow& w = MainWindow::load();
    // Stopping the timer straight after load, before the event loop runs, keeps the welcome window
    // from ever opening.
    if (welcome == Welcome::Suppressed)
        w.tmrWelcome->stop();
    return w;
}

void WindowsTest::openPhoto(MainWindow& w, int width, int height)
{
    // The file name carries the size, so two photos of the same size share one file, which is
    // rewritten each time.
    const QString path = writePhoto(QStringLiteral("photo-%1x%2.png").arg(width).arg(height), width, height);
    ASSERT_TRUE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, path));
}

void WindowsTest::processEvents(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The do-while always makes one pass: with 0 ms it runs exactly one round of events and
    // deletes. Otherwise it repeats in 5 ms waits until the time is up.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (milliseconds > 0)
            QTest::qWait(5);
    } while (clock.elapsed() < milliseconds);
}
