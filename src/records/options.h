// The one record of the `options` table: the settings that the user chooses in the program.
#pragma once

#include "codec/baud.h"
#include "platform/dbf/layout.h"
#include "records/access.h"

#include <QDir>

namespace varo {

class Prompter;
class Settings;

/// Only RS-232, the USB cable and the GSM modem carry commands.
enum class LinkType { none, rs232, usb, radio_rs232, radio_usb, landline_modem, gsm_modem, tcp_ip };

struct Login {
    static constexpr int name_width = 30;

    /// Trimmed and in capitals.
    QString name;
    /// As hash_password() gives it.
    QString password_hash;
};

/// Its initial values are the delivered ones.
struct Options {
    LinkType conn_type = LinkType::rs232;
    int commport = 1;
    int baud = default_baud_code;
    /// 2 is month first.
    int dateformat = 1;
    /// 2 is the 24-hour clock.
    int timeformat = 2;
    QString datapath;
    QString exportpath;
    /// The first-run flag.
    bool new_update = true;
    int accesslev = 1;
    std::array<Login, 4> logins;
    QString rpthead1;
    QString rpthead2;
    QString graphhead;
    int gphloginfo = 1;
    /// The trace colours of the older graph, as red + 256 × green + 65536 × blue.
    std::array<int, 16> graphcol{255,     65280,   16711680, 33023,   16711935, 8421376, 8388608,  32768,
                                 4227327, 8388736, 32896,    4210816, 128,      8421504, 16744576, 65535};
    /// A white plot box, else black.
    bool graphcolbg = true;
    /// Long traces draw only every so many rows.
    bool graphhispd = false;

    /// In bytes of UTF-8, which the two folders are stored in because a path need not fit Windows-1252.
    static constexpr int path_width = 254;
    static constexpr int heading_width = 60;

    static void fields(dbf::Fields& row, Options& options);

    /// For the levels above the user's.
    Login& login(AccessLevel level) { return logins.at(static_cast<int>(level) - 2); }
    const Login& login(AccessLevel level) const { return logins.at(static_cast<int>(level) - 2); }

    /// Goes back to the installation's names and passwords and to the user level.
    void reset_access(const Settings& settings);
};

class OptionsTable {
public:
    /// Reads the table, or throws a FileError.
    OptionsTable(const QDir& folder, Prompter& prompter);

    const Options& get() const { return options_; }
    /// False when the table could not be written: the user has been told, and nothing has changed.
    bool update(const std::function<void(Options&)>& change);

    DateStyle dates() const { return {options_.dateformat == 2, options_.timeformat != 2}; }

    /// A stored path that is not absolute counts from the working folder.
    QDir data_folder() const { return folder_.absoluteFilePath(options_.datapath); }
    QDir export_folder() const { return folder_.absoluteFilePath(options_.exportpath); }

private:
    QDir folder_;
    Prompter& prompter_;
    Options options_;
};

} // namespace varo
