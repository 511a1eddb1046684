// What is known about the logger at the other end of the link: above all, which record set is its own.
#pragma once

#include "records/record_sets.h"

namespace varo {

enum class ConnectionStatus { not_connected = 0, connecting = 1, connected = 2 };

/// The last real-time reply.
struct Realtime {
    std::uint32_t rt_sams = 0;
    /// Channel 1 is rt_ch[0]; 0 for a channel without a probe.
    std::array<double, max_channels> rt_ch{};
    /// Bit n is event n + 1.
    std::uint16_t rt_event_map = 0;
    double batt_volt = 0;
};

class ConnectedLogger : public QObject {
    Q_OBJECT

public:
    explicit ConnectedLogger(RecordSets& record_sets) : record_sets_(record_sets) {}

    ConnectionStatus connection_status() const { return status_; }
    void set_connection_status(ConnectionStatus status);

    /// Blank while no logger is connected. It stays whatever other record set is chosen or merged meanwhile.
    const SyncKey& key() const { return key_; }
    bool has_record() const;
    /// A blank record set when there is none.
    RecordSet record() const;
    /// False when there is no record set, or after a message when it could not be written.
    bool update(const std::function<void(RecordSet&)>& change);

    /// Takes a record set as the logger's; a blank key lets go.
    void hold(const SyncKey& key);
    /// Gathers a new logger's pages outside the tables, so that a connection that breaks off leaves no half record set.
    void begin_draft();

    /// Whether the record set was made ready for the next start, and so may be a trip ahead of the logger.
    bool is_prepared() const;

    /// The last HELLO reply. Whoever tests for an answer sets its type to 0 first.
    LoggerIdentity hello;
    /// A HELLO reply has shown another logger or trip. Nothing is downloaded or written until the next Connect.
    bool has_been_changed = false;
    Realtime realtime;
    /// The packet size sent on this link; 0 for none yet.
    int local_packet_size = 0;
    /// The packet size last sent. It stays when local_packet_size is cleared, since the logger keeps it: packets asked
    /// for before come at that size.
    int logger_packet_size = 0;
    /// The next start takes this record set as it is, and makes no new trip.
    bool logger_ready_to_start = false;
    /// The logger and trip that Ready_To_Start() prepared.
    std::optional<LoggerIdentity> rdytostrt;

signals:
    /// Also when the status is set to what it was: the main window lays itself out each time.
    void connection_status_set();
    /// The record set has other values, or is another one.
    void record_changed();

private:
    RecordSets& record_sets_;
    ConnectionStatus status_ = ConnectionStatus::not_connected;
    SyncKey key_;
    std::optional<RecordSet> draft_;
};

} // namespace varo
