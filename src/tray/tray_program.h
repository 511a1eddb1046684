// The tray program's parts as `varo_jex` builds them in its working folder, on the system's clock, USB cables and FTP.
#pragma once

#include "platform/clock.h"
#include "platform/ftdi_driver.h"
#include "platform/ftp/ftp_client.h"
#include "platform/secrets.h"
#include "platform/settings.h"
#include "tray/jexor.h"
#include "widgets/message_boxes.h"

#include <QDir>

namespace varo {

/// Each part is built after those that it uses. EXIT ends the process at once: every table is on the disk after each
/// change, so nothing is left to finish, and a scan that waits is dropped.
struct TrayProgram {
    explicit TrayProgram(const QDir& working_folder);

    SystemClock clock;
    /// The icon's menu, or the window that stands in for it, answers while a box waits.
    MessageBoxes boxes{MessageBoxes::Blocks::nothing};
    const Settings settings;
    FtdiDriver usb;
    CurlFtpClients ftp;
    const SecretBox secrets;
    Jexor jexor;
};

} // namespace varo
