// The conversations that identify a logger and change its settings. Trips starts it, and Download reads it.
#pragma once

#include "link/conversations/sequencer.h"
#include "records/channel_maps.h"
#include "records/datasets/datasets.h"

namespace varo {

/// Every function that returns bool says whether it went ahead. If not, the user has been told why.
class DlProcess : public QObject {
    Q_OBJECT

public:
    /// What the conversations keep their findings in.
    struct Records {
        OptionsTable& options;
        const Lookups& lookups;
        TriggerNames& trigger_names;
        RecordSets& record_sets;
        Datasets& datasets;
    };

    DlProcess(Sequencer& sequencer, Commands& commands, const Exchange& exchange, Line& line, ConnectedLogger& logger,
              Records records, const Clock& clock, StatusLine& status);

    /// Whether a conversation is under way or a reply is awaited. Timed work waits while it is.
    bool is_busy() const { return sequencer_.is_running() || exchange_.comm_busy(); }
    /// Whether no conversation is under way. If one is, the status line says that nothing has been sent.
    bool is_link_free();
    /// Whether a write or a download may begin: a logger is connected, it is still the same one, and no conversation
    /// is under way. If not, the status line says so. Ask before storing anything that is then to be sent.
    bool may_begin();

    /// Takes the link over and brings the logger into the tables. The caller has opened the link.
    void connect_logger();
    /// Ends whatever is under way and forgets the logger. Nothing is sent, and the link stays open.
    void disconnect_logger();
    /// Reads the logger's status again, then runs `then`. It gives way, without a word, to a conversation that is
    /// under way; a logger that does not answer, or is not the record set's, is told on the status line.
    bool refresh_num_sams(std::function<void()> then = {});
    /// For what wipes the logger's samples: when a write may begin, reads the status and then runs `then`, which asks
    /// of samples not downloaded. The record set holds the sample count of the last status read, and the logger has
    /// gone on logging since: `then` asks of what it holds now. A logger that is not the record set's, or whose status
    /// cannot be read, is not wiped: `not_done` hears why, and an answer that comes later does nothing. False when the
    /// read did not begin.
    bool with_fresh_count(std::function<void()> then, std::function<void(const QString& why)> not_done);

    /// Writes every channel page, then page 3.
    bool refresh_channels();
    bool update_page_6_7();
    bool zero_pressure();
    /// Changes the logger's rate, and the computer's with it. It needs no connection.
    bool change_baud(int code);

    /// Stores a change in the logger's record set and writes those pages, each when the last has been answered.
    bool write_pages(const std::function<void(RecordSet&)>& change, const std::vector<int>& pages);
    bool write_new_serialnum(const QString& serialnum);
    bool write_new_trip(std::uint16_t trips);
    bool write_new_user(const QString& user);
    bool write_new_project(const QString& project);
    bool write_new_location(const QString& location);
    bool write_new_LCD_info(bool present, bool reset_allowed, int lcd_p_u, int lcd_f_u, int lcd_v_c);
    bool write_new_SMS_Ctrl_info(std::uint8_t sms_ctrl);

    /// Steps for the conversations of others.
    Step hello_step(std::function<bool()> accept);
    Step page_step(int page);
    std::vector<Step> channel_steps();
    /// Notes, and says on the status line, that the logger on the link is not the record set's. Always false.
    bool refuse_changed_logger();
    /// Connects again after a reset, keeping a record set that is prepared.
    void reconnect();

    static constexpr const char* changed_text = "Logger has been changed without Disconnect/Reconnect";

signals:
    /// refresh_num_sams() has read the status.
    void status_refreshed();
    /// refresh_channels() has ended well.
    void channels_refreshed();

private:
    bool has_answered();
    void read_identified_logger();
    void read_new_logger();
    void read_new_channels();
    void complete_connection(const SyncKey& key, const QString& how);
    Step status_step();
    std::vector<Step> fresh_count_steps();
    void listen(std::vector<Step> steps, std::function<void()> done, bool clears_line = false);

    Sequencer& sequencer_;
    Commands& commands_;
    const Exchange& exchange_;
    Line& line_;
    ConnectedLogger& logger_;
    Records records_;
    const Clock& clock_;
    StatusLine& status_;
};

} // namespace varo
