#include "link/download/packet_reader.h"

#include "codec/sample_record.h"
#include "records/status_line.h"

namespace varo {
namespace {

constexpr Milliseconds lost_after = 1min;

} // namespace

PacketReader::PacketReader(Exchange& exchange, Commands& commands, ConnectedLogger& logger, StatusLine& status)
    : exchange_(exchange), commands_(commands), logger_(logger), status_(status) {
    connect(&exchange, &Exchange::reply_framed, this, &PacketReader::receive);
    connect(&exchange, &Exchange::sent, this, [this](Reply awaited) { unanswered_ += is_packet(awaited); });
}

void PacketReader::use_packet_size(int size) {
    if (logger_.local_packet_size != 0)
        return;
    if (std::exchange(logger_.local_packet_size, size) != size)
        addresses_.clear();
    size_confirmed_ = false;
    // A reading that must first let late answers pass sends the size itself.
    if (!may_be_answered_late())
        commands_.Packet_size(size);
}

bool PacketReader::may_be_answered_late() {
    // A reply that has not come after so long a silence is lost, not late.
    if (exchange_.quiet_time() > lost_after)
        unanswered_ = 0;
    return unanswered_ > 0;
}

void PacketReader::read(std::uint32_t address, int count, std::function<void()> done) {
    done_ = std::move(done);
    address_ = address;
    index_ = 0;
    count_ = count;
    damaged_ = 0;
    // Answers to requests of a reading that was given up may still be on their way, and a packet does not say which
    // request it answers. The logger answers in the order that it is asked, so the packet size is asked for first:
    // whatever packet comes before its answer answers an older request.
    settling_ = may_be_answered_late();
    if (!settling_)
        return ask(Ask::by_address);
    exchange_.reserve(Reply::PS);
    commands_.Packet_size(logger_.local_packet_size);
    emit asked(index_);
}

void PacketReader::ask(Ask how) {
    exchange_.reserve(how == Ask::by_address ? Reply::DA : Reply::DN);
    if (how == Ask::by_address)
        commands_.Get_first_data(address_);
    else if (how == Ask::next)
        commands_.Get_Next_data(address_);
    else
        commands_.get_Previous_Data(address_);
    emit asked(index_);
}

bool PacketReader::is_echo(const QByteArray& packet) const {
    // A packet does not say where it is from. But records are numbered, so the same records at another address can
    // only be the late answer to an earlier request. While no such answer can be on its way, a memory that repeats
    // itself is taken as it is.
    return unanswered_ > 0 && addresses_.value(qHash(packet), address_) != address_;
}

void PacketReader::receive(Reply reply, const QByteArray& packet, bool intact) {
    size_confirmed_ |= reply == Reply::PS;
    if (is_packet(reply))
        unanswered_ = std::max(unanswered_ - 1, 0);
    if (settling_) {
        if (!done_ || reply != Reply::PS)
            return;
        // What is still missing of the older answers is lost.
        settling_ = false;
        unanswered_ = 0;
        return ask(Ask::by_address);
    }
    // While the exchange still waits, this packet is not the one that it waits for.
    if (!done_ || !is_packet(reply) || exchange_.comm_busy())
        return;
    if (intact && is_echo(packet))
        return exchange_.keep_waiting();
    emit answered();
    if (!done_)
        return;

    if (!intact) {
        // A noisy line spoils many packets and then lets one through, so a damaged packet is asked for again until
        // it comes intact or the user stops the download. The progress line counts the repeats.
        ++damaged_;
        status_.disp_line(index_ == 0 ? "Bad CRC from first data packet" : "Bad CRC from Data Download");
        // A logger that never heard the packet size sends packets of another length.
        if (!size_confirmed_)
            commands_.Packet_size(logger_.local_packet_size);
        return ask(reply == Reply::DA ? Ask::by_address : Ask::again);
    }

    size_confirmed_ = true;
    damaged_ = 0;
    if (packet.contains(SampleRecord::marker))
        addresses_[qHash(packet)] = address_;
    if (index_ == 0)
        image_.clear();
    image_ += packet;
    address_ += packet.size();
    if (++index_ < count_)
        ask(Ask::next);
    else
        std::exchange(done_, nullptr)();
}

} // namespace varo
