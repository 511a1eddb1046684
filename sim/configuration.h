// A simulated logger's ten pages and its channel pages, kept as the bytes that travel.
#pragma once

#include "codec/logger_time.h"

#include <QByteArray>

#include <array>

namespace varo::sim {

struct Identity {
    int type = 1;
    QByteArray serial = "1000001";
    int trip = 1;

    friend bool operator==(const Identity&, const Identity&) = default;
};

struct Schedule {
    int period = 60;
    LoggerTime start;
    /// The zero time for never.
    LoggerTime stop;
};

enum Probe {
    off = 0,
    battery = 1,
    temperature = 2,
    level = 3,
    contact = 4,
    compass = 5,
    on_time = 6,
    clock_hour = 7,
    flow_direction = 8,
    current_loop = 12,
    pressure = 15,
    volume = 24,
    pulse = 26,
    two_way_first = 27,
    two_way_second = 28,
    tamper = 29,
    flow_rate = 32,
};

/// The bits of a channel's mode byte that choose what is logged.
enum Mode { point = 0x10, average = 0x20, minimum = 0x40, maximum = 0x80 };

/// The fields of a channel page that the logger acts on or that name the channel.
struct Channel {
    int probe = Probe::off;
    int mode = 0;
    QByteArray long_name;
    QByteArray short_name;
    QByteArray units;
    int decimals = 2;
    /// Bit 0 is event profile A.
    int profiles = 0;
    double offset = 0;
    double gain = 1;
    double scale_offset = 0;
    double scale_gain = 1;

    double reading_of(double raw) const { return (raw * gain + offset) * scale_gain + scale_offset; }
};

/// Pages count from 1 to 10, which is page A; channels from 1 to 30.
class Configuration {
public:
    static constexpr std::array page_sizes{56, 144, 190, 204, 204, 184, 192, 120, 192, 192};
    static constexpr int channel_page_size = 102;
    static constexpr int most_channels = 30;

    /// As delivered for the identity's type, with four logged outputs.
    explicit Configuration(const Identity& identity);

    const QByteArray& page(int number) const { return pages_.at(number - 1); }
    /// Missing bytes are zeros.
    void set_page(int number, const QByteArray& bytes);
    const QByteArray& channel_page(int number) const { return channel_pages_.at(number - 1); }
    void set_channel_page(int number, const QByteArray& bytes);

    Identity identity() const;
    void set_identity(const Identity& identity);
    Schedule schedule() const;
    void set_schedule(const Schedule& schedule);
    void set_last_sync(LoggerTime time);
    void set_location(const QByteArray& location);

    int channel_count() const;
    Channel channel(int number) const;
    void set_channel(int number, const Channel& channel);

private:
    void fit_probes();

    std::array<QByteArray, page_sizes.size()> pages_;
    std::array<QByteArray, most_channels> channel_pages_;
};

} // namespace varo::sim
