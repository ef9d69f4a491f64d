#include "shell/AppState.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"
#include "platform/image/ImageSurface.h"

#include "support/HostileFiles.h"
#include "support/WindowsTest.h"

namespace {

using HostilePhotoFilesTest = WindowsTest;

// Tiny files whose headers promise huge pictures, cut-off pixel data, overflowing numbers:
// each is refused on the open road with the "Error" box, and the photo stays.
TEST_F(HostilePhotoFilesTest, EachIsRefusedWithTheErrorBoxAndThePhotoStays)
{
    MainWindow& w = loadMainWindow();
    ASSERT_TRUE(w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog,
                                        writePhoto(QStringLiteral("good.png"), 120, 80)));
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
