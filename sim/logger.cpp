/*
 * Plays the logger's end of the serial protocol. Bytes from the computer pass through one
 * simulated line to receive, which gathers them until take_command can cut out a whole command;
 * answer then draws a fault, runs the action that syntax_of found and sends the reply down the
 * other line. A command is a dollar sign, five characters and a CR, then a payload and CRC where
 * its syntax has them. Packet commands share an address and a size, and calibration commands share
 * the points measured so far, so their order matters.
 */
#include "sim/logger.h"

#include "sim/packing.h"

namespace varo::sim {

namespace {

constexpr int header_length = 7;
constexpr int crc_length = 2;
/// After so long a gap, the beginning of a command is given up.
constexpr Milliseconds longest_gap = 500ms;

const QByteArray unknown_command = "$E1\r";
const QByteArray damaged_command = "$E2\r";
const QByteArray bad_argument = "$E3\r";
const QByteArray out_of_order = "$E4\r";

QByteArray reply(const QByteArray& code) {
    return '$' + code + '\r';
}

QByteArray reply(const QByteArray& code, const QByteArray& payload) {
    return reply(code) + with_crc(payload);
}

/// Of "GINF1" to "PINFA"; 0 when the last letter names no page.
int page_number(const QByteArray& name) {
    // A letter that is not found gives -1, hence 0; A stands at index 9 and gives 10.
    return static_cast<int>(QByteArray("123456789A").indexOf(name.back())) + 1;
}

int argument(const Command& command, int offset = 0) {
    return static_cast<int>(number_at(command.payload, offset, 1));
}

bool is_channel(int number) {
    return number >= 1 && number <= Configuration::most_channels;
}

} // namespace

struct Logger::Syntax {
    QByteArray (Logger::*action)(const Command&) = nullptr;
    int payload_length = 0;
    bool has_crc = false;
};

Logger::Syntax Logger::syntax_of(const QByteArray& name) {
    static const std::map<QByteArray, Syntax> known{
        {"HELLO", {&Logger::hello}},
        {"GSTAT", {&Logger::get_status}},
        {"GCHSU", {&Logger::get_channel, 1}},
        {"PCHSU", {&Logger::put_channel, Configuration::channel_page_size, true}},
        {"START", {&Logger::start, 1, true}},
        {"GREAL", {&Logger::real_time, 1}},
        {"GDATA", {&Logger::first_packet, 4, true}},
        {"NEXTP", {&Logger::later_packet}},
        {"PREVP", {&Logger::later_packet}},
        {"PAKSZ", {&Logger::set_packet_size, 2, true}},
        {"CBAUD", {&Logger::change_baud, 1}},
        {"DATET", {&Logger::synchronise, 4, true}},
        {"CALPT", {&Logger::calibration_point, 6, true}},
        {"CALWR", {&Logger::write_calibration, 1, true}},
        {"EVENT", {&Logger::execute_event, 1, true}},
    };
    // Page commands are matched by prefix, since their last letter carries the page. PINF1 has 56
    // payload bytes, so with header and CRC it is 65 bytes long.
    const int page = page_number(name);
    if (page != 0 && name.startsWith("GINF"))
        return {&Logger::get_page};
    if (page != 0 && name.startsWith("PINF"))
        return {&Logger::put_page, Configuration::page_sizes[page - 1], true};
    return known.contains(name) ? known.at(name) : Syntax{};
}

Logger::Logger(Clock& clock, const Identity& identity)
    : Recorder(clock, identity), line_clock_(clock), from_computer_(clock, std::bind_front(&Logger::receive, this)),
      to_computer_(clock, [this](const QByteArray& bytes, int baud, Microseconds) { emit said(bytes, baud); }) {}

void Logger::hear(const QByteArray& bytes, int baud) {
    from_computer_.send(bytes, baud, line_clock_.steady_time());
}

void Logger::set_paced(bool paced) {
    from_computer_.set_paced(paced);
    to_computer_.set_paced(paced);
}

std::vector<QByteArray> Logger::command_names() const {
    std::vector<QByteArray> names;
    names.reserve(commands.size());
    for (const Command& command : commands)
        names.push_back(command.name);
    return names;
}

void Logger::receive(const QByteArray& bytes, int baud, Microseconds arrival) {
    // Bytes at another rate are dropped before last_heard_ is touched, so they do not keep a
    // half-received command alive.
    if (baud != baud_)
        return;
    // The gap is measured between arrivals: bytes coming 600 ms after the previous ones drop what
    // was gathered, at exactly 500 ms they join it.
    if (arrival - std::exchange(last_heard_, arrival) > longest_gap)
        heard_.clear();
    heard_ += bytes;
    while (take_command()) {
    }
}

/// False when more bytes are needed.
bool Logger::take_command() {
    const qsizetype dollar = heard_.indexOf('$');
    heard_.remove(0, dollar < 0 ? heard_.size() : dollar);
    if (heard_.size() < header_length)
        return false;
    if (heard_.at(header_length - 1) != '\r') {
        // Only the dollar sign goes, since a real command may begin within the bytes after it: in
        // $HE$HELLO and a CR, the second dollar sign is found on the next round.
        heard_.remove(0, 1);
        return true;
    }

    const QByteArray name = heard_.mid(1, header_length - 2);
    const Syntax syntax = syntax_of(name);
    const int body_length = syntax.payload_length + (syntax.has_crc ? crc_length : 0);
    // Nothing of this command has been removed yet, so the next arrival resumes with it. START
    // needs 7 + 1 + 2 = 10 bytes.
    if (heard_.size() < header_length + body_length)
        return false;
    const QByteArray body = heard_.mid(header_length, body_length);
    heard_.remove(0, header_length + body_length);

    // The payload's CRC is worked out afresh below and compared with what came; a command without
    // one counts as intact.
    const Command command{name, body.left(syntax.payload_length)};
    commands.push_back(command);
    answer(command, syntax, !syntax.has_crc || with_crc(command.payload) == body);
    return true;
}

void Logger::answer(const Command& command, const Syntax& syntax, bool intact) {
    // Drawn even for damaged and unknown commands, so these count towards a plan's index.
    const std::optional<Fault> fault = faults.draw(command.name);
    if (fault == Fault::lost_command || fault == Fault::silence)
        return;

    // A change of rate is still confirmed at the old one.
    const int baud = baud_;
    // Serves a failed CRC and error_reply alike; for unknown_reply, spoil replaces it. With
    // lost_reply the action below still runs.
    QByteArray bytes = damaged_command;
    if (intact && fault != Fault::error_reply && fault != Fault::unknown_reply)
        bytes = syntax.action ? (this->*syntax.action)(command) : unknown_command;
    if (fault)
        bytes = faults.spoil(bytes, *fault);
    to_computer_.send(bytes, baud, last_heard_ + (fault == Fault::late_reply ? faults.lateness : 0ms));
}

QByteArray Logger::hello(const Command&) {
    const QByteArray& page = configuration().page(1);
    return reply("AK", page.left(8) + packed(configuration().identity().trip, 2));
}

QByteArray Logger::get_status(const Command&) {
    const QByteArray state = packed(static_cast<int>(status()), 1);
    const Memory& held = memory();
    reported_count_ = held.count();
    return reply("LS", state + packed(held.count(), 4) + packed(held.pointer(), 4) + packed(time().seconds, 4));
}

QByteArray Logger::get_page(const Command& command) {
    // The page number cannot be 0 here, as syntax_of chooses this action only for a valid page.
    return reply('G' + command.name.right(1), configuration().page(page_number(command.name)));
}

QByteArray Logger::put_page(const Command& command) {
    configuration().set_page(page_number(command.name), command.payload);
    return reply("PL");
}

QByteArray Logger::get_channel(const Command& command) {
    const int channel = argument(command);
    return is_channel(channel) ? reply("GC", configuration().channel_page(channel)) : bad_argument;
}

QByteArray Logger::put_channel(const Command& command) {
    if (!is_channel(argument(command)))
        return bad_argument;
    configuration().set_channel_page(argument(command), command.payload);
    return reply("PC");
}

QByteArray Logger::start(const Command& command) {
    constexpr std::array statuses{Status::hibernating, Status::stopped, Status::awaiting_start,
                                  Status::awaiting_restart};
    constexpr int samples_to_zero = 4;
    constexpr int samples_to_full = 5;
    const int code = argument(command);
    // Codes 0 to 3 index the statuses, while 4 and 5 act on the memory; a fifth status would take
    // code 4 away from zeroing.
    if (code < std::ssize(statuses))
        set_status(statuses[code]);
    else if (code == samples_to_zero)
        memory().zero();
    else if (code == samples_to_full)
        memory().set_full(periodic_record_length());
    else
        return bad_argument;
    return reply("OK");
}

QByteArray Logger::real_time(const Command& command) {
    if (command.payload != "1" && command.payload != "2")
        return bad_argument;
    QByteArray payload = packed(memory().count(), 4);
    for (const double value : present_values(command.payload == "2"))
        payload += packed_float(value);
    const QByteArray no_active_event = packed(0, 2);
    return reply("RT", payload + no_active_event);
}

QByteArray Logger::first_packet(const Command& command) {
    // NEXTP and PREVP work from this address and answer E4 until it is set.
    packet_address_ = number_at(command.payload, 0, 4);
    return reply("DA", memory().read(*packet_address_, packet_size_));
}

QByteArray Logger::later_packet(const Command& command) {
    if (!packet_address_)
        return out_of_order;
    // PREVP leaves the address alone and so sends the current packet again. With packets of 100
    // bytes and the pointer at 250, GDATA at 0 answers DA, NEXTP at 100 answers DN and at 200 DZ,
    // as 300 reaches past the pointer.
    if (command.name == "NEXTP")
        *packet_address_ += packet_size_;
    const bool last = *packet_address_ + packet_size_ >= memory().pointer();
    return reply(last ? "DZ" : "DN", memory().read(*packet_address_, packet_size_));
}

QByteArray Logger::set_packet_size(const Command& command) {
    const int size = static_cast<int>(number_at(command.payload, 0, 2));
    // A size of 0 would keep NEXTP at the same address for ever.
    if (size == 0)
        return bad_argument;
    packet_size_ = size;
    return reply("PS");
}

QByteArray Logger::change_baud(const Command& command) {
    constexpr std::array rates{1200, 2400, 9600, 19200, 38400, 57600, 115200};
    const int code = argument(command);
    if (code < 1 || code > std::ssize(rates))
        return bad_argument;
    // Codes count from 1: code 4 gives 19200, which receive expects from the next bytes on.
    baud_ = rates[code - 1];
    return reply("CB");
}

QByteArray Logger::synchronise(const Command& command) {
    set_time({number_at(command.payload, 0, 4)});
    configuration().set_last_sync(time());
    return reply("DT");
}

QByteArray Logger::calibration_point(const Command& command) {
    const int point = argument(command, 0);
    const int channel = argument(command, 1);
    if (point < 1 || point > 2 || !is_channel(channel))
        return bad_argument;
    // The raw input is taken at this moment, so the input must already be at the stated value.
    // Repeating a point replaces it.
    calibration_points_[channel][point - 1] = {raw_now(channel), float_at(command.payload, 2)};
    return reply("PT");
}

/// One point moves the offset; two at different inputs set the gain as well.
QByteArray Logger::write_calibration(const Command& command) {
    const int number = argument(command);
    if (!is_channel(number))
        return bad_argument;
    // Taking the points out means that a second CALWR without new points changes nothing.
    const auto [first, second] = std::exchange(calibration_points_[number], {});
    if (const auto point = first ? first : second) {
        Channel channel = configuration().channel(number);
        // Equal inputs would divide by zero, so then the old gain stays. Raw 2 for 10 and raw 6
        // for 18 give gain 8 / 4 = 2 and offset 10 - 2 * 2 = 6.
        if (first && second && first->raw != second->raw)
            channel.gain = (second->actual - first->actual) / (second->raw - first->raw);
        channel.offset = point->actual - point->raw * channel.gain;
        configuration().set_channel(number, channel);
    }
    return reply("PW");
}

QByteArray Logger::execute_event(const Command&) {
    return reply("ET");
}

} // namespace varo::sim
