// A record set: all that is known about one logger trip or one location dataset, but for its samples.
#pragma once

#include "codec/logger_text.h"
#include "codec/logger_time.h"

#include <array>
#include <cstdint>

namespace varo {

constexpr int max_channels = 30;

/// The bits of a channel's mode byte. Each of the four readings is one logged output.
namespace mode_bit {
constexpr std::uint8_t in_condition = 0x04;
constexpr std::uint8_t point = 0x10;
constexpr std::uint8_t average = 0x20;
constexpr std::uint8_t minimum = 0x40;
constexpr std::uint8_t maximum = 0x80;
constexpr std::uint8_t readings = point | average | minimum | maximum;
} // namespace mode_bit

struct Channel {
    /// 0 is off.
    std::uint8_t probe = 0;
    std::uint8_t mode = 0;
    std::uint8_t eq = 0;
    Text<16> long_name;
    Text<6> short_name;
    /// The calibration, then the scale of the chosen units. The logger applies both; we only keep them.
    double offset = 0;
    double gain = 0;
    double soffset = 0;
    double sgain = 0;
    std::uint16_t avsbint = 0;
    /// In seconds.
    double powerup = 0;
    Text<5> units;
    std::uint8_t dec = 0;
    /// Bit n: the channel belongs to event profile n + 1.
    std::uint8_t event = 0;

    friend bool operator==(const Channel&, const Channel&) = default;
};

struct SmsAlarm {
    /// The row number in `smsoptions1`; 0 for none.
    std::uint8_t type = 0;
    std::uint8_t wait = 0;
    Text<16> num;
    Text<50> msg;

    friend bool operator==(const SmsAlarm&, const SmsAlarm&) = default;
};

/// What a HELLO reply tells, and what finds a trip's record set again.
struct LoggerIdentity {
    std::uint8_t logtype = 0;
    Text<7> serialnum = "???????";
    std::uint16_t trips = 0;

    bool is_same_logger(const LoggerIdentity& other) const {
        return logtype == other.logtype && serialnum == other.serialnum;
    }
    friend bool operator==(const LoggerIdentity&, const LoggerIdentity&) = default;
};

/// The key of a record set: a Julian day number, a point, and the seconds since midnight. Blank names no record set.
using SyncKey = Text<13>;

/// The values of `logtype` that are no logger types.
constexpr std::uint8_t location_logtype = 255;
constexpr std::uint8_t archived_logtype = 254;

struct RecordSet {
    // Page 1
    std::uint8_t logtype = 0;
    Text<7> serialnum;
    std::uint8_t firmmajor = 0;
    std::uint8_t firmminor = 0;
    std::uint32_t period = 0;
    std::uint16_t trips = 0;
    LoggerTime start;
    LoggerTime stop;
    LoggerTime lastsync;
    LoggerTime lastprog;
    std::uint8_t lpapp = 0;
    std::uint8_t lpmajor = 0;
    std::uint8_t lpminor = 0;
    std::uint8_t stdbaud = 0;

    // Page 2
    Text<60> user;
    Text<20> project;
    Text<20> location;
    std::uint8_t lcd_p_u = 0;
    std::uint8_t lcd_f_u = 0;
    std::uint8_t lcd_v_c = 0;
    std::uint8_t lcd_ctrl = 0;
    std::uint8_t sms_ctrl = 0;

    // Page 3; records/events.h knows what is inside
    Text<96> conditions = Text<96>::zeros();
    Text<64> eventmap = Text<64>::zeros();

    // Pages 4 to 9
    std::array<SmsAlarm, 6> sms;
    Text<4> tcpip1;
    Text<4> tcpip2;
    Text<16> ftperrorph;
    Text<80> gatewayurl;
    Text<80> destinaurl;
    Text<32> gateuser;
    Text<32> gatepass;
    Text<32> destinuser;
    Text<32> destinpass;
    Text<32> loggeruser;
    Text<32> loggerpass;
    Text<120> poly;
    std::array<Text<19>, 10> white;

    // The last status reply
    std::uint8_t logstatus = 0;
    std::uint32_t totsamples = 0;
    std::uint32_t mem_point = 0;
    LoggerTime logtime;

    // Our own bookkeeping
    std::uint8_t numofch = 0;
    std::uint8_t vrefch = 0;
    /// The dataset's name; empty until the record set has a dataset.
    QString descript;
    SyncKey sync;
    bool active = false;
    bool live = false;

    std::array<Channel, max_channels> channels;
    /// Whether its record in the first and in the second channel table was not to be found.
    std::array<bool, 2> lacks_channel_record{};

    static constexpr int descript_width = 100;

    /// By channel number, 1 to 30.
    Channel& channel(int number) { return channels.at(number - 1); }
    const Channel& channel(int number) const { return channels.at(number - 1); }
    /// `numofch`, but never more than there are.
    int channel_count() const { return std::min<int>(numofch, max_channels); }

    LoggerIdentity identity() const { return {logtype, serialnum, trips}; }
    /// An archived location dataset is not one: it is listed with the logger datasets.
    bool is_location() const { return logtype == location_logtype; }

    friend bool operator==(const RecordSet&, const RecordSet&) = default;
};

/// A saved configuration or a location template. In the latter `user` is the comment and `logstatus` the location's
/// status: 1 current, 2 frozen, 3 archived.
struct Template : RecordSet {
    /// The name of a saved configuration.
    Text<60> free;
    bool is_loc = false;
};

} // namespace varo
