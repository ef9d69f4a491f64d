// The engine's contract beyond the pixels: progress, results, threads, memory, copies.
#include "EngineTestSupport.h"

#include "platform/AppError.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

using namespace enginetest;

namespace {

class EngineBehaviour : public ::testing::Test {
protected:
    // Every Progress report is recorded with the thread that delivered it, then passed to
    // onReport. Tests set onReport to act on a given percent, even by throwing.
    void SetUp() override
    {
        QObject::connect(&engine, &EffectEngine::Progress, [this](int percent) {
            reports.push_back(percent);
            reportThreads.push_back(QThread::currentThread());
            if (onReport)
                onReport(percent);
        });
    }

    // Starts at 0, rises, and ends with exactly one 100.
    void expectWellFormedProgress()
    {
        // ASSERT_FALSE leaves only this helper, not the test. The strict rise checked below also
        // rules out any repeated percent.
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front(), 0);
        EXPECT_EQ(reports.back(), 100);
        EXPECT_EQ(std::count(reports.begin(), reports.end(), 100), 1);
        for (size_t i = 1; i < reports.size(); ++i)
            EXPECT_LT(reports[i - 1], reports[i]) << "report " << i;
        for (QThread* thread : reportThreads)
            EXPECT_EQ(thread, QThread::currentThread()) << "reports arrive on the calling thread";
    }

    PixTwixEngine engine;
    std::vector<int> reports;
    std::vector<QThread*> reportThreads;
    std::function<void(int)> onReport;
};

} // namespace

TEST_F(EngineBehaviour, ProgressRisesOnTheCallingThreadAndEndsWithOneHundred)
{
    // Each operation runs with one thread and with eight, on a fresh photo each time because
    // operations change the picture.
    for (int threads : {1, 8}) {
        engine.setThreadCount(threads);
        for (const NamedOperation& operation : allOperations()) {
            SCOPED_TRACE(testing::Message() << operation.name << " on " << threads << " threads");
            reports.clear();
            reportThreads.clear();
            engine.setPicture(photoLike(120, 90));
            ASSERT_TRUE(operation.run(engine, false));
            // The bands run off the calling thread, whose reports fold those that come
            // close together into one; RowBandsTest has how often the bands are heard.
            expectWellFormedProgress();
        }
    }
}

TEST_F(EngineBehaviour, ProgressEndsWithOneHundredAfterFalse)
{
    // Order matters here. The first case relies on the fixture's engine never having had a
    // picture, while the later cases set one themselves.
    const std::vector<std::pair<const char*, std::function<bool()>>> failures = {
        {"no picture", [&] { return engine.Sharpen(false); }},
        {"no texture overlay",
         [&] {
             engine.setPicture(photoLike(20, 20));
             return engine.Texture(0, 0, false);
         }},
        {"no frame overlay",
         [&] {
             engine.setPicture(photoLike(20, 20));
             return engine.ApplyFrame(false);
         }},
        {"unknown reflection",
         [&] {
             engine.setPicture(photoLike(20, 20));
             // 7 is no reflection direction, so Reflect fails even with a picture set.
             return engine.Reflect(7);
         }},
    };
    for (const auto& [name, operation] : failures) {
        SCOPED_TRACE(name);
        reports.clear();
        reportThreads.clear();
        EXPECT_FALSE(operation());
        expectWellFormedProgress();
    }
}

