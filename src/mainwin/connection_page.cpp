/*
 * Chooses how the computer reaches the logger, at what port and rate, and keeps those choices in
 * the options table. choose_link() ends a live connection before it switches the line;
 * set_port_and_baud() changes the line first and stores the values once it has accepted them;
 * scan_baud_rates() sends HELLO at one rate after another and stores the rate that brings an
 * answer. The line and the stored options have to be kept in step, and which of them changes first
 * depends on the case. show_link_controls() fits the port controls to the link type.
 */
#include "mainwin/connection_page.h"
#include "records/status_line.h"

#include "admin/logger_baud.h"
#include "handover/saved_variables.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "platform/settings.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"
#include "widgets/windows.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace varo {
namespace {

constexpr int highest_port = 256;
/// The wait for an answer at each rate, on top of the time that HELLO and its answer take on the wire.
constexpr Milliseconds scan_wait = 200ms;
/// "$HELLO", and the answer's header, payload and CRC.
constexpr int hello_exchange_bytes = 6 + 4 + 10 + 2;

// The option buttons count from 1 and the link types from 0, so option 2 gives the type of value
// 1. The constructor adds the 1 back when it selects the stored type.
LinkType link_of(int option) {
    return static_cast<LinkType>(option - 1);
}

// The other types keep their buttons, which the constructor disables, so that the option numbers
// still match the values of the link types.
bool is_offered(LinkType type) {
    return type == LinkType::rs232 || type == LinkType::usb || type == LinkType::gsm_modem;
}

} // namespace

ConnectionPage::ConnectionPage(Link& link, OptionsTable& options, const Settings& settings, const Access& access,
                               const QDir& working_folder, Clock& clock, StatusLine& status, Prompter& prompter)
    : link_(link), options_(options), settings_(settings), access_(access), folder_(working_folder), clock_(clock),
      status_(status), prompter_(prompter),
      commsource_(new OptionGroup("Connection Type",
                                  {"None", "RS232", "USB", "Sendra Radio RS232", "Sendra Radio USB", "Landline Modem",
                                   "Sendra GSM Modem", "TCP/IP"},
                                  "Commsource")),
      port_(new QSpinBox), device_(plain_label()),
      baud_(new OptionGroup(
          {}, {"1200 Baud", "2400 Baud", "9600 Baud", "19200 Baud", "38400 Baud", "57600 Baud", "115200 Baud"},
          "Optiongroup1")),
      set_button_(make_button(
          "Set New Port Number and Baud Rate", "Lbutt1", [this] { set_port_and_baud(); }, "refresh")),
      logger_baud_(make_button(
          "Change Logger Baud Rate", "Lbutt2", [this] { open_window<LoggerBaud>(window(), link_.process); },
          "connect")) {
    setObjectName("Connection");
    for (int option = 1; option <= 8; ++option)
        commsource_->option(option)->setEnabled(is_offered(link_of(option)));
    commsource_->set_value(static_cast<int>(options.get().conn_type) + 1);
    connect(commsource_, &OptionGroup::chosen, this, &ConnectionPage::choose_link);
    baud_->set_value(default_baud_code);

    port_->setObjectName("Spinner1");
    port_->setRange(1, highest_port);
    connect(port_, &QSpinBox::valueChanged, this, &ConnectionPage::show_device);

    auto* settings_box = new QGroupBox("Computer's Port");
    auto* form = new QFormLayout(settings_box);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    port_->setMinimumWidth(fontMetrics().horizontalAdvance("0000") + 40);
    port_label_ = add_row(form, "Comm Port Number", port_);
    port_label_->setObjectName("Label1");
    form->addRow({}, device_);
    QLabel* baud_label = add_row(form, "Baud rate", baud_);
    baud_label->setObjectName("Label2");
    form->addRow({}, set_button_);

    auto* logger_box = new QGroupBox("Logger");
    auto* logger_column = new QVBoxLayout(logger_box);
    logger_column->addWidget(logger_baud_, 0, Qt::AlignLeft);
    logger_column->addWidget(
        make_button(
            "Scan Baud Rates to try and find Logger", "Lbutt3", [this] { scan_baud_rates(); }, "zoom_in"),
        0, Qt::AlignLeft);

    auto* tray_box = new QGroupBox("Varo2 Automatic Jexor");
    auto* tray_column = new QVBoxLayout(tray_box);
    tray_column->addWidget(make_button(
                               "Launch Varo2 Automatic Jexor", "Lbutt4",
                               [this] {
                                   // start_program() returns the reason for a failure; an empty
                                   // text means that there is nothing to report.
                                   if (const QString reason = start_program(tray_program, folder_); !reason.isEmpty())
                                       status_.disp_line("Varo2 Automatic Jexor could not be started: " + reason);
                               },
                               "start"),
                           0, Qt::AlignLeft);
    tray_column->addWidget(
        make_button("Clear Jexor Running Flag", "Command2",
                    [this] {
                        // The message hangs on the result of attempt(), so that a failed write is
                        // not announced as done.
                        if (attempt(prompter_, [&] { write_jex_status(folder_, JexStatus::stopped); }))
                            status_.disp_line("Jexor Running Flag Cleared");
                    }),
        0, Qt::AlignLeft);

    auto* right = new QVBoxLayout;
    right->addWidget(settings_box);
    right->addWidget(logger_box);
    right->addWidget(tray_box);
    right->addStretch();
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(commsource_);
    left->addStretch();
    row->addLayout(left);
    row->addLayout(right, 1);
    show_stored();
}

