/*
 * Acts on each reply that Exchange has framed, except packets of memory. receive() first stores
 * what an intact reply carries, in the record set, in the logger's hello or in its realtime
 * values, then picks one text for the status line, and last emits a signal. By the time a listener
 * hears of a reply, its values are therefore in place.
 */
#include "link/protocol/replies.h"

#include "link/protocol/pages.h"
#include "records/channel_maps.h"
#include "records/status_line.h"

namespace varo {
namespace {

constexpr int float_size = 4;

// Found by page number less one. The empty text of page 2 means that nothing is said when it has
// been read.
constexpr std::array<const char*, page_count> page_texts{
    "General Logger Info Read OK",   "",
    "Event/Alarm Info Read OK",      "Dialout/SMS1 Info Read OK",
    "Dialout/SMS2 Info Read OK",     "TCP/IP Info read OK",
    "User and Pass Info read OK",    "Polynominal Info read OK",
    "Expansion Page 9 Info read OK", "Expansion Page A Info read OK"};

/// In the order of StartMode.
constexpr std::array start_texts{"$OK received when not expected - Download Terminated",
                                 "Logger Hibernation OK",
                                 "Logger Stopped OK",
                                 "Logger Started OK",
                                 "Logger ReStarted OK",
                                 "Set Samples to 0 OK"};

void read_status(QByteArrayView payload, RecordSet& set) {
    set.logstatus = byte_at(payload, 0);
    // One byte of status, then three fields of four bytes, at 1, 5 and 9: together the 13 bytes
    // that payload_size() gives for LS.
    set.totsamples = str4toint(payload, 1);
    set.mem_point = str4toint(payload, 5);
    set.logtime = str4toDT(payload, 9);
}

} // namespace

int payload_size(Reply reply, const ConnectedLogger& logger) {
    switch (reply) {
    case Reply::AK:
        return 10;
    case Reply::LS:
        return 13;
    case Reply::RT:
        // The sample count, one float for each probed channel and the event map: with three probed
        // channels 4 + 12 + 2 = 18 bytes.
        return 4 + float_size * static_cast<int>(probed_channels(logger.record()).size()) + 2;
    case Reply::GC:
        return channel_page_size;
    default:
        // Packets have the size now set for the logger, pages that of their layout; a code that is
        // neither has no payload.
        return is_packet(reply) ? logger.logger_packet_size : page_of(reply) ? page_size(page_of(reply)) : 0;
    }
}

Replies::Replies(Exchange& exchange, const Commands& commands, ConnectedLogger& logger, StatusLine& status)
    : exchange_(exchange), commands_(commands), logger_(logger), status_(status) {
    connect(&exchange, &Exchange::reply_framed, this, &Replies::receive);
}

void Replies::receive(Reply reply, const QByteArray& payload, bool intact) {
    if (is_packet(reply))
        return;
    // A damaged payload or a refusal never gets as far as store(). An intact reply that could not
    // be stored gets no text below; for a wrong channel number store() has already said why.
    const bool good = intact && !is_refusal(reply) && store(reply, payload);
    if (is_refusal(reply))
        // Were nothing said, the line would go on showing the last step's success.
        status_.disp_line("Logger refused " + exchange_.last_command() + " with reply " +
                          QString::fromLatin1(code_of(reply)));
    else if (!intact)
        status_.disp_line(bad_crc_text(reply));
    else if (const QString text = good_text(reply); good && !text.isEmpty() && is_told(reply))
        status_.disp_line(text);

    // An OK with no start mode set goes out as unexpected_ok() in place of handled(), so listeners
    // of handled() do not hear of it.
    if (reply == Reply::OK && commands_.start_mode() == StartMode::none)
        emit unexpected_ok();
    else
        emit handled(reply, good);
}

bool Replies::is_told(Reply reply) const {
    // Only a download asks for the packet size. Confirmed after the download has ended, it would cover what was said
    // of how the download ended.
    return reply != Reply::PS || exchange_.was_awaited();
}

bool Replies::store(Reply reply, const QByteArray& payload) {
    // What no record set is there to take, or what comes from a logger that is not the record set's, is only reported.
    const auto update = [&](const std::function<void(RecordSet&)>& change) {
        // False only when there is a record set for this logger and the change could not be made.
        // If the logger has been changed, the change is not even tried.
        return logger_.has_been_changed || logger_.update(change) || !logger_.has_record();
    };
    switch (reply) {
    case Reply::AK:
        // The type is byte 0, the next seven bytes are text, and the number at 8 fills the last
        // two of the ten.
        logger_.hello = {byte_at(payload, 0), Text<7>::of_bytes(payload.sliced(1)), str2toint(payload, 8)};
        return true;
    case Reply::LS:
        return update([&](RecordSet& set) { read_status(payload, set); });
    case Reply::RT:
        rt_update(payload);
        return true;
    case Reply::GC:
        // Tried on a scratch record set first, because update() may not run the change at all and
        // the change drops the result of read_channel_page().
        if (RecordSet trial; !read_channel_page(payload, trial)) {
            status_.disp_line(
                QString("$GC (get channel) names channel %1, which no logger has").arg(byte_at(payload, 0)));
            return false;
        }
        return update([&](RecordSet& set) { read_channel_page(payload, set); });
    default:
        return !page_of(reply) || update([&](RecordSet& set) { read_page(page_of(reply), payload, set); });
    }
}

void Replies::rt_update(const QByteArray& payload) {
    const RecordSet set = logger_.record();
    Realtime& values = logger_.realtime;
    values.rt_sams = str4toint(payload);
    // Channels without a probe send no value, so they are set to zero rather than left with an
    // earlier reading.
    values.rt_ch = {};
    int at = 4;
    // Values come without channel numbers and only their order tells them apart. With channels 1
    // and 3 probed, channel 1 is read at 4, channel 3 at 8 and the event map at 12.
    for (const int channel : probed_channels(set)) {
        values.rt_ch[channel - 1] = getfloat(str4toint(payload, at));
        if (channel == set.vrefch)
            values.batt_volt = values.rt_ch[channel - 1];
        at += float_size;
    }
    values.rt_event_map = str2toint(payload, at);
}

QString Replies::good_text(Reply reply) const {
    switch (reply) {
    case Reply::OK:
        // The start mode is the index, so a new StartMode needs its text at the same place in
        // start_texts.
        return start_texts.at(static_cast<std::size_t>(commands_.start_mode()));
    case Reply::RT:
        return "Good Realtime Read";
    case Reply::PS:
        return "Packet Size Change OK";
    case Reply::DT:
        return "Date Time Sync was OK";
    case Reply::PT:
        return "Calibration Point Received OK";
    case Reply::PW:
        return "Calibration Written Away OK";
    case Reply::PL:
        return "Put Logger Information was OK";
    case Reply::ET:
        return "Event Executed OK";
    default:
        return page_of(reply) ? page_texts.at(page_of(reply) - 1) : "";
    }
}

QString Replies::bad_crc_text(Reply reply) const {
    switch (reply) {
    case Reply::RT:
        // The number shown leaves out the two bytes of the CRC.
        return QString("Bad CRC from Realtime Read\nExpected Bytes = %1").arg(payload_size(reply, logger_));
    case Reply::LS:
        return "Bad CRC from $LS (log status)";
    case Reply::GC:
        return "Bad CRC from $GC (get channel)";
    default:
        return "Bad CRC from $" + QString::fromLatin1(code_of(reply));
    }
}

} // namespace varo
