/*
 * Tests PhotoLoader, which reads one photo at a time and hands it over once. A new request drops
 * the read before it, and asking again for the same unchanged file starts no new read. A file
 * changed or removed since its read began is read again. Destroying the loader mid-read must
 * finish cleanly, and the start-up read is handed only to the photo it was started for. The last
 * test calls `pictureGate::admit` directly: a stop requested through `ReadHooks` must end every
 * format's read with `ReadStopped`, and with no further progress.
 */
#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PhotoLoader.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/files/TgaWriter.h"

#include "platform/image/TestPictures.h"
#include "support/LumenoTest.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTest>

#include <stop_token>

namespace {

using testPictures::photoLike;

class PhotoLoaderTest : public LumenoTest {
protected:
    // Saves a photo-like picture under the test's temporary root. A null `format` lets QImage
    // choose the type from the file suffix. The path is returned even if saving fails; the failure
    // is then recorded as a test failure.
    QString photo(const QString& name, int width, int height, const char* format = nullptr)
    {
        const QString path = QDir(tempRoot()).filePath(name);
        EXPECT_TRUE(photoLike(width, height).save(path, format)) << name.toStdString();
        return path;
    }

    // Counts each signal of `loader`.
    struct Heard {
        int photos = 0;
        int news = 0;
        explicit Heard(PhotoLoader& loader)
        {
            QObject::connect(&loader, &PhotoLoader::photoReady, [this] { ++photos; });
            QObject::connect(&loader, &PhotoLoader::progressed, [this] { ++news; });
        }
    };
};

TEST_F(PhotoLoaderTest, APhotoComesOnceAndIsHandedOverOnce)
{
    const QString path = photo(QStringLiteral("one.jpg"), 320, 200);
    PhotoLoader loader;
    const Heard heard(loader);
    loader.load(path);
    EXPECT_TRUE(loader.holds(path));
    ASSERT_TRUE(loader.waitWithEvents());
    // The photo is done but not yet taken. Loading the same path now must not start a second read,
    // which `heard.photos` staying at 1 proves.
    loader.load(path);                 // the same photo again while it waits: nothing is read twice
    QCoreApplication::processEvents(); // any news of the read still on its way
    EXPECT_EQ(heard.photos, 1);
    EXPECT_EQ(loader.takePhoto().size(), QSize(320, 200));
    EXPECT_FALSE(loader.photoDone());
    EXPECT_TRUE(loader.request().path.isEmpty()) << "nothing is kept once handed over";
    EXPECT_ANY_THROW(loader.takePhoto()) << "the one photo is handed over once";
}

TEST_F(PhotoLoaderTest, AnotherPhotoAskedForDropsTheEarlierRead)
{
    // 6000 x 4000 makes the read of `large` still run when `small` is asked for, so the dropped
    // read can be seen ending.
    const QString large = photo(QStringLiteral("large.jpg"), 6000, 4000);
    const QString small = photo(QStringLiteral("small.png"), 120, 80);
    PhotoLoader loader;
    const Heard heard(loader);
    loader.load(large);
    loader.load(small); // returns at once: the earlier read stops by itself
    EXPECT_TRUE(loader.holds(small));
    EXPECT_FALSE(loader.holds(large));
    ASSERT_TRUE(loader.waitWithEvents());
    EXPECT_EQ(loader.takePhoto().size(), QSize(120, 80));
    // `qWaitFor` processes events while it polls for up to 60 seconds, until no dropped read is
    // still winding down.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader.readsEnding() == 0; }, 60000)) << "the dropped read ends";
    QCoreApplication::processEvents(); // its news, were there any, is in by now
    EXPECT_EQ(heard.photos, 1) << "nothing of the dropped read is heard";

    loader.load(large);
    // Dropping a running request clears it: no path is held and no photo is done.
    loader.drop();
    EXPECT_TRUE(loader.request().path.isEmpty());
    EXPECT_FALSE(loader.photoDone());
}

TEST_F(PhotoLoaderTest, WhatCannotBeReadComesAsTheReasonAndALargePhotoReportsProgress)
{
    const QString broken = QDir(tempRoot()).filePath(QStringLiteral("broken.jpg"));
    writeFile(broken, QByteArray("\xFF\xD8\xFF not really a photo"));
    PhotoLoader loader;
    loader.load(broken);
    ASSERT_TRUE(loader.waitWithEvents());
    EXPECT_TRUE(loader.photoFailed());
    try {
        loader.takePhoto();
        ADD_FAILURE() << "a damaged file gives no photo";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.description().contains(QLatin1String("broken.jpg"))) << error.description().toStdString();
    }

    // Connected only now, so `news` counts only the large photo's progress and not the broken
    // file's read.
    const Heard heard(loader);
    // 2400 x 1000 is large enough for the loader to report progress, which `EXPECT_GT(heard.news,
    // 0)` relies on.
    loader.load(photo(QStringLiteral("large.png"), 2400, 1000));
    ASSERT_TRUE(loader.waitWithEvents());
    EXPECT_GT(heard.news, 0);
    EXPECT_EQ(loader.takePhoto().width(), 2400);
}

