/*
 * Converts a count of seconds to and from dates, clock times, four-byte fields and text. Dates go
 * through Julian day numbers, and floor_to splits off the day so that times before the zero time
 * work too.
 */
#include "codec/logger_time.h"

#include "codec/bytes.h"

#include <QRegularExpression>

namespace varo {
namespace {

constexpr qint64 julian_day_of_zero_time = 2451545;

} // namespace

LoggerTime LoggerTime::of(QDate date, QTime time) {
    return {(date.toJulianDay() - julian_day_of_zero_time) * seconds_per_day + time.msecsSinceStartOfDay() / 1000};
}

LoggerTime LoggerTime::of(int year, int month, int day, int hour, int minute, int second) {
    return of(QDate(year, month, day), QTime(hour, minute, second));
}

QDate LoggerTime::date() const {
    // Floored before dividing, as division cuts toward zero: -1 floors to -86400, which is day -1,
    // 31/12/1999, and time() gives 23:59:59.
    return QDate::fromJulianDay(julian_day_of_zero_time + floor_to(seconds_per_day).seconds / seconds_per_day);
}

QTime LoggerTime::time() const {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(*this - floor_to(seconds_per_day)) * 1000);
}

LoggerTime LoggerTime::floor_to(std::int64_t step) const {
    // % keeps the sign of the left side, hence the second round: for -1 and step 60 it yields 59,
    // so the result is -60. step must be positive.
    return {seconds - (seconds % step + step) % step};
}

LoggerTime str4toDT(QByteArrayView bytes, qsizetype offset) {
    return {str4toint(bytes, offset)};
}

QByteArray DTtostr4(LoggerTime time) {
    return IntToStr4(time.seconds);
}

QString DateStyle::date_text(LoggerTime time) const {
    int year = 0, month = 0, day = 0;
    time.date().getDate(&year, &month, &day);
    return QString::asprintf("%02d/%02d/%04d", month_first ? month : day, month_first ? day : month, year);
}

QString DateStyle::time_text(LoggerTime time) const {
    const QTime clock = time.time();
    // Maps hours 0 and 12 to 12, and 13 to 1.
    const int hour = twelve_hour ? (clock.hour() + 11) % 12 + 1 : clock.hour();
    const char* half_of_day = !twelve_hour ? "" : clock.hour() < 12 ? " AM" : " PM";
    return QString::asprintf("%02d:%02d:%02d%s", hour, clock.minute(), clock.second(), half_of_day);
}

QString DateStyle::date_time_text(LoggerTime time) const {
    return date_text(time) + u' ' + time_text(time);
}

std::optional<LoggerTime> DateStyle::parse(const QString& text) const {
    static const QRegularExpression form(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*(AM|PM)?)?\s*$)",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    // A group that did not match counts as 0, so a date alone means midnight and missing seconds
    // are 0.
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    int hour = number(4);
    if (const QString half_of_day = match.captured(7).toUpper(); !half_of_day.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // 12 AM becomes 0 and 12 PM stays 12. AM or PM is accepted whatever twelve_hour says.
        hour = hour % 12 + (half_of_day == u"PM" ? 12 : 0);
    }
    const QDate date(number(3), number(month_first ? 1 : 2), number(month_first ? 2 : 1));
    const QTime time(hour, number(5), number(6));
    // The pattern checks just the digits; 31/02/2024 or 24:00 is turned away here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return LoggerTime::of(date, time);
}

} // namespace varo
