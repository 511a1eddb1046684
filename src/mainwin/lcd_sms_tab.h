// "LCD / SMS": the logger's display and its SMS modem, and the openers of its FTP and white-list set-up.
#pragma once

#include "link/link.h"
#include "records/access.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace varo {

class OptionGroup;

/// The SMS control byte: bit 7 the modem, bits 0 and 1 outgoing and incoming, bits 2 to 4 the power-up interval.
std::uint8_t sms_control_byte(bool present, bool outgoing, bool incoming, int interval);

class LcdSmsTab : public QWidget {
    Q_OBJECT

public:
    LcdSmsTab(ConnectedLogger& logger, DlProcess& process, const Access& access);

    void activate();
    void write_lcd();
    void write_sms();

signals:
    void ftp_setup_requested();
    void white_list_requested();

private:
    void show_lcd(bool present);
    void show_sms(bool present);

    ConnectedLogger& logger_;
    DlProcess& process_;
    const Access& access_;
    OptionGroup* lcd_;
    QWidget* lcd_settings_;
    QComboBox* flow_units_;
    QComboBox* volume_channel_;
    OptionGroup* reset_;
    OptionGroup* sms_;
    QWidget* sms_settings_;
    QCheckBox* outgoing_;
    QCheckBox* incoming_;
    QComboBox* interval_;
};

} // namespace varo
