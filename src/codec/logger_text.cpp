/*
 * Converts between text and single bytes: a code up to 0xFF stands for itself, except 0x80 to
 * 0x9F, which go through a table in both directions.
 */
#include "codec/logger_text.h"

#include <string_view>

namespace varo {
namespace {

/// The characters of bytes 0x80 to 0x9F, the only ones in which Windows-1252 differs from Latin-1.
constexpr char16_t first_special = 0x80;
// The position is the byte less 0x80, so the order must not change. Five bytes without a character
// of their own, such as 0x81, map to themselves, which keeps the round trip exact.
constexpr std::u16string_view specials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(specials.size() == 32);

bool is_special(char16_t code) {
    return code >= first_special && code < first_special + specials.size();
}

} // namespace

QByteArray to_logger_bytes(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code <= 0xFF && !is_special(code))
            bytes += static_cast<char>(code);
        else if (const std::size_t index = specials.find(code); index != specials.npos)
            bytes += static_cast<char>(first_special + index);
        else if (!character.isLowSurrogate())
            bytes += '?';
    }
    return bytes;
}

QString from_logger_bytes(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text)
        if (is_special(character.unicode()))
            character = specials[character.unicode() - first_special];
    return text;
}

// The result points into the caller's bytes and must not outlive them. A field of nothing but fill
// comes back empty.
QByteArrayView trimmed_field(QByteArrayView bytes) {
    const auto fills = [](char byte) { return byte == ' ' || byte == '\0'; };
    while (!bytes.isEmpty() && fills(bytes.back()))
        bytes.chop(1);
    while (!bytes.isEmpty() && fills(bytes.front()))
        bytes = bytes.sliced(1);
    return bytes;
}

} // namespace varo
