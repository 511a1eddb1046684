/*
 * Ties the requests that the main window and its pages emit to the windows that answer them. It
 * runs through the connections once; after that, each signal runs its own small function, which
 * opens a window with the main window as owner. Those functions outlive this call, so what they
 * hold on to must last as long as the main window.
 */
#include "mainwin/admin_windows.h"

#include "admin/configurations/clone_logger.h"
#include "admin/diagnostics/diagnostic_window.h"
#include "admin/locations/location_windows.h"
#include "admin/sms_ftp/sms_ftp_windows.h"
#include "mainwin/data_page.h"
#include "mainwin/events_page.h"
#include "mainwin/lcd_sms_tab.h"
#include "mainwin/location_tab.h"
#include "mainwin/logger_setup_page.h"
#include "mainwin/start_logger_page.h"
#include "widgets/windows.h"
#include "wizards/run_calc.h"
#include "wizards/wizard_windows.h"

namespace varo {

void connect_admin_windows(MainWindow& window, const MainParts& parts, CurrentPrinter& printer) {
    Link& link = parts.link;
    Tables& tables = parts.tables;
    // Copied into the functions that use it, so they do not depend on this local variable.
    const ChannelSender sender{link.logger, link.process, link.trips};
    QWidget* owner = &window;

    StartLoggerPage& start = window.start_logger_page();
    // The owner is also the connection's context, so the connection ends with the main window. The
    // link and the tables are named as references because a plain [=] would copy the objects
    // themselves.
    QObject::connect(&start, &StartLoggerPage::clone_requested, owner, [=, &link, &tables] {
        open_window<CloneLogger>(owner, link.logger, tables.templates, link.process, link.trips);
    });
    QObject::connect(&start, &StartLoggerPage::run_calculator_requested, owner, [=, &link, &tables] {
        // The record set and the date options are read at the moment of the press, so the
        // calculator starts from what is connected and chosen then, not from the state at
        // start-up.
        open_window<RunCalc>(owner, link.logger.record(), tables.lookups, parts.clock, tables.options.dates());
    });
    QObject::connect(&start, &StartLoggerPage::pulse_wizard_requested, owner,
                     [=] { open_window<PulseChannelsWizard>(owner, sender); });

    LoggerSetupPage& setup = window.logger_setup_page();
    QObject::connect(&setup.location_tab(), &LocationTab::channel_wizard_requested, owner,
                     [=] { channel_setup_wizard(owner, sender, parts.prompter); });
    QObject::connect(&setup.location_tab(), &LocationTab::location_status_requested, owner,
                     [=, &tables] { open_window<LocationStatus>(owner, tables.templates); });
    QObject::connect(&setup.lcd_sms_tab(), &LcdSmsTab::ftp_setup_requested, owner,
                     [=, &link] { open_window<FtpSetup>(owner, link.logger, link.process, link.commands); });
    QObject::connect(&setup.lcd_sms_tab(), &LcdSmsTab::white_list_requested, owner,
                     [=, &link] { open_window<WhiteListSetup>(owner, link.logger, link.process); });

    QObject::connect(&window.events_page(), &EventsPage::sms_alarms_requested, owner,
                     [=, &link, &tables] { open_window<SmsSetup>(owner, link.logger, link.process, tables.lookups); });
    QObject::connect(&window.data_page(), &DataPage::location_editor_requested, owner, [=, &tables] {
        open_window<LocationEditor>(owner, tables.record_sets, tables.options, parts.status, parts.prompter);
    });

    // The printer is held by reference and not copied, so the window gets the one that is current
    // when it is opened, and the object must outlive the connection.
    QObject::connect(&window, &MainWindow::diagnostics_requested, owner, [=, &window, &printer] {
        auto* diagnostics = open_window<DiagnosticWindow>(
            owner, DiagnosticParts{parts.link, parts.tables, parts.access, printer, parts.clock, parts.prompter});
        // The import of the tray program's rows listens for this, and here it runs whether or not that program runs.
        QObject::connect(diagnostics, &DiagnosticWindow::update_from_jex_wanted, &window,
                         [&window] { emit window.tray_data_due(); });
    });
}

} // namespace varo
