/*
 * Cuts the collected bytes into frames, one for each call of next(). next_header() finds a header
 * and asks how long its payload is; next() then holds that reply open, over as many calls as it
 * takes, until the payload and its CRC are there.
 */
#include "link/protocol/framer.h"

#include "codec/crc.h"

#include <utility>

namespace varo {
namespace {

constexpr int header_size = 4;
constexpr int crc_size = 2;

} // namespace

std::optional<Frame> Framer::next() {
    if (!open_reply_)
        if (std::optional<Frame> whole = next_header())
            return whole;
    // For a payload of 13 bytes this waits until 15 are there, the last two being the CRC.
    if (!open_reply_ || buffer_.size() < wanted_ + crc_size)
        return std::nullopt;
    Frame frame{Frame::Kind::reply, *open_reply_, buffer_.first(wanted_), Check_CRC(buffer_.first(wanted_ + crc_size))};
    buffer_.remove(0, wanted_ + crc_size);
    open_reply_.reset();
    return frame;
}

std::optional<Frame> Framer::next_header() {
    while (buffer_.size() >= header_size) {
        const qsizetype start = buffer_.indexOf('$');
        if (start < 0)
            return Frame{.kind = Frame::Kind::noise, .bytes = std::exchange(buffer_, {})};
        buffer_.remove(0, start);
        if (buffer_.size() < header_size)
            break;
        const QByteArray header = buffer_.first(header_size);
        buffer_.remove(0, header_size);
        if (header.back() != '\r')
            continue;
        const std::optional<Reply> reply = reply_of(header.sliced(1, 2));
        if (!reply)
            return Frame{.kind = Frame::Kind::unknown_code, .bytes = header.sliced(1, 2)};
        wanted_ = payload_size_(*reply);
        // A code without a payload is complete with its header, but a packet of memory with no
        // size counts as damaged.
        if (wanted_ <= 0)
            return Frame{.reply = *reply, .intact = !is_packet(*reply)};
        open_reply_ = reply;
        break;
    }
    return std::nullopt;
}

Frame Framer::cut_short() {
    // With no reply open, the damaged frame goes out as DL.
    Frame frame{.reply = open_reply_.value_or(Reply::DL), .intact = false};
    clear();
    return frame;
}

void Framer::clear() {
    buffer_.clear();
    open_reply_.reset();
}

} // namespace varo
