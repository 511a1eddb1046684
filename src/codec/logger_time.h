// Logger time: wall-clock seconds after 01/01/2000 00:00:00, and its texts. No time zone ever touches it.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

#include <compare>
#include <cstdint>
#include <optional>

namespace varo {

constexpr std::int64_t seconds_per_day = 86400;

struct LoggerTime {
    /// 0, the logger's zero time, also stands for "not set".
    std::int64_t seconds = 0;

    static LoggerTime of(QDate date, QTime time = QTime(0, 0));
    static LoggerTime of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    QDate date() const;
    QTime time() const;
    /// The latest whole multiple of `step` seconds, counted from the zero time, that is not after this time.
    LoggerTime floor_to(std::int64_t step) const;

    friend bool operator==(LoggerTime, LoggerTime) = default;
    friend std::strong_ordering operator<=>(LoggerTime one, LoggerTime other) { return one.seconds <=> other.seconds; }
    friend LoggerTime operator+(LoggerTime time, std::int64_t later) { return {time.seconds + later}; }
    friend LoggerTime operator-(LoggerTime time, std::int64_t earlier) { return {time.seconds - earlier}; }
    friend std::int64_t operator-(LoggerTime later, LoggerTime earlier) { return later.seconds - earlier.seconds; }
};

/// A stretch of time with both ends included.
struct TimeRange {
    LoggerTime from;
    LoggerTime to;

    bool contains(LoggerTime time) const { return from <= time && time <= to; }
    friend bool operator==(const TimeRange&, const TimeRange&) = default;
};

LoggerTime str4toDT(QByteArrayView bytes, qsizetype offset = 0);
QByteArray DTtostr4(LoggerTime time);

/// How dates and times are shown and typed. The default is day/month/year and the 24-hour clock.
struct DateStyle {
    bool month_first = false;
    bool twelve_hour = false;

    QString date_text(LoggerTime time) const;
    QString time_text(LoggerTime time) const;
    QString date_time_text(LoggerTime time) const;

    /// Reads a date in this order with an optional time on either clock; nothing when it is no real date and time.
    std::optional<LoggerTime> parse(const QString& text) const;
};

} // namespace varo
