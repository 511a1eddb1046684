// GoogleTest with readable messages for Qt's types and ours. Tests include this in place of GoogleTest's own headers.
#pragma once

#include "codec/logger_time.h"

#include <gmock/gmock.h>

#include <QByteArray>
#include <QString>

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

namespace varo {

inline void PrintTo(LoggerTime time, std::ostream* out) {
    *out << DateStyle{}.date_time_text(time);
}

/// Matches a QString that holds `part`.
MATCHER_P(HasText, part, "") {
    return arg.contains(part);
}

} // namespace varo