TEST_F(EngineBehaviour, ProgressEndsWithOneHundredWhenAnExceptionLeavesTheOperation)
{
    // Large enough for the work to run off the calling thread.
    const QImage photo = photoLike(2000, 1000);
    const auto outOfMemory = [] { throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("Out of memory")); };
    // With fromReport, the handler of the 0 report throws on the calling thread. Otherwise the
    // picture allocator throws inside the work.
    const struct {
        const char* name;
        bool fromReport; // else from the work, on its own thread
    } cases[] = {{"the progress handler", true}, {"the work", false}};
    for (int threads : {1, 8}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " on " << threads << " threads");
            engine.setThreadCount(threads);
            engine.setPicture(photo);
            reports.clear();
            reportThreads.clear();
            if (c.fromReport)
                onReport = [&](int percent) {
                    if (percent == 0)
                        outOfMemory();
                };
            else
                engine.setPictureAllocator([&](QSize, QImage::Format) -> QImage {
                    outOfMemory();
                    return {};
                });
            // The AppError must reach the caller of Blur, whichever thread it started on.
            EXPECT_THROW(engine.Blur(6, false), AppError);
            expectWellFormedProgress();
            EXPECT_EQ(engine.Picture(), photo) << "the picture is left as it was";

            // Both hooks are cleared before the check and before the next case, so no later case
            // inherits a throwing handler or allocator.
            onReport = nullptr;
            engine.setPictureAllocator(nullptr);
            EXPECT_TRUE(engine.Invert(true, true, true, false)) << "the engine works again afterwards";
        }
    }
}

// The program leaving while an operation works: it ends soon, done or left undone, never
// half done, and its progress still ends with one 100.
TEST_F(EngineBehaviour, AnOperationEndsWholeOrNotAtAllWhenTheProgramLeaves)
{
    const QImage photo = photoLike(2000, 1500);
    engine.setPicture(photo);
    // The exit is queued before OilPaint starts, so it is delivered while the engine waits and
    // processes events.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    const bool done = engine.OilPaint(6, false);
    expectWellFormedProgress();
    // The program's loop starts over, as it could: the engine's waits run again.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // exec returns as soon as the freshly queued exit runs.
    QCoreApplication::exec();
    // A finished OilPaint must match an undisturbed run on another engine. An unfinished one must
    // leave the picture untouched, and the stop must not be put down to lack of memory.
    if (done) {
        PixTwixEngine alone;
        alone.setPicture(photo);
        ASSERT_TRUE(alone.OilPaint(6, false));
        EXPECT_EQ(engine.Picture(), alone.Picture());
    } else {
        EXPECT_EQ(engine.Picture(), photo);
        EXPECT_FALSE(engine.lackedMemory());
    }
}

TEST_F(EngineBehaviour, AnyThreadCountGivesTheSameBytes)
{
    const QImage photo = photoLike(157, 101, 5);
    PixTwixEngine single;
    single.setThreadCount(1);
    engine.setThreadCount(8);
    EXPECT_EQ(single.threadCount(), 1);
    EXPECT_EQ(engine.threadCount(), 8);
    for (const NamedOperation& operation : allOperations()) {
        for (bool regionOnly : {false, true}) {
            SCOPED_TRACE(testing::Message() << operation.name << (regionOnly ? " in an ellipse" : ""));
            // Both engines get the same picture and ellipse for each operation, with and without
            // regionOnly, and must produce identical bytes.
            for (PixTwixEngine* e : {&single, &engine}) {
                e->setPicture(photo);
                e->SetEllipseRegion(10, 12, 140, 90);
                ASSERT_TRUE(operation.run(*e, regionOnly));
            }
            EXPECT_EQ(single.Picture(), engine.Picture());
        }
    }
}

TEST_F(EngineBehaviour, AFailedAllocationReturnsFalseAndKeepsThePicture)
{
    const QImage photo = photoLike(40, 30);
    // An allocator returning a null QImage is a failed allocation. Every operation must then
    // return false, keep the picture and still report up to 100.
    engine.setPictureAllocator([](QSize, QImage::Format) { return QImage(); });
    for (const NamedOperation& operation : allOperations()) {
        SCOPED_TRACE(operation.name);
        engine.setPicture(photo);
        reports.clear();
        reportThreads.clear();
        EXPECT_FALSE(operation.run(engine, false));
        EXPECT_EQ(engine.Picture(), photo);
        expectWellFormedProgress();
    }
}

