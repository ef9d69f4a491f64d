/*
 * Reads a value as UTF-8 only when it has bytes beyond ASCII and decodes without error, otherwise
 * as Windows-1252. Writes the code-page bytes only when decoding them again gives the same text,
 * otherwise UTF-8.
 */
#include "platform/settings/IniValueText.h"

#include "platform/settings/Windows1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace iniValueText {
namespace {

// Only bytes beyond ASCII can tell the two apart; plain ASCII reads the same either way.
std::optional<QString> asUtf8(const QByteArray& bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return std::nullopt;
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QString decode(const QByteArray& bytes) { return asUtf8(bytes).value_or(windows1252::decode(bytes)); }

QByteArray encode(const QString& text)
{
    const QByteArray codePage = windows1252::encode(text);
    if (decode(codePage) == text)
        return codePage;
    return text.toUtf8();
}

} // namespace iniValueText
