/*
 * Builds the running program as one Running object and routes the icon's menu to it. start()
 * claims the flag in the working folder first, then builds Running, connects the icon, starts the
 * scan timer and at last sets up the modem. The menu's scan and window entries do nothing while
 * running_ is null. The two windows are remembered in guarded pointers, so that a second request
 * raises the open window instead of making another.
 */
#include "tray/jexor.h"

#include "handover/saved_variables.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "tray/ftp_collection.h"
#include "tray/modem_cable.h"
#include "tray/scanner.h"
#include "tray/setup_window.h"
#include "tray/sms_reception.h"
#include "tray/sms_requests.h"
#include "tray/status_window.h"
#include "tray/tables.h"
#include "tray/tray_icon.h"
#include "widgets/windows.h"

#include <QPointer>

namespace varo {

struct Jexor::Running {
    explicit Running(const Parts& parts)
        : tables(parts.working_folder), modem(parts.usb, parts.working_folder, parts.prompter),
          ftp(parts.ftp, parts.secrets, parts.ftp_port, parts.ftp_rest, tables, parts.clock, parts.prompter,
              [this](const QString& tip) { icon.set_tip(tip); }),
          sms(modem, tables, parts.clock, parts.prompter), requests(modem, tables, parts.clock, parts.prompter),
          scanner(tables, ftp, sms, requests, modem, parts.clock, parts.prompter) {}

    // The order of these members matters: each is built after the ones it is handed by reference,
    // as the scanner is after the tables, ftp, sms, requests and modem, and is destroyed before
    // them.
    TrayTables tables;
    TrayIcon icon;
    ModemCable modem;
    FtpCollection ftp;
    SmsReception sms;
    SmsRequests requests;
    Scanner scanner;
    QPointer<QWidget> setup;
    QPointer<QWidget> status;
    /// The modem is being set up at start.
    bool starting = false;
};

Jexor::Jexor(Parts parts) : parts_(std::move(parts)) {}

// Defined here, where Running is complete, because unique_ptr needs the whole type to delete it.
Jexor::~Jexor() = default;

bool Jexor::start() {
    bool claimed = false;
    // Two answers are kept apart: attempt() tells whether the claim could be made at all,
    // `claimed` whether it was granted.
    if (!attempt(parts_.prompter, [&] { claimed = claim_jex_running(parts_.working_folder); }))
        return false;
    if (!claimed) {
        parts_.prompter.tell({"Automatic Jexor is already running", "JEX", Icon::warning});
        return false;
    }
    if (!attempt(parts_.prompter, [this] { running_ = std::make_unique<Running>(parts_); })) {
        // The flag is this copy's own, and the program does not run after all: it must not keep the next start out.
        attempt(parts_.prompter, [this] { write_jex_status(parts_.working_folder, JexStatus::stopped); });
        return false;
    }
    TrayIcon& tray = running_->icon;
    connect(&tray, &TrayIcon::scan_now, this, &Jexor::scan_now);
    connect(&tray, &TrayIcon::status, this, &Jexor::open_status);
    connect(&tray, &TrayIcon::setup, this, &Jexor::open_setup);
    connect(&tray, &TrayIcon::exit, this, &Jexor::exit);
    // The timer runs from here on, so that no box of the modem's set-up keeps the scans waiting for the user.
    running_->scanner.set_interval(running_->tables.options().scan_time);
    running_->scanner.start_timer();
    if (!parts_.settings_notice.isEmpty())
        parts_.prompter.tell({parts_.settings_notice, "Varo Jexor", Icon::warning});
    // Set just around the modem set-up, so that scan_now(), chosen from the menu meanwhile, puts
    // its scan off instead of starting one in the middle.
    running_->starting = true;
    running_->scanner.run_alone("The modem set-up", [this] { running_->requests.set_up_modem(); });
    running_->starting = false;
    return true;
}

void Jexor::scan_now() {
    if (!running_)
        return;
    // The user who asks for a scan as the program starts gets it once the modem is set up.
    if (running_->starting)
        running_->scanner.scan_when_free();
    else
        running_->scanner.varo_jex_scan();
}

void Jexor::open_status() {
    if (!running_)
        return;
    if (running_->status) {
        running_->status->raise();
        running_->status->activateWindow();
        return;
    }
    attempt(parts_.prompter, [this] {
        QDialog* window = make_status_window(running_->tables, parts_.prompter);
        running_->status = window;
        centre_on_screen(*window);
        window->show();
    });
}

void Jexor::open_setup() {
    if (!running_)
        return;
    if (running_->setup) {
        running_->setup->raise();
        running_->setup->activateWindow();
        return;
    }
    auto* window = new SetupWindow(running_->tables, running_->scanner, running_->requests, running_->modem,
                                   parts_.secrets, parts_.clock, parts_.prompter);
    // Closing deletes the window, which empties the QPointer, so the next request builds a new
    // one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    running_->setup = window;
    centre_on_screen(*window);
    window->show();
}

void Jexor::exit() {
    attempt(parts_.prompter, [this] { write_jex_status(parts_.working_folder, JexStatus::stopped); });
    // Emitted whatever attempt() returned: a flag that could not be written does not keep the
    // program from ending.
    emit exit_requested();
}

// The pointer is borrowed: Running owns the scanner, and it goes when this Jexor does.
Scanner* Jexor::scanner() const {
    return running_ ? &running_->scanner : nullptr;
}

TrayTables* Jexor::tables() const {
    return running_ ? &running_->tables : nullptr;
}

TrayIcon* Jexor::icon() const {
    return running_ ? &running_->icon : nullptr;
}

} // namespace varo
