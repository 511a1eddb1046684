// The logger's SMS alarms, its FTP upload settings and its white list: edited in its record set and written to it.
#pragma once

#include "link/conversations/dl_process.h"

#include <QWidget>

class QComboBox;
class QSpinBox;

namespace varo {

class LoggerTextBox;

/// The six alarm slots as a window shows them.
struct SmsSlot {
    /// The row number in `smsoptions1`; 0 for none.
    int type = 0;
    int wait = 0;
    QString number;
    QString message;
};

/// The slot as stored: the texts without blanks and zero bytes at either end, then filled with zero bytes.
SmsAlarm stored_sms_alarm(const SmsSlot& slot);

/// `sms_info`: "SMS Set up". It shows the stored slots each time it becomes the active window.
class SmsSetup : public QWidget {
    Q_OBJECT

public:
    SmsSetup(ConnectedLogger& logger, DlProcess& process, const Lookups& lookups);

    void show_stored();
    /// Stores the slots and writes pages 4 and 5.
    void write_to_logger();

protected:
    bool event(QEvent* event) override;

private:
    struct Row {
        QComboBox* type;
        QSpinBox* wait;
        LoggerTextBox* number;
        LoggerTextBox* message;
    };

    ConnectedLogger& logger_;
    DlProcess& process_;
    std::array<Row, 6> rows_;
};

/// `ftpsetup`: what the logger needs to upload its files, pages 6 and 7. What is typed is stored at once.
class FtpSetup : public QWidget {
    Q_OBJECT

public:
    /// A read is refused while a conversation is under way, which it would disturb.
    FtpSetup(ConnectedLogger& logger, DlProcess& process, Commands& commands);

private:
    void show_stored();

    ConnectedLogger& logger_;
    std::vector<std::pair<LoggerTextBox*, std::function<QString(const RecordSet&)>>> boxes_;
};

/// `white_list_setup`: the ten numbers from which the logger takes calls, page 9.
class WhiteListSetup : public QWidget {
    Q_OBJECT

public:
    WhiteListSetup(ConnectedLogger& logger, DlProcess& process);

private:
    void show_stored();
    void write_to_logger();

    ConnectedLogger& logger_;
    DlProcess& process_;
    std::array<LoggerTextBox*, 10> numbers_;
};

} // namespace varo
