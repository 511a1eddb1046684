// The modem's set-up at start, and the SMS data requests that ask loggers for their latest samples.
#pragma once

#include "tray/tables.h"

namespace varo {

class Clock;
class ModemCable;
class Prompter;

enum class RequestOutcome { sent, refused, no_answer };

class SmsRequests {
public:
    SmsRequests(ModemCable& modem, TrayTables& tables, Clock& clock, Prompter& prompter)
        : modem_(modem), tables_(tables), clock_(clock), prompter_(prompter) {}

    /// Finds the modem and puts it into text mode with numeric errors and no echo. The program runs on without.
    void set_up_modem();

    /// Asks every site that is due, in table order, pausing after each site that has a period.
    void send_sms();

    /// One request to the site at that place in the table, due or not. `last_sms` moves only when it was sent.
    RequestOutcome request(std::size_t site);

    /// Whether a site is due at `now`.
    static bool is_due(const SmsSite& site, LoggerTime now);

private:
    ModemCable& modem_;
    TrayTables& tables_;
    Clock& clock_;
    Prompter& prompter_;
};

} // namespace varo
