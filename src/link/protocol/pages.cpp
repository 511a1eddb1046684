/*
 * Turns the logger's configuration pages and channel pages into bytes and back. Each layout is
 * written once, as a template that names the fields in their order on the page, and is run with
 * either a PageWriter or a PageReader. The two classes therefore have to offer the same methods
 * and agree on how many bytes a field takes. Moving a line in a layout moves the field for reading
 * and writing alike, and page_size() follows from the writer.
 */
#include "link/protocol/pages.h"

#include "codec/bytes.h"

#include <cmath>
#include <span>

namespace varo {
namespace {

class PageWriter {
public:
    // Public and without a constructor beside it, so that write_channel_page() can start the
    // writer with the channel's number already in place.
    QByteArray bytes;

    void byte(std::uint8_t value) { bytes += one_byte(value); }
    // The limits matter only in reading: a value goes out just as the record holds it.
    void choice(std::uint8_t value, int /*highest*/, int /*fallback*/) { byte(value); }
    // The record's own value is passed over: stdbaud goes out as 1 whatever is stored, while
    // reading stores what the logger sent.
    void fixed_byte(std::uint8_t /*value*/, int written) { byte(written); }
    void le2(std::uint16_t value) { bytes += IntToStr2(value); }
    void period(std::uint32_t value) { bytes += IntToStr4(value); }
    void time(LoggerTime value) { bytes += DTtostr4(value); }
    void real(double value) { bytes += IntToStr4(makefloat(value)); }
    // Rounded and held to what two bytes can carry: 1.25 goes out as 125, while 700 would be 70000
    // and goes out as 65535.
    void hundredths(double value) { le2(std::lround(std::clamp(value * 100, 0.0, 65535.0))); }
    template <std::size_t Width> void text(const Text<Width>& value) { bytes += value.bytes(); }
    void fill(int count, char filler = '\0') { bytes.append(count, filler); }

    void white_list(const std::array<Text<19>, 10>& numbers) {
        for (const auto& number : numbers)
            bytes += number.bytes().toByteArray().replace(' ', '\0');
        // One closing byte tells whether at least one of the ten numbers begins with "+".
        byte(std::ranges::any_of(numbers, [](const auto& number) { return number.raw[0] == '+'; }));
    }
};

class PageReader {
public:
    explicit PageReader(QByteArrayView bytes) : rest_(bytes) {}

    void byte(std::uint8_t& value) { value = byte_at(take(1), 0); }
    void choice(std::uint8_t& value, int highest, int fallback) {
        byte(value);
        // With a highest of 4 and a fallback of 1, a 7 from the logger is stored as 1.
        value = value > highest ? fallback : value;
    }
    void fixed_byte(std::uint8_t& value, int /*written*/) { byte(value); }
    void le2(std::uint16_t& value) { value = str2toint(take(2)); }
    /// The fourth byte that a logger sends is not part of the period.
    void period(std::uint32_t& value) { value = str3toint(take(4)); }
    void time(LoggerTime& value) { value = str4toDT(take(4)); }
    void real(double& value) { value = getfloat(str4toint(take(4))); }
    void hundredths(double& value) { value = str2toint(take(2)) / 100.0; }
    template <std::size_t Width> void text(Text<Width>& value) { value = Text<Width>::of_bytes(take(Width)); }
    void fill(int count, char /*filler*/ = '\0') { take(count); }

    void white_list(std::array<Text<19>, 10>& numbers) {
        for (auto& number : numbers)
            number = Text<19>::of_bytes(take(number.width).trimmed());
    }

private:
    QByteArrayView take(qsizetype count) {
        // Takes no more than is left, so a page that is too short gives its last fields fewer
        // bytes or none and is never read past its end.
        const QByteArrayView taken = rest_.first(std::min(count, rest_.size()));
        rest_ = rest_.sliced(taken.size());
        return taken;
    }