// The device text is set here as well as through valueChanged, which stays silent when the stored
// port equals the one in the box: a stored port 1 is what a new spin box with this range already
// holds.
void ConnectionPage::show_stored() {
    port_->setValue(options_.get().commport);
    baud_->set_value(options_.get().baud);
    show_device();
}

void ConnectionPage::show_device() {
    device_->setText("Device " + settings_.serial_device(port_->value()));
}

// Leaves the boxes alone, so a port or rate that was entered but not yet set is still there after
// this call.
void ConnectionPage::activate() {
    logger_baud_->setVisible(access_.level() >= AccessLevel::operator_);
    show_link_controls(options_.get().conn_type);
}

// For USB the port's label, box and device text disappear and the button speaks of the rate alone;
// the other offered types show them all. A type that is not offered leaves the controls as they
// were.
void ConnectionPage::show_link_controls(LinkType type) {
    if (!is_offered(type))
        return;
    const bool usb = type == LinkType::usb;
    port_label_->setVisible(!usb);
    port_->setVisible(!usb);
    device_->setVisible(!usb);
    set_button_->set_caption(usb ? "Set USB Baud Rate" : "Set New Port Number and Baud Rate");
}

// Ends the connection, then switches the line and stores the type, then adapts the controls.
// Whether a download is running has to be asked before the disconnection, which may end it.
void ConnectionPage::choose_link(int option) {
    // The new link's texts would cover what the disconnection said of the download that it ended.
    const bool downloading = link_.packet_reader.is_reading();
    if (link_.logger.connection_status() != ConnectionStatus::not_connected)
        emit disconnect_wanted();
    const LinkType type = link_of(option);
    const auto store = [this, type] { return options_.update([&](Options& options) { options.conn_type = type; }); };
    // Switching applies the stored rate by the rules of the stored type: the GSM modem first takes the old type's.
    if (type == LinkType::gsm_modem)
        link_.line.set_connection_type(type);
    if (type == LinkType::rs232 || type == LinkType::usb || type == LinkType::gsm_modem) {
        // The options hold the new type before this switch, so that the stored rate is applied by
        // the new type's rules. For the GSM modem it is the second switch, after the one made
        // under the old type.
        store();
        link_.line.set_connection_type(type);
    } else {
        link_.line.set_connection_type(type);
        store();
    }
    show_link_controls(type);
    link_.logger.local_packet_size = 0;
    // A download that ran before and no longer does was ended on the way here; one that is still
    // running gets no notice. This comes last so that its text stays on the status line.
    if (downloading && !link_.packet_reader.is_reading())
        status_.disp_line(not_stored_text);
}

// Port, then rate, then options: each step runs once the one before it has succeeded, so a port or
// rate that the line refused is not stored. For USB the port in the box is neither applied nor
// stored.
void ConnectionPage::set_port_and_baud() {
    const int port = port_->value();
    const int code = baud_->value();
    // The USB cable has a rate but no port: the serial port is not touched for it.
    const bool usb = options_.get().conn_type == LinkType::usb;
    if (!usb) {
        if (!link_.line.change_local_rs232_port(port)) {
            status_.disp_line(QString("Change to Port %1 Failed - ").arg(port) + link_.line.serial_error());
            return;
        }
        status_.disp_line("Port OK");
    }
    if (!link_.line.change_local_baud(code)) {
        status_.disp_line("Change Baud rate Failed");
        return;
    }
    if (options_.update([&](Options& options) {
            options.baud = code;
            if (!usb)
                options.commport = port;
        }))
        status_.disp_line("New Baud Rate OK");
}

void ConnectionPage::scan_baud_rates() {
    // A message box lets events run, and a second scan would take the line from the first.
    if (scanning_)
        return;
    // HELLO must not cut into an exchange that the sequencer is still carrying out.
    if (link_.sequencer.is_running())
        return status_.disp_line("The Logger is busy - Nothing has been sent - Please try again");
    // The rates of the USB cable can be tried only once it is open.
    if (options_.get().conn_type == LinkType::usb && !link_.usb.usb_cable_ok() &&
        (!link_.line.set_connection_type(LinkType::usb) || !link_.usb.usb_cable_ok()))
        return prompter_.tell(
            {"No USB cable Found\nPlease Check cable Connection", "No USB Cable", Icon::stop, 3000ms});
    // Set after the early returns, which therefore need no reset. The loop ends by an answer or by
    // running out of rates, and both ways reach the line that clears it.
    scanning_ = true;
    // The codes count from 1, like the options of the rate group, so the code that brings an
    // answer can also select its button.
    for (int code = 1; code <= std::ssize(baud_rates); ++code) {
        if (!link_.line.change_local_baud(code))
            continue;
        status_.disp_line(QString("Trying %1 Baud").arg(baud_rate_of(code)));
        // Zero stands for no answer yet. Without this reset, the type left by an earlier HELLO
        // would pass for an answer at the first rate tried.
        link_.logger.hello.logtype = 0;
        link_.commands.Hello();
        // The exchange is 6 + 4 + 10 + 2 = 22 bytes. At 1200 baud their bits alone take at least
        // 147 ms, at 115200 about 2 ms, so the wait is worked out for each rate instead of using
        // the slowest for all.
        clock_.pause(scan_wait + time_on_wire(hello_exchange_bytes, baud_rate_of(code)));
        if (link_.logger.hello.logtype != 0) {
            // The line already runs at this rate; what remains is to show it and to store it.
            baud_->set_value(code);
            options_.update([&](Options& options) { options.baud = code; });
            prompter_.tell({"Logger Found - New Baud Rate Set", "Logger Found", Icon::information, 2000ms});
            break;
        }
    }
    scanning_ = false;
}

} // namespace varo
