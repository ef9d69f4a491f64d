/*
 * Tests PictureOffer, which keeps a picture and encodes it into a type only when that type is
 * requested, reporting Running until the encoding ends and then calling its callback. Wakes plays
 * the clipboard server: it supplies that callback and asks again after each wake until the state
 * leaves Running. The tests check that nothing is encoded up front, that finished bytes are
 * reused, that a failure carries a reason, and that destroying an offer mid-encoding returns.
 */
#include "platform/clipboard/PictureOffer.h"

#include "peers/PeerPictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Waits, as the clipboard's server does, for the offer to say an encoding ended.
class Wakes {
public:
    std::function<void()> callback()
    {
        // Every call raises the count, which is how waitFor sees that an encoding ended.
        return [this] {
            const std::lock_guard lock(m_mutex);
            ++m_count;
            m_changed.notify_all();
        };
    }

    PictureOffer::Encoding waitFor(PictureOffer& offer, PictureOffer::Type type)
    {
        std::unique_lock lock(m_mutex);
        PictureOffer::Encoding encoding;
        for (;;) {
            // The lock is released around request(), so the callback, which takes the same mutex,
            // is not held up by this thread while request() runs.
            lock.unlock();
            encoding = offer.request(type);
            lock.lock();
            if (encoding.state != PictureOffer::Encoding::State::Running)
                return encoding;
            const int seen = m_count;
            // Waits up to two minutes for the count to move past the value just read, then asks
            // again; on a timeout the still-running encoding is returned and the caller's state
            // check fails.
            if (!m_changed.wait_for(lock, std::chrono::minutes(2), [&] { return m_count != seen; }))
                return encoding;
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

TEST(PictureOfferTest, EachTypeIsEncodedOnlyWhenFirstAskedForAndKept)
{
    const QImage picture = peerPictures::gradient(900, 500);
    Wakes wakes;
    PictureOffer offer(picture, wakes.callback());
    EXPECT_EQ(offer.picture().cacheKey(), picture.cacheKey()) << "taken as it is, not copied";
    EXPECT_EQ(offer.encodingsStarted(), 0) << "nothing is encoded before another program asks";

    // The final count of 2 means each type in kTypes started a single encoding, however many times
    // it was requested.
    for (PictureOffer::Type type : PictureOffer::kTypes) {
        const PictureOffer::Encoding first = wakes.waitFor(offer, type);
        ASSERT_EQ(first.state, PictureOffer::Encoding::State::Ready) << PictureOffer::mimeType(type);
        const QImage back = QImage::fromData(first.bytes);
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture) << PictureOffer::mimeType(type);
        const PictureOffer::Encoding again = offer.request(type);
        // The same data pointer shows the kept bytes are handed out again rather than encoded
        // anew.
        EXPECT_EQ(again.bytes.constData(), first.bytes.constData()) << "the next request gets the same bytes";
    }
    EXPECT_EQ(offer.encodingsStarted(), 2);
}

TEST(PictureOfferTest, AFailedEncodingSaysWhy)
{
    // Wider than a BMP can be, yet a PNG takes it.
    QImage picture(40000, 2, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    Wakes wakes;
    PictureOffer offer(picture, wakes.callback());
    const PictureOffer::Encoding bmp = wakes.waitFor(offer, PictureOffer::Type::Bmp);
    EXPECT_EQ(bmp.state, PictureOffer::Encoding::State::Failed);
    EXPECT_TRUE(bmp.failure.contains(QLatin1String("BMP"))) << bmp.failure.toStdString();
    // PNG still succeeds after BMP failed, so one type's failure does not spoil the others.
    EXPECT_EQ(wakes.waitFor(offer, PictureOffer::Type::Png).state, PictureOffer::Encoding::State::Ready);
}

TEST(PictureOfferTest, AnOfferGoingAwayStopsItsEncoding)
{
    Wakes wakes;
    // The picture is large, so the PNG encoding is still running when the offer is destroyed.
    auto offer = std::make_unique<PictureOffer>(peerPictures::gradient(6000, 4000), wakes.callback());
    offer->request(PictureOffer::Type::Png);
    offer.reset(); // waits for the encoding, which stops between bands
    // Reaching this line only means reset() returned.
    SUCCEED();
}

} // namespace
