#include "tray/scanner.h"

#include "platform/files.h"
#include "platform/prompter.h"
#include "tray/ftp_collection.h"
#include "tray/modem_cable.h"
#include "tray/sms_reception.h"
#include "tray/sms_requests.h"

#include <QScopeGuard>

namespace varo {

Scanner::Scanner(TrayTables& tables, FtpCollection& ftp, SmsReception& sms, SmsRequests& requests,
                 const ModemCable& modem, Clock& clock, Prompter& prompter)
    : tables_(tables), ftp_(ftp), sms_(sms), requests_(requests), modem_(modem), clock_(clock), prompter_(prompter),
      timer_(clock, [this] { timed_scan(); }), waiting_scan_(clock, [this] { timed_scan(); }) {}

void Scanner::set_interval(int minutes) {
    interval_ = std::chrono::minutes(std::clamp(minutes, 0, 60));
    if (timer_on_)
        start_timer();
}

void Scanner::start_timer() {
    timer_on_ = true;
    if (interval_ > 0ms)
        timer_.start_once(interval_);
    else
        timer_.stop();
}

void Scanner::hold(bool& flag, const QString& what, const std::function<void()>& work) {
    flag = true;
    // Whatever ends the work, the modem is free again afterwards and a scan that waited for it runs.
    const auto done = qScopeGuard([this, &flag] {
        flag = false;
        if (scan_waits_)
            waiting_scan_.start_once(0ms);
    });
    try {
        work();
    } catch (const ModemLost&) {
    } catch (const FileError& error) {
        prompter_.tell({what + " failed: " + error.message(), "Varo Jexor", Icon::warning});
    }
}

void Scanner::tell_must_wait(const QString& what) {
    prompter_.tell(
        {what + " must wait: a scan or a modem exchange is under way.", "Varo Jexor", Icon::information, 2s});
}

bool Scanner::run_alone(const QString& what, const std::function<void()>& work) {
    if (is_busy()) {
        tell_must_wait(what);
        return false;
    }
    hold(modem_work_, what, work);
    return true;
}

bool Scanner::may_scan() const {
    // Work that holds a closed modem exchanges nothing with it: it waits on a box that tells the user so, for as long
    // as the user leaves the box open, and the samples on the FTP sites must not wait with it.
    return !scanning_ && (!modem_work_ || !modem_.is_open());
}

void Scanner::varo_jex_scan() {
    if (!may_scan()) {
        tell_must_wait("The scan");
        return;
    }
    hold(scanning_, "The scan", [this] {
        // Also a scan abandoned where the modem was lost leaves the timer on, or samples would stop for good.
        const auto last = qScopeGuard([this] { start_timer(); });
        scan();
    });
}

bool Scanner::scan_when_free() {
    if (!may_scan()) {
        scan_waits_ = true;
        return false;
    }
    varo_jex_scan();
    return true;
}

void Scanner::timed_scan() {
    // The modem may be held by a scan started by hand or by an exchange from the setup window. The scan runs when that
    // ends, and the timer stays set in case it lasts until the next tick.
    if (!scan_when_free())
        start_timer();
}

void Scanner::step(const QString& operation, const std::function<void()>& work) {
    try {
        work();
    } catch (const FileError& error) {
        prompter_.tell({operation + " failed: " + error.message(), "Varo Jexor", Icon::warning});
    }
}

void Scanner::scan() {
    timer_.stop();
    timer_on_ = false;
    scan_waits_ = false;
    waiting_scan_.stop();
    std::optional<qint64> row;
    step("Starting the scan's log row", [&] { row = tables_.append_log({.scan_dt = clock_.now()}); });
    int ftp_files = 0;
    int sms_files = 0;
    if (tables_.options().ftp)
        for (const FtpSite& site : std::vector(tables_.ftp_sites()))
            step("Collecting from FTP site " + site.url.trimmed(), [&] { ftp_files += ftp_.process_ftp(site); });
    if (tables_.options().sms)
        step("Reading the SMS messages", [&] { sms_files = sms_.process_sms(row.value_or(-1)).handled; });
    if (row)
        step("Writing the scan's log row", [&] {
            tables_.update_log(*row, [&](LogRow& log) {
                log.scan_fin = clock_.now();
                log.sms_files = sms_files;
                log.ftp_files = ftp_files;
            });
        });
    step("Reaping the hand-over table", [&] {
        const StatusCounts counts = tables_.samples().reap();
        if (row)
            tables_.update_log(*row, [&](LogRow& log) {
                log.n_new = counts.fresh;
                log.n_mnf = counts.master_not_found;
                log.n_fnf = counts.file_not_found;
                log.n_dup = counts.duplicate;
                log.n_uok = counts.stored;
                log.n_unknown = counts.unknown;
            });
    });
    step("Sending the SMS requests", [&] { requests_.send_sms(); });
}

} // namespace varo