    QByteArrayView rest_;
};

/// Page 1: which logger this is, its trip, and its times.
void identity_page(auto& page, auto& logger) {
    page.byte(logger.logtype);
    page.text(logger.serialnum);
    page.byte(logger.firmmajor);
    page.byte(logger.firmminor);
    page.period(logger.period);
    page.le2(logger.trips);
    page.time(logger.start);
    page.time(logger.stop);
    page.time(logger.lastsync);
    page.time(logger.lastprog);
    page.byte(logger.lpapp);
    page.byte(logger.lpmajor);
    page.byte(logger.lpminor);
    page.fixed_byte(logger.stdbaud, 1);
    page.fill(20);
}

/// Page 2: who owns the logger, where it stands, and what is fitted to it.
void site_page(auto& page, auto& logger) {
    page.text(logger.user);
    page.text(logger.project);
    page.text(logger.location);
    page.choice(logger.lcd_p_u, 4, 1);
    page.choice(logger.lcd_f_u, 2, 1);
    page.choice(logger.lcd_v_c, 3, 3);
    page.byte(logger.lcd_ctrl);
    page.byte(logger.sms_ctrl);
    page.fill(39);
}

/// Pages 4 and 5: three SMS alarms each.
void alarms_page(auto& page, auto& logger, int first) {
    // Page 4 starts at 0 and takes alarms 0 to 2, page 5 starts at 3 and takes 3 to 5.
    for (auto& alarm : std::span(logger.sms).subspan(first, 3)) {
        page.byte(alarm.type);
        page.byte(alarm.wait);
        page.text(alarm.num);
        page.text(alarm.msg);
    }
}

void configuration_page(int number, auto& page, auto& logger) {
    // The comma fold runs from left to right, so the order of the arguments is the order on the
    // page.
    const auto texts = [&](auto&... fields) { (page.text(fields), ...); };
    switch (number) {
    case 1:
        return identity_page(page, logger);
    case 2:
        return site_page(page, logger);
    case 3:
        texts(logger.conditions, logger.eventmap);
        return page.fill(30);
    case 4:
        return alarms_page(page, logger, 0);
    case 5:
        return alarms_page(page, logger, 3);
    case 6:
        return texts(logger.tcpip1, logger.tcpip2, logger.ftperrorph, logger.gatewayurl, logger.destinaurl);
    case 7:
        return texts(logger.gateuser, logger.gatepass, logger.destinuser, logger.destinpass, logger.loggeruser,
                     logger.loggerpass);
    case 8:
        return texts(logger.poly);
    case white_list_page:
        page.white_list(logger.white);
        // In reading, this skips the closing byte that the writer's white_list() adds, so that
        // flag is not stored.
        return page.fill(1);
    default:
        // Page A and numbers with no layout of their own go out as 192 zero bytes, and reading
        // them stores nothing.
        return page.fill(192);
    }
}

/// What follows the channel's number.
void channel_page(auto& page, auto& channel) {
    page.byte(channel.probe);
    page.byte(channel.mode);
    page.byte(channel.eq);
    page.text(channel.long_name);
    page.text(channel.short_name);
    page.real(channel.offset);
    page.real(channel.gain);
    page.real(channel.soffset);
    page.real(channel.sgain);
    page.le2(channel.avsbint);
    page.hundredths(channel.powerup);
    page.text(channel.units);
    page.byte(channel.dec);
    page.byte(channel.event);
    page.fill(1);
    // Reading skips these eight bytes without checking that they are "Z".
    page.fill(8, 'Z');
    page.fill(40);
}

} // namespace

int page_size(int page) {
    // Measures a page written from an empty record set. This holds only as long as each method of
    // the writer gives the same number of bytes for whatever value it gets.
    return static_cast<int>(write_page(page, {}).size());
}

QByteArray write_page(int page, const RecordSet& set) {
    PageWriter writer;
    configuration_page(page, writer, set);
    return writer.bytes;
}

void read_page(int page, QByteArrayView bytes, RecordSet& set) {
    PageReader reader(bytes);
    configuration_page(page, reader, set);
}

void tidy_white_list(RecordSet& set) {
    for (auto& number : set.white)
        number = number.raw[0] == '+' ? Text<19>::of_bytes(trimmed_field(number.bytes()).toByteArray() + '\0')
                                      : Text<19>::zeros();
}

QByteArray write_channel_page(int number, const Channel& channel) {
    PageWriter writer{one_byte(number)};
    channel_page(writer, channel);
    return writer.bytes;
}

bool read_channel_page(QByteArrayView bytes, RecordSet& set) {
    const int number = byte_at(bytes, 0);
    // Checked before set.channel() is asked for, so that it gets no number outside 1 to
    // max_channels.
    if (number < 1 || number > max_channels)
        return false;
    PageReader reader(bytes.sliced(1));
    channel_page(reader, set.channel(number));
    return true;
}

} // namespace varo
