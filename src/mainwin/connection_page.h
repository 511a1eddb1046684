// The Connection page: the link type, the serial port and the rates, the baud scan and the tray program.
#pragma once

#include "link/link.h"
#include "records/access.h"

#include <QWidget>

class QLabel;
class QSpinBox;

namespace varo {

class Lbutt;
class OptionGroup;

class ConnectionPage : public QWidget {
    Q_OBJECT

public:
    ConnectionPage(Link& link, OptionsTable& options, const Settings& settings, const Access& access,
                   const QDir& working_folder, Clock& clock, StatusLine& status, Prompter& prompter);

    /// Shows the stored port and rate, and what the access level and the link type allow.
    void activate();
    /// Puts the stored port and rate into their boxes, over what has not been stored.
    void show_stored();

    void choose_link(int option);
    /// "Set New Port Number and Baud Rate", or "Set USB Baud Rate".
    void set_port_and_baud();
    /// Tries every rate until a logger answers.
    void scan_baud_rates();

signals:
    /// Before another link is chosen while a logger is connected.
    void disconnect_wanted();

private:
    void show_link_controls(LinkType type);
    void show_device();

    Link& link_;
    OptionsTable& options_;
    const Settings& settings_;
    const Access& access_;
    QDir folder_;
    Clock& clock_;
    StatusLine& status_;
    Prompter& prompter_;
    OptionGroup* commsource_;
    QLabel* port_label_;
    QSpinBox* port_;
    QLabel* device_;
    OptionGroup* baud_;
    Lbutt* set_button_;
    Lbutt* logger_baud_;
    bool scanning_ = false;
};

} // namespace varo
