// The tray program's own tables in the working folder: its settings, its sites, the names of the request periods and
// the scan log. Missing ones are made at start. Every change is on the disk when its function returns; what fails
// throws a FileError.
#pragma once

#include "codec/logger_time.h"
#include "handover/sample_table.h"
#include "platform/dbf/shared_table.h"

#include <QDir>

#include <array>

namespace varo {

struct JexOptions {
    /// Minutes between scans, 0 to 60; 0 for none by the timer.
    int scan_time = 10;
    bool ftp = false;
    bool sms = false;

    static void fields(dbf::Fields& row, JexOptions& options);
    friend bool operator==(const JexOptions&, const JexOptions&) = default;
};

struct FtpSite {
    QString url;
    QString user;
    /// Sealed by the SecretBox: the table never holds the password itself.
    QString pass;

    static void fields(dbf::Fields& row, FtpSite& site);
    friend bool operator==(const FtpSite&, const FtpSite&) = default;
};

struct SmsSite {
    QString name;
    QString phone;
    /// 1 to 13, a place in the list of periods; any other code is never asked.
    int period = 0;
    int number = 0;
    std::optional<LoggerTime> last_sms;

    static void fields(dbf::Fields& row, SmsSite& site);
    friend bool operator==(const SmsSite&, const SmsSite&) = default;
};

/// The names of the request periods, in code order, and their lengths in seconds.
struct RequestPeriod {
    const char* name;
    std::int64_t seconds;
};
constexpr std::array<RequestPeriod, 13> request_periods{{{"10 min", 600},
                                                         {"30 min", 1800},
                                                         {"1 hr", 3600},
                                                         {"2 Hr", 7200},
                                                         {"3Hr", 10800},
                                                         {"4hr", 14400},
                                                         {"6Hr", 21600},
                                                         {"12Hr", 43200},
                                                         {"1 Day", 86400},
                                                         {"2 Day", 172800},
                                                         {"3 Day", 259200},
                                                         {"5day", 432000},
                                                         {"7 Day", 604800}}};

/// A row of `varo_jex_log`. A field that a kind of row does not use stays empty.
struct LogRow {
    std::optional<LoggerTime> scan_dt;
    std::optional<LoggerTime> scan_fin;
    std::optional<int> sms_files;
    std::optional<int> ftp_files;
    std::optional<int> n_new;
    std::optional<int> n_mnf;
    std::optional<int> n_fnf;
    std::optional<int> n_dup;
    std::optional<int> n_uok;
    std::optional<int> n_unknown;
    QString comment;

    static constexpr int sms_request = 999;
    static constexpr int unrecognised_sms = 998;
    static constexpr int comment_width = 254;

    friend bool operator==(const LogRow&, const LogRow&) = default;
};

class TrayTables {
public:
    /// Makes the missing tables, then reads them all.
    explicit TrayTables(const QDir& working_folder);

    const QDir& folder() const { return folder_; }

    const JexOptions& options() const { return options_; }
    void set_options(const JexOptions& options);

    const std::vector<FtpSite>& ftp_sites() const { return ftp_sites_; }
    void set_ftp_sites(const std::vector<FtpSite>& sites);

    const std::vector<SmsSite>& sms_sites() const { return sms_sites_; }
    void set_sms_sites(const std::vector<SmsSite>& sites);

    /// The names in `varo_jex_period`, which the program never writes.
    const QStringList& period_names() const { return period_names_; }

    /// Returns the row's place, by which it can be changed later.
    qint64 append_log(const LogRow& row);
    void update_log(qint64 index, const std::function<void(LogRow&)>& change);
    std::vector<LogRow> log();
    /// Writes the one field that was edited in the status window, as the file holds it. The row's other fields stay as
    /// they are on the disk: a scan may have written them since the window read its copy. False when the file has no
    /// such field.
    bool replace_log_field(qint64 index, const dbf::Field& field, dbf::ConstRow edited);
    /// The file, for the status window's table view.
    QString log_path() const;

    SampleTable& samples() { return samples_; }

private:
    QDir folder_;
    JexOptions options_;
    std::vector<FtpSite> ftp_sites_;
    std::vector<SmsSite> sms_sites_;
    QStringList period_names_;
    std::unique_ptr<dbf::SharedTable> log_;
    SampleTable samples_;
};

} // namespace varo
