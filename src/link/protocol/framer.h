// Cutting replies out of the bytes that arrive. A reply is "$", two letters and CR, then perhaps a payload and its CRC.
#pragma once

#include "link/protocol/reply.h"

#include <QByteArray>

#include <functional>

namespace varo {

struct Frame {
    enum class Kind {
        reply,
        /// A header whose code we do not know; `bytes` is the code.
        unknown_code,
        /// Bytes among which no header begins.
        noise,
    };

    Kind kind = Kind::reply;
    Reply reply = Reply::OK;
    /// A reply's payload, without its CRC.
    QByteArray bytes;
    /// Whether the payload came whole and passed its CRC.
    bool intact = true;
};

class Framer {
public:
    /// A reply does not say how long it is: the computer has to know. 0 for a reply without a payload.
    using PayloadSize = std::function<int(Reply)>;

    explicit Framer(PayloadSize payload_size) : payload_size_(std::move(payload_size)) {}

    void add(const QByteArray& bytes) { buffer_ += bytes; }
    /// Nothing until enough bytes have come.
    std::optional<Frame> next();

    /// Whether a header has come and its payload is still on the way.
    bool is_in_payload() const { return open_reply_.has_value(); }
    int bytes_wanted() const { return wanted_; }
    int bytes_waiting() const { return static_cast<int>(buffer_.size()); }

    /// Gives up on the payload that is on the way, as a damaged reply.
    Frame cut_short();
    void clear();

private:
    std::optional<Frame> next_header();

    PayloadSize payload_size_;
    QByteArray buffer_;
    std::optional<Reply> open_reply_;
    int wanted_ = 0;
};

} // namespace varo
