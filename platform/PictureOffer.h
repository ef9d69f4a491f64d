#pragma once

#include "platform/WorkOffUiThread.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <mutex>
#include <stop_token>

// A picture offered to other programs in the file types they take. Taking the picture
// costs nothing (a shared copy); each type is encoded only when it is first asked for, on
// a thread of its own, and kept for every later request. Any thread may ask.
class PictureOffer {
public:
    enum class Type { Png, Bmp };
    static constexpr std::array<Type, 2> kTypes = {Type::Png, Type::Bmp};
    // "image/png", "image/bmp".
    static const char* mimeType(Type type);

    // `encoded` runs on the encoding thread each time a type's bytes are ready or its
    // encoding failed.
    PictureOffer(QImage picture, std::function<void()> encoded);
    // An encoding still running is asked to stop and waited for.
    ~PictureOffer() = default;
    PictureOffer(const PictureOffer&) = delete;
    PictureOffer& operator=(const PictureOffer&) = delete;

    const QImage& picture() const { return m_picture; }

    struct Encoding {
        enum class State { Running, Ready, Failed };
        State state = State::Running;
        QByteArray bytes; // when ready
        QString failure;  // when failed: what went wrong
    };
    // The type's bytes when they are ready; otherwise starts its encoding unless it runs.
    Encoding request(Type type);

    // How many encodings were started (each type at most once).
    int encodingsStarted() const;

private:
    struct Slot {
        bool started = false;
        Encoding result;
    };
    static QByteArray encode(const QImage& picture, Type type, const std::stop_token& stop);
    void runEncoding(Type type, const std::stop_token& stop);

    const QImage m_picture;
    const std::function<void()> m_encoded;
    mutable std::mutex m_mutex;
    std::array<Slot, kTypes.size()> m_slots;
    // Last: they go first, asked to stop and waited for while what they use still stands.
    std::array<BackgroundTask<void>, kTypes.size()> m_encodings;
};
