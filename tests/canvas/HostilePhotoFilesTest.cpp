#include "canvas/PhotoFlags.h"
#include "shell/BusyGuard.h"
#include "shell/panels/ProgressPanel.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/view/ImageSurface.h"

#include "support/ClipboardWindowsTest.h"
#include "support/HostileFiles.h"
#include "support/PictureRoads.h"

#include <QDir>
#include <QTimer>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using pictureRoads::Road;

class HostilePhotoFilesTest : public ClipboardWindowsTest {
protected:
    // Brings the file's bytes in by `road` as the user would: the system open dialog's
    // road, or the Paste button with another program's offer of the file's type.
    bool bringIn(MainWindow& w, Road road, const QString& path)
    {
        if (road == Road::Open)
            return w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, path);
        pictureRoads::offer(pictureRoads::mimeTypeFor(path), readBytes(path));
        return w.photo().SetupPastedPhoto();
    }
};

// One hostile file on one road: a case of its own, so that a busy machine gives each the
// whole time a test may take.
struct HostileCase {
    int file = 0; // in hostileFiles::table()
    Road road = Road::Open;
};

const QList<hostileFiles::File>& hostileTable()
{
    static const QList<hostileFiles::File> files = hostileFiles::table();
    return files;
}

std::vector<HostileCase> everyFileOnEveryRoad()
{
    std::vector<HostileCase> cases;
    for (int file = 0; file < int(hostileTable().size()); ++file)
        for (const Road road : {Road::Open, Road::Paste})
            cases.push_back({file, road});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<HostileCase>& info)
{
    std::string name = hostileTable()[info.param.file].name.toStdString() + "_" + pictureRoads::nameOf(info.param.road);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// For the test's listing: the file and the road, not the case's bytes.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << hostileTable()[c.file].name.toStdString() << " " << pictureRoads::nameOf(c.road);
}

class HostilePhotoFileTest : public HostilePhotoFilesTest, public ::testing::WithParamInterface<HostileCase> {};

// Tiny files whose headers promise huge pictures, cut-off pixel data, overflowing numbers:
// each is refused on the open road and on the paste road with the "Error" box saying which,
// and the photo stays as it was.
TEST_P(HostilePhotoFileTest, IsRefusedWithTheErrorBoxAndThePhotoStays)
{
    const hostileFiles::File& file = hostileTable()[GetParam().file];
    const Road road = GetParam().road;
    MainWindow& w = loadMainWindow();
    ASSERT_TRUE(
        w.photo().SetupNewPhoto(PhotoDocument::Road::SystemOpenDialog, writePhoto(QStringLiteral("good.png"), 120, 80)));
    const QImage before = w.picCanvas->Picture();
    ownPhotoFlags().gPhotoModified = true;
    const qsizetype shown = messages().size();
    EXPECT_FALSE(bringIn(w, road, writeFile(file.name, file.bytes)));
    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_EQ(messages().last().title, QStringLiteral("Error"));
    EXPECT_TRUE(messages().last().text.startsWith(pictureRoads::refusalStart(road))) << qPrintable(messages().last().text);
    if (road == Road::Open) {
        EXPECT_TRUE(messages().last().text.contains(file.name)) << qPrintable(messages().last().text);
    }
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

INSTANTIATE_TEST_SUITE_P(EachFileAndRoad, HostilePhotoFileTest, ::testing::ValuesIn(everyFileOnEveryRoad()), caseName);

// A large photo of any type shows the progress display while it decodes, opened or pasted;
// the window keeps handling its timers (and painting) meanwhile with the busy guard held,
// and the display is gone afterwards.
TEST_F(HostilePhotoFilesTest, LargePhotoOfEveryTypeShowsProgressWhileTheWindowKeepsGoing)
{
    MainWindow& w = loadMainWindow();
    QImage big(2400, 1000, QImage::Format_RGB32);
    big.fill(qRgb(90, 140, 200));
    for (const char* name : {"big.jpg", "big.png", "big.bmp", "big.gif", "big.tif", "big.tga"}) {
        const QString path = QDir(tempRoot()).filePath(QLatin1String(name));
        // A plain TGA is read on every core in a moment: a larger one keeps the read long
        // enough for the window to show its progress even on a machine busy elsewhere.
        const bool plain = QLatin1String(name).endsWith(QLatin1String(".tga"));
        imageFiles::write(plain ? big.scaled(big.size() * 3) : big, path);
        // The clipboard takes no TGA.
        for (const Road road : plain ? std::vector{Road::Open} : std::vector{Road::Open, Road::Paste}) {
            const std::string what = std::string(name) + " " + pictureRoads::nameOf(road);
            int ticks = 0, ticksWithDisplay = 0;
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                ++ticks;
                if (w.pnlProgress->isVisibleTo(&w) && BusyGuard::isBusy())
                    ++ticksWithDisplay;
            });
            watcher.start(0);
            ASSERT_TRUE(bringIn(w, road, path)) << what;
            watcher.stop();
            EXPECT_GT(ticksWithDisplay, 0) << what << ": " << ticks << " ticks";
            EXPECT_FALSE(w.pnlProgress->isVisibleTo(&w)) << what;
            EXPECT_FALSE(BusyGuard::isBusy()) << what;
            EXPECT_EQ(w.picCanvas->ImageWidth(), plain ? 7200 : 2400) << what;
        }
    }
}

} // namespace
