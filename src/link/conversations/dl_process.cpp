// DlProcess: the conversations that write settings. Those that connect are in connect.cpp.
#include "link/conversations/dl_process.h"

#include "records/status_line.h"

namespace varo {
namespace {

constexpr int pressure_channel = 1;

} // namespace

// Replies that are not understood are reported only while connecting; at other times this handler
// ignores them.
DlProcess::DlProcess(Sequencer& sequencer, Commands& commands, const Exchange& exchange, Line& line,
                     ConnectedLogger& logger, Records records, const Clock& clock, StatusLine& status)
    : sequencer_(sequencer), commands_(commands), exchange_(exchange), line_(line), logger_(logger), records_(records),
      clock_(clock), status_(status) {
    connect(&exchange, &Exchange::not_understood, this, [this](const QString& code) {
        if (logger_.connection_status() == ConnectionStatus::connecting)
            status_.disp_line("Reply " + code + " from the Logger not understood - No Connection has been made");
    });
}

// Puts the reason on the status line itself, so callers just return false.
bool DlProcess::is_link_free() {
    if (sequencer_.is_running())
        status_.disp_line("The Logger is busy - Nothing has been sent - Please try again");
    return !sequencer_.is_running();
}

// The gate for conversations that need a held record set. Each refusal shows its own message, so a
// caller adds none. While a new logger is still being read the key is blank, and this refuses too.
bool DlProcess::may_begin() {
    if (!is_link_free())
        return false;
    if (logger_.has_been_changed)
        return refuse_changed_logger();
    if (!logger_.has_record())
        status_.disp_line("No Logger is connected - Nothing has been sent");
    return logger_.has_record();
}

// There is no test of the reply: a PL is enough to go on to the next step.
Step DlProcess::page_step(int page) {
    return {[this, page] { commands_.Put_logger_info(page); }, Reply::PL};
}

std::vector<Step> DlProcess::channel_steps() {
    const RecordSet set = logger_.record();
    const LogType* type = records_.lookups.find_logtype(set.logtype);
    std::vector<Step> steps;
    // Loggers have always been sent channel 2, also those with a single channel.
    for (int channel = 1; channel <= std::clamp<int>(type ? type->channels : set.numofch, 2, max_channels); ++channel)
        steps.push_back({[this, channel] { commands_.Put_ch_setup(channel); }, Reply::PC});
    return steps;
}

// True means that the writing has begun. The message and channels_refreshed() come only after the
// last step, page 3, has been answered.
bool DlProcess::refresh_channels() {
    if (!may_begin())
        return false;
    std::vector<Step> steps = channel_steps();
    steps.push_back(page_step(3));
    sequencer_.run({WaitText::refreshing_channels, std::move(steps), [this] {
                        status_.disp_line("Condition, Event and Profile Parameters Written to Logger");
                        emit channels_refreshed();
                    }});
    return true;
}

bool DlProcess::update_page_6_7() {
    if (!may_begin())
        return false;
    sequencer_.run({WaitText::updating_pages_6_7, {page_step(6), page_step(7)}});
    return true;
}

// The order is fixed: the present reading is given as point 1 with the value 0.0, the calibration
// is written, and the channel's setup is then read back from the logger.
bool DlProcess::zero_pressure() {
    if (!may_begin())
        return false;
    sequencer_.run({WaitText::zeroing_pressure,
                    {
                        {[this] { commands_.Cal_point(1, pressure_channel, 0.0); }, Reply::PT},
                        {[this] { commands_.Cal_write(pressure_channel); }, Reply::PW},
                        {[this] { commands_.Get_Ch_setup(pressure_channel); }, Reply::GC},
                    }});
    return true;
}

// Needs a free link but no held record set, so it does not go through may_begin(). The command
// goes out at the old rate, the CB reply makes this side switch, and the HELLO that follows tests
// the new rate.
bool DlProcess::change_baud(int code) {
    if (!is_link_free())
        return false;
    const auto take_rate = [this](int taken) {
        // The option is saved first; if that fails, the line keeps its rate.
        return records_.options.update([&](Options& options) { options.baud = taken; }) &&
               line_.change_local_baud(taken);
    };
    // The old code is copied now, before any step can replace it in the options.
    const auto go_back = [this, take_rate, old_code = records_.options.get().baud](Conversation::Failure) {
        // Going from code 2 to 4, a missing CB reply leaves the option at 2 and nothing needs
        // undoing. If HELLO then fails, the option is 4, and both option and line return to 2.
        if (records_.options.get().baud != old_code)
            take_rate(old_code);
        status_.disp_line("Change Baud Rate Failed, Local baud has not been changed");
    };
    sequencer_.run(
        {WaitText::changing_baud_rate,
         {
             {[this, code] { commands_.Change_Baud(baud_rate_of(code)); }, Reply::CB, [=] { return take_rate(code); }},
             hello_step({}),
         },
         [this] { status_.disp_line("Change Logger Baud Rate OK, Local baud has also been changed"); },
         go_back,
         Conversation::Silence::fails_quietly});
    return true;
}

// The record set is changed before the pages are queued, since page_step() passes on only a page
// number and no values. If update() fails, nothing is sent.
bool DlProcess::write_pages(const std::function<void(RecordSet&)>& change, const std::vector<int>& pages) {
    if (!may_begin() || !logger_.update(change))
        return false;
    Conversation writing;
    for (const int page : pages)
        writing.steps.push_back(page_step(page));
    sequencer_.run(std::move(writing));
    return true;
}

// The serial number and the trip go out with page 1; the setters that follow them use page 2.
bool DlProcess::write_new_serialnum(const QString& serialnum) {
    return write_pages([&](RecordSet& set) { set.serialnum = serialnum; }, {1});
}

bool DlProcess::write_new_trip(std::uint16_t trips) {
    return write_pages([&](RecordSet& set) { set.trips = trips; }, {1});
}

bool DlProcess::write_new_user(const QString& user) {
    return write_pages([&](RecordSet& set) { set.user = user; }, {2});
}

bool DlProcess::write_new_project(const QString& project) {
    return write_pages([&](RecordSet& set) { set.project = project; }, {2});
}

bool DlProcess::write_new_location(const QString& location) {
    return write_pages([&](RecordSet& set) { set.location = location; }, {2});
}

bool DlProcess::write_new_LCD_info(bool present, bool reset_allowed, int lcd_p_u, int lcd_f_u, int lcd_v_c) {
    const auto change = [&](RecordSet& set) {
        // Bit 0 is present and bit 1 is reset_allowed: both give 3, reset_allowed alone gives 2.
        set.lcd_ctrl = (present ? 1 : 0) | (reset_allowed ? 2 : 0);
        set.lcd_p_u = lcd_p_u;
        set.lcd_f_u = lcd_f_u;
        set.lcd_v_c = lcd_v_c;
    };
    return write_pages(change, {2});
}

// The value replaces the stored one whole; nothing of the old one is merged in.
bool DlProcess::write_new_SMS_Ctrl_info(std::uint8_t sms_ctrl) {
    return write_pages([&](RecordSet& set) { set.sms_ctrl = sms_ctrl; }, {2});
}

} // namespace varo
