/*
 * Encodes one picture as PNG or BMP on demand. request() marks a type's slot started under the
 * mutex and launches that type's background task. runEncoding() then fills the slot and calls the
 * notifier, and later requests read the slot. The mutex guards every slot, while the const picture
 * is only read.
 */
#include "platform/PictureOffer.h"

#include "platform/AppError.h"
#include "platform/image/files/BmpWriter.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PngWriter.h"

#include <exception>
#include <utility>

const char* PictureOffer::mimeType(Type type) { return type == Type::Png ? "image/png" : "image/bmp"; }

PictureOffer::PictureOffer(QImage picture, std::function<void()> encoded)
    : m_picture(std::move(picture)), m_encoded(std::move(encoded))
{
}

QByteArray PictureOffer::encode(const QImage& picture, Type type, const std::stop_token& stop)
{
    if (type == Type::Png)
        return pngWriter::encode(picture, stop);
    // Only the PNG writer receives the stop token, so only a PNG encoding can be cut short.
    return bmpWriter::encode(imageFiles::toWorkingFormat(picture));
}

PictureOffer::Encoding PictureOffer::request(Type type)
{
    const std::lock_guard lock(m_mutex);
    const auto index = static_cast<std::size_t>(type);
    Slot& slot = m_slots[index];
    // A started type returns its slot as it stands: Running while the task works, then Ready or
    // Failed for every later caller. A failure is never retried.
    if (slot.started)
        return slot.result;
    slot.started = true;
    m_encodings[index].start([this, type](std::stop_token stop) { runEncoding(type, stop); });
    return slot.result;
}

// On the encoding's thread. Its end is told through `encoded`, by the type's state, to a
// server that is no Qt thread: the outcome stays in the slot rather than in the task.
void PictureOffer::runEncoding(Type type, const std::stop_token& stop)
{
    Encoding result;
    try {
        result.bytes = encode(m_picture, type, stop);
        // Bytes finished after a stop was asked for are kept but marked Failed, so a withdrawn
        // offer never reports Ready.
        result.state = stop.stop_requested() ? Encoding::State::Failed : Encoding::State::Ready;
        if (stop.stop_requested())
            result.failure = QStringLiteral("the offer was withdrawn");
    } catch (const AppError& error) {
        result.state = Encoding::State::Failed;
        result.failure = error.description();
    } catch (const std::exception& error) {
        result.state = Encoding::State::Failed;
        result.failure = QString::fromLocal8Bit(error.what());
    }
    {
        // The slot is written under the lock, but the callback runs after the lock is released, so
        // a callback that calls request() does not block on the non-recursive mutex.
        const std::lock_guard done(m_mutex);
        m_slots[static_cast<std::size_t>(type)].result = std::move(result);
    }
    if (m_encoded)
        m_encoded();
}

int PictureOffer::encodingsStarted() const
{
    const std::lock_guard lock(m_mutex);
    int started = 0;
    for (const Slot& slot : m_slots)
        started += slot.started ? 1 : 0;
    return started;
}
