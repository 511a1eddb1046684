// Logger text: one Windows-1252 byte for each character, in fields of fixed width.
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>

namespace varo {

/// A character that has no byte becomes "?".
QByteArray to_logger_bytes(QStringView text);

/// Every byte has a character, so any bytes survive the way there and back.
QString from_logger_bytes(QByteArrayView bytes);

/// Without the blanks and zero bytes that fill a field at either end.
QByteArrayView trimmed_field(QByteArrayView bytes);

/// A text field of exactly `Width` bytes, which may hold any byte. What is put in is cut or filled to that width.
template <std::size_t Width> class Text {
public:
    static constexpr int width = Width;

    Text() { raw.fill(' '); }
    Text(const QString& text) : Text(of_bytes(to_logger_bytes(text))) {}
    Text(const char* text) : Text(QString(text)) {}

    static Text of_bytes(QByteArrayView bytes, char fill = ' ') {
        Text result;
        result.raw.fill(fill);
        std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), width), result.raw.begin());
        return result;
    }

    static Text zeros() { return of_bytes({}, '\0'); }

    /// Trimmed, for showing and comparing.
    QString text() const { return from_logger_bytes(trimmed_field(bytes())); }
    /// Exactly as stored.
    QByteArrayView bytes() const { return {raw.data(), width}; }

    friend bool operator==(const Text&, const Text&) = default;

    std::array<char, Width> raw;
};

} // namespace varo
