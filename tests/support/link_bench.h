// A workbench with the real link in it, and a simulated logger at the far end of its serial port and its USB cable.
#pragma once

#include "link/link.h"
#include "sim/fake_transport.h"
#include "sim/fake_usb_driver.h"
#include "sim/logger.h"
#include "support/workbench.h"

namespace varo {

struct LinkBench : Workbench {
    /// The logger's memory is empty and it has stopped logging, so that it holds only what a test puts there.
    explicit LinkBench(const sim::Identity& identity = {}, LinkType type = LinkType::rs232,
                       int baud_code = default_baud_code);

    /// Moves the clock until the link is idle.
    void run_until_idle();
    /// Connects, and forgets the commands that it took.
    void connect_logger();
    /// Runs an update download to its end. Whether it reported success.
    bool download();
    /// Moves the clock until the download under way has ended. One that waits on for a packet after the logger has
    /// left every resend unanswered is stopped, as its user would stop it.
    void finish_download();
    /// Whether the conversation under way waits on after the last command has had no answer, or none that is one.
    bool has_given_up() const { return given_up_ && link.sequencer.is_running(); }

    /// What the connected logger's table file holds, in the simulated logger's own terms.
    std::vector<sim::Sample> stored_samples();
    /// The names of the commands that the logger has heard since this was last asked, with blanks between them.
    /// START comes with its code, and a channel command with its channel.
    QString heard();

    sim::Logger logger;
    sim::FakeTransport serial;
    sim::FakeUsbDriver usb_driver;
    Link link;
    /// The wait window that is open.
    WaitText wait = WaitText::none;

private:
    bool given_up_ = false;
};

/// A dataset's rows in the simulated logger's terms, for a logger with four outputs. Only periodic rows have values.
std::vector<sim::Sample> as_samples(const Dataset& rows);
std::vector<sim::Sample> without_event_values(std::vector<sim::Sample> samples);

} // namespace varo
