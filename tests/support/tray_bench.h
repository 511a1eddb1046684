// The tray program's working parts in a folder of their own, around a simulated modem on a simulated cable.
#pragma once

#include "handover/sample_table.h"
#include "platform/ftp/ftp_client.h"
#include "platform/secrets.h"
#include "sim/fake_usb_driver.h"
#include "sim/modem.h"
#include "support/fake_clock.h"
#include "support/fake_prompter.h"
#include "tray/modem_cable.h"
#include "tray/sms_reception.h"
#include "tray/sms_requests.h"

#include <QTemporaryDir>

namespace varo {

/// For code that must not reach an FTP site: it makes no client.
class NoFtp final : public FtpClients {
public:
    std::unique_ptr<FtpClient> make() override { return nullptr; }
};

struct TrayBench {
    static constexpr const char* modem_cable = "VKSGSMPC 01";

    /// The modem is plugged in; unless told otherwise, it is found and set up, and that leaves no message.
    explicit TrayBench(bool set_up_modem = true);

    /// Appends a scan's log row, as a scan does first.
    qint64 scan_row() { return tables.append_log({.scan_dt = clock.now()}); }
    /// The rows of `dataset_update` that are not deleted.
    std::vector<UpdateRow> samples();

    QTemporaryDir temporary;
    QDir folder{temporary.path()};
    FakeClock clock;
    FakePrompter prompter;
    sim::FakeUsbDriver usb;
    sim::Modem modem{clock};
    SecretBox secrets{folder.filePath("config/secret.key")};
    TrayTables tables{folder};
    ModemCable cable{usb, folder, prompter};
    SmsReception reception{cable, tables, clock, prompter};
    SmsRequests requests{cable, tables, clock, prompter};
};

} // namespace varo
