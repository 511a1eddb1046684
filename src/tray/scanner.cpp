#include "tray/scanner.h"

#include "platform/files.h"
#include "platform/prompter.h"
#include "tray/ftp_collection.h"
#include "tray/modem_cable.h"
#include "tray/sms_reception.h"
#include "tray/sms_requests.h"

namespace varo {

Scanner::Scanner(TrayTables& tables, FtpCollection& ftp, SmsReception& sms, SmsRequests& requests, Clock& clock,
                 Prompter& prompter)
    : tables_(tables), ftp_(ftp), sms_(sms), requests_(requests), clock_(clock), prompter_(prompter),
      timer_(clock, [this] { varo_jex_scan(); }) {}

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

bool Scanner::run_alone(const QString& what, const std::function<void()>& work) {
    if (busy_) {
        prompter_.tell(
            {what + " must wait: a scan or a modem exchange is under way.", "Varo Jexor", Icon::information, 2s});
        return false;
    }
    busy_ = true;
    try {
        work();
    } catch (const ModemLost&) {
    } catch (const FileError& error) {
        prompter_.tell({what + " failed: " + error.message(), "Varo Jexor", Icon::warning});
    }
    busy_ = false;
    return true;
}

void Scanner::varo_jex_scan() {
    run_alone("The scan", [this] { scan(); });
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
    start_timer();
}

} // namespace varo
