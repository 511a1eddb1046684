// What each reply of the logger means: what is stored, and what the status line says.
#pragma once

#include "link/protocol/commands.h"

namespace varo {

/// The length of a reply's payload, which for some depends on the logger's channels or on the packet size.
int payload_size(Reply reply, const ConnectedLogger& logger);

class Replies : public QObject {
    Q_OBJECT

public:
    Replies(Exchange& exchange, const Commands& commands, ConnectedLogger& logger, StatusLine& status);

signals:
    /// After any reply but a packet of memory. Unless it is `good` it was damaged, a refusal, or could not be stored.
    void handled(Reply reply, bool good);
    /// An OK before any START command: the logger and the computer are out of step.
    void unexpected_ok();

private:
    void receive(Reply reply, const QByteArray& payload, bool intact);
    bool is_told(Reply reply) const;
    bool store(Reply reply, const QByteArray& payload);
    void rt_update(const QByteArray& payload);
    QString good_text(Reply reply) const;
    QString bad_crc_text(Reply reply) const;

    Exchange& exchange_;
    const Commands& commands_;
    ConnectedLogger& logger_;
    StatusLine& status_;
};

} // namespace varo
