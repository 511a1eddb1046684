// The logger's command set. Each function puts one command on the link and returns; none waits for the reply.
// A window asks DlProcess::may_begin() before it sends one that changes the logger.
#pragma once

#include "link/connected_logger.h"
#include "link/protocol/exchange.h"

namespace varo {

/// The kind of the last START command, by which its OK is worded.
enum class StartMode { none, hibernate, stop, start, restart, samples_to_0 };

class Commands {
public:
    Commands(Exchange& exchange, ConnectedLogger& logger, Clock& clock, StatusLine& status, Prompter& prompter);

    void Hello();
    void Get_log_status();

    /// Pages count from 1 to 10, which is page A. What is put comes from the connected logger's record set.
    void Get_logger_info(int page);
    void Put_logger_info(int page);
    /// From a template, but without its SMS control byte and its white list.
    void Put_logger_reset_info(int page, RecordSet source);
    /// The page as zero bytes, as a reset logger holds it: for the white list and page A, which no template fills.
    void Put_logger_reset_blank(int page);

    void Get_Ch_setup(int channel);
    /// Also stores whether a condition watches the channel.
    void Put_ch_setup(int channel);

    void Hibernate_logger();
    void Stop_logger();
    void Start_logger();
    void ReStart_logger();
    void Set_Samples_to_Zero();
    void Set_Samples_to_Full();

    void Get_Realtime();
    void Get_Realtime_raw();

    /// Each is given the address of the packet that it should bring, and asks by that address after a time-out: the
    /// logger may or may not have moved on.
    void Get_first_data(std::uint32_t address);
    void Get_Next_data(std::uint32_t address);
    void get_Previous_Data(std::uint32_t address);
    void Packet_size(int size);

    void Change_Baud(int rate);
    /// Sends, as the next second begins, the time of that second.
    void Sync_Date_Time();
    /// Forgets a Sync_Date_Time() that has not gone out yet.
    void cancel_sync() { sync_timer_.stop(); }

    void Cal_point(int point, int channel, double actual_value);
    void Cal_write(int channel);
    void Send_Event(int event_code);

    StartMode start_mode() const { return start_mode_; }
    /// The start time of the last page 1 written, as the number that was sent.
    std::optional<std::uint32_t> starttimetest1() const { return starttimetest1_; }

private:
    void start_code(int code, StartMode mode);
    void put_page(int page, const RecordSet& source);
    void send_date_time();

    Exchange& exchange_;
    ConnectedLogger& logger_;
    Clock& clock_;
    StatusLine& status_;
    Prompter& prompter_;
    Timer sync_timer_;
    StartMode start_mode_ = StartMode::none;
    std::optional<std::uint32_t> starttimetest1_;
};

} // namespace varo
