// The paste road: another program's picture offered on the clipboard as the picture type
// the first byte picks (the types the program reads, and some it does not), taken through
// the clipboard's own code and the picture gate. A type the program does not read never
// pastes; what pastes is in the working format, no larger than the size heard first.
#include "FuzzSupport.h"
#include "platform/AppError.h"
#include "platform/clipboard/Clipboard.h"

#include <QByteArray>
#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace {

struct OfferedType {
    const char* mimeType;
    bool read; // one of the program's own picture types
};

constexpr OfferedType kTypes[] = {
    {"image/bmp", true},
    {"image/x-bmp", true},
    {"image/x-ms-bmp", true},
    {"image/png", true},
    {"image/jpeg", true},
    {"image/tiff", true},
    {"image/gif", true},
    {"image/x-icon", false},
    {"image/svg+xml", false},
    {"image/webp", false},
    {"image/x-portable-pixmap", false},
    {"image/x-tga", false},
    {"application/x-qt-image", false},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const bool storeOn = [] {
        clipboard::useStoreForTests(true);
        return true;
    }();
    (void)storeOn;
    const OfferedType& type = kTypes[data[0] % std::size(kTypes)];
    auto* offer = new QMimeData;
    offer->setData(QLatin1String(type.mimeType), QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)));
    clipboard::setMimeData(offer);
    HeardSize heard;
    try {
        const QImage picture = clipboard::image(fuzzHooks(&heard));
        if (!picture.isNull() && !type.read)
            __builtin_trap();
        if (!picture.isNull())
            requireAdmitted(picture, heard);
    } catch (const AppError&) {
    } catch (const std::runtime_error&) {
    }
    return 0;
}
