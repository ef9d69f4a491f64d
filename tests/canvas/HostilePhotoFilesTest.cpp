#include "shell/AppState.h"
#include "shell/BusyGuard.h"
#include "shell/panels/ProgressPanel.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/view/ImageSurface.h"

#include "support/HostileFiles.h"
#include "support/WindowsTest.h"

#include <QDir>
#include <QTimer>

namespace {

using HostilePhotoFilesTest = WindowsTest;

// Tiny files whose headers promise huge pictures, cut-off pixel data, overflowing numbers:
// each is refused on the open road with the "Error" box, and the photo stays.
TEST_F(HostilePhotoFilesTest, EachIsRefusedWithTheErrorBoxAndThePhotoStays)
{
    MainWindow& w = loadMainWindow();
    ASSERT_TRUE(
        w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, writePhoto(QStringLiteral("good.png"), 120, 80)));
    const QImage before = w.picCanvas->Picture();
    appState().gPhotoModified = true;
    for (const hostileFiles::File& file : hostileFiles::table()) {
        const qsizetype shown = messages().size();
        const QString path = writeFile(file.name, file.bytes);
        EXPECT_FALSE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, path)) << qPrintable(file.name);
        ASSERT_EQ(messages().size(), shown + 1) << qPrintable(file.name);
        EXPECT_EQ(messages().last().title, QStringLiteral("Error")) << qPrintable(file.name);
        EXPECT_TRUE(messages().last().text.contains(file.name)) << qPrintable(messages().last().text);
        EXPECT_EQ(w.picCanvas->Picture(), before) << qPrintable(file.name);
        EXPECT_TRUE(appState().gPhotoModified);
    }
}

} // namespace

namespace {

// A large photo of any type shows the progress display while it decodes, the window keeps
// handling its timers (and painting) meanwhile with the busy guard held, and the display
// is gone afterwards.
TEST_F(HostilePhotoFilesTest, LargePhotoOfEveryTypeShowsProgressWhileTheWindowKeepsGoing)
{
    MainWindow& w = loadMainWindow();
    QImage big(2400, 1000, QImage::Format_RGB32);
    big.fill(qRgb(90, 140, 200));
    for (const char* name : {"big.jpg", "big.png", "big.bmp", "big.gif", "big.tif", "big.tga"}) {
        const QString path = QDir(tempRoot()).filePath(QLatin1String(name));
        imageFiles::write(big, path);

        int ticks = 0, ticksWithDisplay = 0;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            ++ticks;
            if (w.pnlProgress->isVisibleTo(&w) && BusyGuard::isBusy())
                ++ticksWithDisplay;
        });
        watcher.start(0);
        ASSERT_TRUE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, path)) << name;
        watcher.stop();
        EXPECT_GT(ticksWithDisplay, 0) << name << ": " << ticks << " ticks";
        EXPECT_FALSE(w.pnlProgress->isVisibleTo(&w)) << name;
        EXPECT_FALSE(BusyGuard::isBusy()) << name;
        EXPECT_EQ(w.picCanvas->ImageWidth(), 2400) << name;
    }
}

} // namespace
