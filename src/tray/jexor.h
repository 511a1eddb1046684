// The tray program as a whole: its tables, the modem, the FTP collection, the scan, the icon and its two windows.
#pragma once

#include "platform/clock.h"

#include <QDir>
#include <QObject>

#include <memory>

namespace varo {

class FtpClients;
class Prompter;
class SecretBox;
class UsbDriver;

class Jexor : public QObject {
    Q_OBJECT

public:
    struct Parts {
        QDir working_folder;
        Clock& clock;
        Prompter& prompter;
        UsbDriver& usb;
        FtpClients& ftp;
        const SecretBox& secrets;
        int ftp_port = 21;
        Milliseconds ftp_rest = std::chrono::minutes(10);
        /// A setting that could not be taken as it was typed, told once the scans run; empty for none.
        QString settings_notice;
    };

    explicit Jexor(Parts parts);
    ~Jexor() override;

    /// Refuses, after its message, while the running flag says that the program runs. Otherwise sets the flag, opens
    /// the tables, shows the icon, sets the modem up and starts the scan timer.
    bool start();

    /// The menu's entries.
    void scan_now();
    void open_status();
    void open_setup();
    /// Clears the running flag and ends the program at once, even in the middle of a scan.
    void exit();

    /// Null until start() has succeeded.
    class Scanner* scanner() const;
    class TrayTables* tables() const;
    class TrayIcon* icon() const;

signals:
    /// exit() was chosen; the flag reads "Stopped" by then.
    void exit_requested();

private:
    struct Running;

    Parts parts_;
    std::unique_ptr<Running> running_;
};

} // namespace varo
