/*
 * Keeps the simulated logger's settings as raw pages of bytes and reads or writes each setting as
 * a field at a fixed offset. The typed getters hold no copy, so bytes stored through set_page are
 * what identity and schedule read next, and set_channel_page does the same for channel. The type
 * in page 1 decides how many channels there are and which probes they get, so the identity must be
 * set before fit_probes runs.
 */
#include "sim/configuration.h"

#include "sim/packing.h"

namespace varo::sim {

namespace {

/// Where one field lies in its page.
struct Field {
    int offset;
    int width;

    std::int64_t number(const QByteArray& page) const { return number_at(page, offset, width); }
    // No width is used here; the fields read as reals are all four bytes wide.
    double real(const QByteArray& page) const { return float_at(page, offset); }
    QByteArray text(const QByteArray& page) const { return page.mid(offset, width).trimmed(); }

    void set_number(QByteArray& page, std::int64_t value) const { put(page, offset, packed(value, width)); }
    void set_real(QByteArray& page, double value) const { put(page, offset, packed_float(value)); }
    // Pads with blanks and cuts what is too long, so a text does not run into the field after it:
    // the serial 123 fills bytes 1 to 7 with four blanks behind it.
    void set_text(QByteArray& page, const QByteArray& value) const {
        put(page, offset, value.leftJustified(width, ' ', true));
    }
};

namespace page1 {
// Bytes 28 to 34 belong to no field here and keep what set_page stored.
constexpr Field type{0, 1}, serial{1, 7}, firmware_major{8, 1}, firmware_minor{9, 1}, period{10, 4}, trip{14, 2},
    start{16, 4}, stop{20, 4}, last_sync{24, 4}, standard_baud{35, 1};
}

namespace page2 {
constexpr Field user{0, 60}, project{60, 20}, location{80, 20};
}

namespace input {
constexpr Field number{0, 1}, probe{1, 1}, mode{2, 1}, long_name{4, 16}, short_name{20, 6}, offset{26, 4}, gain{30, 4},
    scale_offset{34, 4}, scale_gain{38, 4}, units{46, 5}, decimals{51, 1}, profiles{52, 1};
}

} // namespace

Configuration::Configuration(const Identity& identity) {
    // Empty bytes fill out to whole pages of zeros, which the field setters below need to write
    // into.
    for (int number = 1; number <= std::ssize(pages_); ++number)
        set_page(number, {});
    set_identity(identity);
    set_schedule({});
    page1::firmware_major.set_number(pages_[0], 2);
    page1::firmware_minor.set_number(pages_[0], 14);
    page1::standard_baud.set_number(pages_[0], 1);
    page2::user.set_text(pages_[1], "Reservoir outlet");
    page2::project.set_text(pages_[1], "Leak survey");
    set_location("North");
    fit_probes();
}

// Clears every channel page up to most_channels before fitting the probes, so channel settings
// made earlier are lost.
void Configuration::fit_probes() {
    for (int number = 1; number <= most_channels; ++number) {
        set_channel_page(number, packed(number, 1));
        set_channel(number, {});
    }
    constexpr int profile_a = 1;
    const int type = identity().type;
    // Type 3 logs its flow rate and its current loop in place of these two.
    const int housekeeping = type == 3 ? 0 : Mode::point;
    // Temperature and battery take the last two channels: 5 and 6 of six, 9 and 10 of ten. That
    // leaves 5 and 8 free for the two probes of type 3.
    const int last = channel_count();
    set_channel(1, {Probe::pressure, Mode::point, "Pressure", "Press", "bar", 2, profile_a});
    set_channel(2, {Probe::pulse, Mode::point, "Volume", "Vol", "Lt", 0});
    set_channel(last - 1, {Probe::temperature, housekeeping, "Temperature", "Temp", "DegC", 1, profile_a});
    set_channel(last, {Probe::battery, housekeeping, "Battery", "Batt", "V", 2});
    if (type == 3) {
        set_channel(5, {Probe::flow_rate, Mode::point, "Flow Rate", "Flow", "Lt/s", 2});
        set_channel(8, {Probe::current_loop, Mode::point, "Current Loop", "Loop", "mA", 2});
    }
}

void Configuration::set_page(int number, const QByteArray& bytes) {
    // Pages count from 1. Short bytes are filled up with zeros and long ones cut, so a page keeps
    // its size whatever it is given.
    pages_.at(number - 1) = bytes.leftJustified(page_sizes.at(number - 1), '\0', true);
}

void Configuration::set_channel_page(int number, const QByteArray& bytes) {
    channel_pages_.at(number - 1) = bytes.leftJustified(channel_page_size, '\0', true);
}

Identity Configuration::identity() const {
    return {static_cast<int>(page1::type.number(page(1))), page1::serial.text(page(1)),
            static_cast<int>(page1::trip.number(page(1)))};
}

void Configuration::set_identity(const Identity& identity) {
    page1::type.set_number(pages_[0], identity.type);
    page1::serial.set_text(pages_[0], identity.serial);
    page1::trip.set_number(pages_[0], identity.trip);
}

Schedule Configuration::schedule() const {
    // A page can hold any bytes, so a period below 1, as in a page of zeros, is read as 1.
    return {std::max(static_cast<int>(page1::period.number(page(1))), 1),
            {page1::start.number(page(1))},
            {page1::stop.number(page(1))}};
}

void Configuration::set_schedule(const Schedule& schedule) {
    page1::period.set_number(pages_[0], schedule.period);
    page1::start.set_number(pages_[0], schedule.start.seconds);
    page1::stop.set_number(pages_[0], schedule.stop.seconds);
}

void Configuration::set_last_sync(LoggerTime time) {
    page1::last_sync.set_number(pages_[0], time.seconds);
}

void Configuration::set_location(const QByteArray& location) {
    page2::location.set_text(pages_[1], location);
}

int Configuration::channel_count() const {
    const auto type = page1::type.number(page(1));
    // Any type other than 2 and 3 has six channels, including the 0 of a cleared page.
    return type == 2 ? most_channels : type == 3 ? 10 : 6;
}

Channel Configuration::channel(int number) const {
    const QByteArray& bytes = channel_page(number);
    return {static_cast<int>(input::probe.number(bytes)),
            static_cast<int>(input::mode.number(bytes)),
            input::long_name.text(bytes),
            input::short_name.text(bytes),
            input::units.text(bytes),
            static_cast<int>(input::decimals.number(bytes)),
            static_cast<int>(input::profiles.number(bytes)),
            input::offset.real(bytes),
            input::gain.real(bytes),
            input::scale_offset.real(bytes),
            input::scale_gain.real(bytes)};
}

void Configuration::set_channel(int number, const Channel& channel) {
    // Only the named fields are written; other bytes of the page, such as byte 3, keep what
    // set_channel_page gave them.
    QByteArray& bytes = channel_pages_.at(number - 1);
    input::number.set_number(bytes, number);
    input::probe.set_number(bytes, channel.probe);
    input::mode.set_number(bytes, channel.mode);
    input::long_name.set_text(bytes, channel.long_name);
    input::short_name.set_text(bytes, channel.short_name);
    input::units.set_text(bytes, channel.units);
    input::decimals.set_number(bytes, channel.decimals);
    input::profiles.set_number(bytes, channel.profiles);
    input::offset.set_real(bytes, channel.offset);
    input::gain.set_real(bytes, channel.gain);
    input::scale_offset.set_real(bytes, channel.scale_offset);
    input::scale_gain.set_real(bytes, channel.scale_gain);
}

} // namespace varo::sim