TEST_F(EngineBehaviour, NoOperationTakesMoreThanTwoExtraPicturesOfMemory)
{
    const QImage photo = photoLike(64, 48);
    const qsizetype pictureBytes = photo.sizeInBytes();
    qsizetype taken = 0;
    // The allocator adds up the bytes of every picture it hands out, so taken measures one
    // operation's extra memory.
    engine.setPictureAllocator([&taken](QSize size, QImage::Format format) {
        QImage image(size, format);
        taken += image.sizeInBytes();
        return image;
    });
    for (const NamedOperation& operation : allOperations()) {
        for (bool regionOnly : {false, true}) {
            SCOPED_TRACE(testing::Message() << operation.name << (regionOnly ? " in a rectangle" : ""));
            engine.setPicture(photo);
            engine.SetRectRegion(5, 5, 40, 30);
            taken = 0;
            ASSERT_TRUE(operation.run(engine, regionOnly));
            // taken above 0 also shows the operation allocated through the hook.
            EXPECT_GT(taken, 0);
            EXPECT_LE(taken, 2 * pictureBytes);
        }
    }
    // Passing nullptr restores the engine's own allocation.
    engine.setPictureAllocator(nullptr);
    engine.setPicture(photo);
    EXPECT_TRUE(engine.Blur(3, false)) << "the plain allocation is back";
}

// Whatever the calling thread runs while an operation works (a progress handler, a timer)
// cannot start another on the same engine.
TEST_F(EngineBehaviour, AnOperationStartedWhileOneWorksIsRefused)
{
    const QImage photo = photoLike(2000, 1000); // large: worked off the calling thread
    engine.setThreadCount(4);
    engine.setPicture(photo);
    // The work waits for the timer, which runs while the calling thread waits for it.
    auto timerRan = std::make_shared<std::atomic<bool>>(false);
    engine.setPictureAllocator([timerRan](QSize size, QImage::Format format) {
        // The 30-second limit keeps the test from hanging if the timer never runs.
        const QDeadlineTimer limit(30000);
        while (!*timerRan && !limit.hasExpired())
            QThread::yieldCurrentThread();
        return QImage(size, format);
    });
    std::optional<bool> nested;
    // The timer fires on the calling thread while Invert waits for its work. It tries Sharpen on
    // the busy engine and only then releases the spinning allocator.
    QTimer::singleShot(0, [&] {
        nested = engine.Sharpen(false);
        *timerRan = true;
    });
    ASSERT_TRUE(engine.Invert(true, true, true, false));
    // nested has a value only if the timer ran before Invert returned.
    ASSERT_TRUE(nested.has_value());
    EXPECT_FALSE(*nested);
    expectWellFormedProgress(); // no lone 100 from the refused call in the middle
    QImage expected = photo;
    expected.invertPixels();
    EXPECT_EQ(engine.Picture(), expected) << "the running operation finishes undisturbed";
}

TEST_F(EngineBehaviour, PicturesGoInAndOutAsIndependentCopies)
{
    QImage source = photoLike(20, 10);
    const QImage original = source.copy();
    engine.setPicture(source);
    // Filling the source after setPicture checks that the engine kept its own copy.
    source.fill(Qt::black);
    EXPECT_EQ(engine.Picture(), original) << "changing the source afterwards does not reach the engine";

    QImage out = engine.Picture();
    out.fill(Qt::white);
    EXPECT_EQ(engine.Picture(), original) << "changing what was read does not reach the engine";

    ASSERT_TRUE(engine.Invert(true, true, true, false));
    // out still holds the white it was filled with, although the engine's picture has since been
    // inverted.
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255)) << "a picture read earlier is not changed by a later operation";
}

TEST_F(EngineBehaviour, OtherPictureFormatsAreTakenAsRgb32)
{
    QImage indexed(3, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0)});
    // Every pixel takes colour index 1, (200, 100, 0), which inverts to (55, 155, 255).
    indexed.fill(1);
    engine.setPicture(indexed);
    EXPECT_EQ(engine.Picture().format(), QImage::Format_RGB32);
    ASSERT_TRUE(engine.Invert(true, true, true, false));
    EXPECT_EQ(engine.Picture().pixel(2, 1), qRgb(55, 155, 255));

    // A null picture stays null, and an operation on it returns false.
    engine.setPicture(QImage());
    EXPECT_TRUE(engine.Picture().isNull());
    EXPECT_FALSE(engine.Rotate90());
}