// The photo handed over is the file as it is when asked for: a file changed since its
// read began is read again.
TEST_F(PhotoLoaderTest, AFileChangedSinceItsReadBeganIsReadAgain)
{
    const QString path = photo(QStringLiteral("changing.png"), 100, 50);
    PhotoLoader loader;
    loader.load(path);
    ASSERT_TRUE(loader.waitWithEvents());
    // Rewrites the same path at a new size after its read is done. The next `load` must see the
    // change and read again, giving 70 x 40 rather than the earlier 100 x 50.
    photo(QStringLiteral("changing.png"), 70, 40);
    loader.load(path);
    ASSERT_TRUE(loader.waitWithEvents());
    EXPECT_EQ(loader.takePhoto().size(), QSize(70, 40));

    loader.load(path);
    ASSERT_TRUE(loader.waitWithEvents());
    // The file is read and waiting but removed before it is asked for again, so the next load must
    // fail rather than hand over the earlier read.
    ASSERT_TRUE(QFile::remove(path));
    loader.load(path);
    ASSERT_TRUE(loader.waitWithEvents());
    EXPECT_THROW(loader.takePhoto(), AppError) << "a file gone since is not opened";
}

TEST_F(PhotoLoaderTest, FitsAPhotoIntoItsBoundAndMakesTheSmallPicturesAsked)
{
    const QString path = photo(QStringLiteral("wide.jpg"), 1200, 600);
    PhotoLoader loader;
    QSize askedFor;
    loader.makeSmallPictures([&askedFor](QSize photo) {
        askedFor = photo;
        return std::vector<QSize>{QSize(60, 30)};
    });
    // 1200 x 600 fitted into 400 x 400 keeps its 2:1 shape and becomes 400 x 200. The
    // small-picture callback must be given that fitted size, not the file's.
    loader.load(PhotoLoader::Request{path, QSize(400, 400), QSize()});
    ASSERT_TRUE(loader.waitWithEvents());
    EXPECT_EQ(loader.takePhoto().size(), QSize(400, 200));
    EXPECT_EQ(askedFor, QSize(400, 200)) << "the small pictures of the photo handed over";
}

TEST_F(PhotoLoaderTest, GoingWhileItReadsStopsAndWaitsForTheRead)
{
    const QString large = photo(QStringLiteral("large.jpg"), 6000, 4000);
    auto loader = std::make_unique<PhotoLoader>();
    loader->load(large);
    loader->load(photo(QStringLiteral("large.png"), 3000, 2000)); // one read ending, one running
    // Destroying the loader while one read is being dropped and another runs. The test passes if
    // destruction returns and the sanitizers report nothing.
    loader.reset();
    SUCCEED() << "nothing is left reading into what has gone (the sanitizers watch)";
}

TEST_F(PhotoLoaderTest, TheStartUpReadIsTakenOnlyForItsOwnPhoto)
{
    const QString path = photo(QStringLiteral("start.jpg"), 640, 480);
    PhotoLoader::startEarly(path);
    // The early read belongs to `path`, so asking for another path gives nothing and leaves it in
    // place for the right one.
    EXPECT_EQ(PhotoLoader::takeEarly(QStringLiteral("/another.jpg")), nullptr);
    const std::unique_ptr<PhotoLoader> early = PhotoLoader::takeEarly(path);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(PhotoLoader::takeEarly(path), nullptr) << "taken once";
    // Polls for up to 30 seconds until both the preview and the full photo of the early read are
    // done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return early->previewDone() && early->photoDone(); }, 30000));
    EXPECT_FALSE(early->preview().isNull());
    EXPECT_EQ(early->photoSize(), QSize(640, 480));
    EXPECT_EQ(early->takePhoto().size(), QSize(640, 480));
}

// The one way a read ends early: the gate's stop, whatever reader reads the picture.
TEST_F(PhotoLoaderTest, AReadAskedToStopEndsWithReadStoppedWhateverItsType)
{
    const QImage picture = photoLike(1600, 1400); // large enough to report its progress
    const struct {
        const char* format;
        QByteArray bytes;
    } cases[] = {
        {"jpeg",
         [&] {
             QByteArray bytes;
             QBuffer buffer(&bytes);
             buffer.open(QIODevice::WriteOnly);
             picture.save(&buffer, "JPG");
             return bytes;
         }()},
        {"png",
         [&] {
             QByteArray bytes;
             QBuffer buffer(&bytes);
             buffer.open(QIODevice::WriteOnly);
             picture.save(&buffer, "PNG");
             return bytes;
         }()},
        {"bmp", imageFiles::encode(picture, imageFiles::FileType::Bmp)},
        {"tiff", imageFiles::encode(picture, imageFiles::FileType::Tiff)},
        {"gif", imageFiles::encode(photoLike(300, 200), imageFiles::FileType::Gif)},
        {"tga", tgaWriter::encode(picture)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Asked to stop once the size is heard, as a choice changed while the file is read.
        std::stop_source stop;
        ReadHooks hooks;
        hooks.stop = stop.get_token();
        int reportsAfterStop = 0;
        hooks.sizeKnown = [&](QSize) { stop.request_stop(); };
        hooks.progress = [&](int) { ++reportsAfterStop; };
        EXPECT_THROW(pictureGate::admit(c.bytes, std::nullopt, hooks), ReadStopped);
        EXPECT_EQ(reportsAfterStop, 0) << "the road hears nothing once it stopped the read";
        // A default `stop_token` can never be stopped. With `sizeKnown` cleared, the same bytes
        // must read whole; the progress hook stays, but its count is not checked again.
        hooks.stop = {};
        hooks.sizeKnown = {};
        EXPECT_FALSE(pictureGate::admit(c.bytes, std::nullopt, hooks).isNull()) << "read whole when not stopped";
    }
}

} // namespace
