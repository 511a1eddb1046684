// The tray program's setup window: the scan interval and switches, the FTP sites one at a time, the SMS sites as a
// list, a scan, a modem test and an SMS request at once. Site edits go straight into their tables; the interval and the
// switches only at EXIT, which is the one way to close it.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace varo {

class Clock;
class ModemCable;
class Prompter;
class Scanner;
class SecretBox;
class SmsRequests;
class TrayTables;

class SetupWindow : public QWidget {
    Q_OBJECT

public:
    SetupWindow(TrayTables& tables, Scanner& scanner, SmsRequests& requests, ModemCable& modem,
                const SecretBox& secrets, Clock& clock, Prompter& prompter);

protected:
    /// The window has no close box; where the desktop draws one anyway, only EXIT closes it.
    void closeEvent(QCloseEvent* event) override;

private:
    void attempt(const QString& what, const std::function<void()>& work);
    void show_ftp_site(int index);
    void store_ftp_site();
    void fill_sms_sites();
    void store_sms_site(int row);
    void check_modem();
    void exit_window();

    TrayTables& tables_;
    Scanner& scanner_;
    SmsRequests& requests_;
    ModemCable& modem_;
    const SecretBox& secrets_;
    Clock& clock_;
    Prompter& prompter_;

    QSpinBox* interval_;
    QCheckBox* check_ftp_;
    QCheckBox* check_sms_;
    QWidget* ftp_editor_;
    QLineEdit* url_;
    QLineEdit* user_;
    QLineEdit* password_;
    QTableWidget* sms_sites_;
    QComboBox* site_chooser_;
    int ftp_site_ = -1;
    int sms_site_ = 0;
    bool filling_ = false;
    bool exiting_ = false;
};

} // namespace varo
