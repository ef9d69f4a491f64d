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

PictureOffer::~PictureOffer()
{
    m_cancelled = true;
    for (Slot& slot : m_slots)
        if (slot.worker.joinable())
            slot.worker.join();
}

QByteArray PictureOffer::encode(const QImage& picture, Type type, const std::atomic<bool>& cancelled)
{
    if (type == Type::Png)
        return pngWriter::encode(picture, &cancelled);
    return bmpWriter::encode(imageFiles::toWorkingFormat(picture));
}

PictureOffer::Encoding PictureOffer::request(Type type)
{
    const std::lock_guard lock(m_mutex);
    Slot& slot = m_slots[static_cast<std::size_t>(type)];
    if (slot.started)
        return slot.result;
    slot.started = true;
    slot.worker = std::thread([this, type, &slot] {
        Encoding result;
        try {
            result.bytes = encode(m_picture, type, m_cancelled);
            result.state = m_cancelled ? Encoding::State::Failed : Encoding::State::Ready;
            if (m_cancelled)
                result.failure = QStringLiteral("the offer was withdrawn");
        } catch (const AppError& error) {
            result.state = Encoding::State::Failed;
            result.failure = error.description();
        } catch (const std::exception& error) {
            result.state = Encoding::State::Failed;
            result.failure = QString::fromLocal8Bit(error.what());
        }
        {
            const std::lock_guard done(m_mutex);
            slot.result = std::move(result);
        }
        if (m_encoded)
            m_encoded();
    });
    return slot.result;
}

int PictureOffer::encodingsStarted() const
{
    const std::lock_guard lock(m_mutex);
    int started = 0;
    for (const Slot& slot : m_slots)
        started += slot.started ? 1 : 0;
    return started;
}
