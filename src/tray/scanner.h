// The scan: collect from the FTP sites, read the modem's messages, count and reap the hand-over table, send the SMS
// requests that are due. It runs on the scan timer or on demand, one at a time.
#pragma once

#include "platform/clock.h"

#include <QString>

namespace varo {

class FtpCollection;
class ModemCable;
class Prompter;
class SmsReception;
class SmsRequests;
class TrayTables;

class Scanner {
public:
    Scanner(TrayTables& tables, FtpCollection& ftp, SmsReception& sms, SmsRequests& requests, const ModemCable& modem,
            Clock& clock, Prompter& prompter);

    /// One whole scan. Asked for while a scan or a modem exchange is under way, it is refused with a short notice.
    /// Whether it ends or is abandoned, it leaves the timer on.
    void varo_jex_scan();
    /// A scan now, or as soon as the work that holds it off is done. True when it ran now.
    bool scan_when_free();

    /// Runs other work with the modem unless a scan or another exchange is under way. False after the notice. A timed
    /// scan that falls due meanwhile runs as soon as the work is done. While the modem is closed the work exchanges
    /// nothing and can only be telling the user so: a scan then runs at once, beside the work's box.
    bool run_alone(const QString& what, const std::function<void()>& work);
    bool is_busy() const { return scanning_ || modem_work_; }

    /// Minutes from the end of one scan to the start of the next; 0 for none. A timer that is on counts the new
    /// interval from now; one that is off stays off.
    void set_interval(int minutes);
    /// Turns the timer on, as the end of a scan does. With the interval 0 it is on and never fires.
    void start_timer();
    bool is_timer_on() const { return timer_on_; }

private:
    /// Runs one step of a scan. A failed write is told, and the scan goes on with its next step.
    void step(const QString& operation, const std::function<void()>& work);
    void scan();
    /// The timer's tick: a scan now, or as soon as the modem is free.
    void timed_scan();
    bool may_scan() const;
    void tell_must_wait(const QString& what);
    /// Runs work of either kind, telling a failed write; and then a scan that waited.
    void hold(bool& flag, const QString& what, const std::function<void()>& work);

    TrayTables& tables_;
    FtpCollection& ftp_;
    SmsReception& sms_;
    SmsRequests& requests_;
    const ModemCable& modem_;
    Clock& clock_;
    Prompter& prompter_;
    Timer timer_;
    /// Starts a timed scan that had to wait, from the event loop rather than from inside the work that held it up.
    Timer waiting_scan_;
    Milliseconds interval_{0};
    bool timer_on_ = false;
    bool scanning_ = false;
    bool modem_work_ = false;
    bool scan_waits_ = false;
};

} // namespace varo
