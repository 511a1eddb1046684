/*
 * Turns each logger command into bytes and the reply it awaits, and hands both to
 * Exchange::output(), which does the sending, the time-outs and the resends. What is written to
 * the logger is mostly taken from the connected logger's record set, and some commands store a
 * change there as well. The kind of START and the start time sent are kept here for whoever
 * handles the reply.
 */
#include "link/protocol/commands.h"

#include "codec/bytes.h"
#include "codec/crc.h"
#include "link/protocol/pages.h"
#include "records/events.h"
#include "records/status_line.h"

namespace varo {
namespace {

/// A command with no payload, or with one of the single bytes that carry no CRC.
Request plain(const QByteArray& name, Reply awaited, const QByteArray& argument = {}) {
    // Channel 3 with GCHSU, for example, gives "$GCHSU", a carriage return and the byte 3.
    return {'$' + name + '\r' + argument, awaited};
}

Request checked(const QByteArray& name, Reply awaited, const QByteArray& payload) {
    return plain(name, awaited, Add_CRC(payload));
}

// Pages take one hexadecimal digit, so page 10 gives "A" and the command GINFA.
QByteArray page_digit(int page) {
    return QByteArray::number(page, 16).toUpper();
}

Request packet_at(std::uint32_t address) {
    return checked("GDATA", Reply::DA, IntToStr4(address));
}

} // namespace

Commands::Commands(Exchange& exchange, ConnectedLogger& logger, Clock& clock, StatusLine& status, Prompter& prompter)
    : exchange_(exchange), logger_(logger), clock_(clock), status_(status), prompter_(prompter),
      sync_timer_(clock, [this] { send_date_time(); }) {}

void Commands::Hello() {
    exchange_.output(plain("HELLO", Reply::AK));
}

void Commands::Get_log_status() {
    exchange_.output(plain("GSTAT", Reply::LS));
}

void Commands::Get_logger_info(int page) {
    exchange_.output(plain("GINF" + page_digit(page), page_reply(page)));
}

void Commands::Put_logger_info(int page) {
    RecordSet set = logger_.record();
    // Taken through the same four bytes as are sent, so that it can be compared with what the
    // logger holds.
    if (page == 1)
        starttimetest1_ = str4toint(DTtostr4(set.start));
    // The copy in `set` was made before the update, so both are tidied; otherwise the page sent
    // would differ from the record stored.
    if (page == white_list_page) {
        tidy_white_list(set);
        logger_.update(tidy_white_list);
    }
    put_page(page, set);
}

// `source` is taken by value, so clearing these fields leaves the caller's template as it was.
void Commands::Put_logger_reset_info(int page, RecordSet source) {
    source.sms_ctrl = 0;
    source.white = {};
    put_page(page, source);
}

void Commands::Put_logger_reset_blank(int page) {
    exchange_.output(checked("PINF" + page_digit(page), Reply::PL, QByteArray(page_size(page), '\0')));
}

void Commands::put_page(int page, const RecordSet& source) {
    exchange_.output(checked("PINF" + page_digit(page), Reply::PL, write_page(page, source)));
}

void Commands::Get_Ch_setup(int channel) {
    exchange_.output(plain("GCHSU", Reply::GC, one_byte(channel)));
}

void Commands::Put_ch_setup(int channel) {
    const RecordSet set = logger_.record();
    Channel sent = set.channel(channel);
    // The bit is worked out afresh from the events: it is cleared first, so a channel that no
    // condition watches any longer loses it. The other mode bits stay.
    sent.mode = (sent.mode & ~mode_bit::in_condition) | (is_ch_in_events(set, channel) ? mode_bit::in_condition : 0);
    if (sent != set.channel(channel))
        logger_.update([&](RecordSet& stored) { stored.channel(channel) = sent; });
    exchange_.output(checked("PCHSU", Reply::PC, write_channel_page(channel, sent)));
}

void Commands::start_code(int code, StartMode mode) {
    // Set before sending, because the reply can come while output() is still showing a box. All
    // the START codes await the same OK, so this alone tells them apart.
    start_mode_ = mode;
    exchange_.output(checked("START", Reply::OK, one_byte(code)));
}

void Commands::Hibernate_logger() {
    start_code(0, StartMode::hibernate);
}

void Commands::Stop_logger() {
    start_code(1, StartMode::stop);
}

void Commands::Start_logger() {
    start_code(2, StartMode::start);
    prompter_.ring_bell();
}

void Commands::ReStart_logger() {
    start_code(3, StartMode::restart);
}

void Commands::Set_Samples_to_Zero() {
    start_code(4, StartMode::samples_to_0);
}

void Commands::Set_Samples_to_Full() {
    start_code(5, StartMode::samples_to_0);
}

void Commands::Get_Realtime() {
    status_.disp_line("Reading...");
    // The argument is the character "1", not a byte of value 1 as one_byte() would give.
    exchange_.output(plain("GREAL", Reply::RT, "1"));
}

void Commands::Get_Realtime_raw() {
    exchange_.output(plain("GREAL", Reply::RT, "2"));
}

void Commands::Get_first_data(std::uint32_t address) {
    exchange_.output(packet_at(address));
}

void Commands::Get_Next_data(std::uint32_t address) {
    // A resend replaces the whole request, so after a time-out the awaited reply is DA and no
    // longer DN.
    exchange_.output(plain("NEXTP", Reply::DN), packet_at(address));
}

void Commands::get_Previous_Data(std::uint32_t address) {
    exchange_.output(plain("PREVP", Reply::DN), packet_at(address));
}

void Commands::Packet_size(int size) {
    logger_.logger_packet_size = size;
    exchange_.output(checked("PAKSZ", Reply::PS, IntToStr2(size)));
}

void Commands::Change_Baud(int rate) {
    // A code of 0 means that the rate has none; nothing is then sent.
    if (const int code = baud_code_of(rate))
        exchange_.output(plain("CBAUD", Reply::CB, one_byte(code)));
    else
        prompter_.tell({"Baud Rate Change not understood by PC", "Error", Icon::information});
}

void Commands::Sync_Date_Time() {
    // At 12.3 s this waits 0.7 s. Exactly on a second it waits a whole one.
    sync_timer_.start_once(1s - clock_.wall_time() % 1s);
}

void Commands::send_date_time() {
    // A timer can be a hair early, so take the nearest second.
    const LoggerTime time{std::chrono::round<std::chrono::seconds>(clock_.wall_time()).count()};
    exchange_.output(checked("DATET", Reply::DT, DTtostr4(time)));
    // Stored on sending, without waiting for the DT reply.
    logger_.update([&](RecordSet& set) { set.lastsync = time; });
}

// The value follows the point and channel bytes as the four bytes of the integer from makefloat(),
// and the CRC covers all of them.
void Commands::Cal_point(int point, int channel, double actual_value) {
    exchange_.output(
        checked("CALPT", Reply::PT, one_byte(point) + one_byte(channel) + IntToStr4(makefloat(actual_value))));
}

void Commands::Cal_write(int channel) {
    exchange_.output(checked("CALWR", Reply::PW, one_byte(channel)));
}

void Commands::Send_Event(int event_code) {
    exchange_.output(checked("EVENT", Reply::ET, one_byte(event_code)));
}

} // namespace varo
