// Fetching a stretch of the logger's memory packet by packet, so that no line fault can drop or repeat one.
#pragma once

#include "link/protocol/commands.h"

#include <QHash>

namespace varo {

class PacketReader : public QObject {
    Q_OBJECT

public:
    PacketReader(Exchange& exchange, Commands& commands, ConnectedLogger& logger, StatusLine& status);

    /// Sends the packet size, unless that has been done on this link.
    void use_packet_size(int size);

    /// Reads `count` packets and then calls `done`. The caller holds the link, and hears of silence from the sequencer.
    void read(std::uint32_t address, int count, std::function<void()> done);
    void stop() { done_ = nullptr; }
    /// Whether packets are awaited.
    bool is_reading() const { return done_ != nullptr; }

    /// `dldatastring`: the packets of the last reading, one behind the other.
    const QByteArray& image() const { return image_; }
    /// How often in a row the awaited packet has come damaged, and so been asked for again.
    int repeats() const { return damaged_; }

signals:
    /// A reply has come for the awaited packet, good or bad. A receiver may stop() the reading.
    void answered();
    /// Packet `index`, counted from 0, has been asked for, again when repeats() is above 0.
    void asked(int index);

private:
    enum class Ask { by_address, next, again };

    void ask(Ask how);
    void receive(Reply reply, const QByteArray& packet, bool intact);
    bool is_echo(const QByteArray& packet) const;
    /// Whether requests that have gone out may still be answered.
    bool may_be_answered_late();

    Exchange& exchange_;
    Commands& commands_;
    ConnectedLogger& logger_;
    StatusLine& status_;
    std::function<void()> done_;
    QByteArray image_;
    std::uint32_t address_ = 0;
    int index_ = 0;
    int count_ = 0;
    /// Damaged replies in a row to the packet that is awaited.
    int damaged_ = 0;
    bool size_confirmed_ = false;
    /// Packets are not taken until the logger has answered every request of an earlier reading.
    bool settling_ = false;
    /// Requests for packets that have gone out, resends included, less the packets that have come. Replies come in the
    /// order of the requests, so while this is 0 the packet that comes answers the latest request.
    int unanswered_ = 0;
    /// The address of each packet with records in it that has been read, by a hash of its bytes.
    QHash<std::size_t, std::uint32_t> addresses_;
};

} // namespace varo
