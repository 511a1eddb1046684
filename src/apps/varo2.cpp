// The main program: builds the tables, the link and the main window, connects them, and runs until the window closes.
#include "admin/import/jex_import.h"
#include "handover/saved_variables.h"
#include "mainwin/admin_windows.h"
#include "mainwin/developer_keys.h"
#include "mainwin/graph_windows.h"
#include "mainwin/main_window.h"
#include "mainwin/report_openers.h"
#include "platform/files.h"
#include "platform/ftdi_driver.h"
#include "platform/processes.h"
#include "platform/serial_port.h"
#include "platform/settings.h"
#include "printing/current_printer.h"
#include "reports/exports.h"
#include "reports/report_windows.h"
#include "startup/startup.h"
#include "widgets/application.h"
#include "widgets/message_boxes.h"
#include "widgets/system_desktop.h"

#include <QApplication>

int main(int argc, char** argv) {
    using namespace varo;
    QApplication application(argc, argv);
    set_up_application("varo2");

    const QDir folder = QDir::current();
    MessageBoxes prompter;
    const std::unique_ptr<InstanceLock> lock = claim_working_folder(folder, prompter);
    if (!lock)
        return 1;
    // A program that was killed in the middle of a write leaves its unfinished copy beside the file.
    remove_unfinished_files(folder);
    const Settings settings(folder);
    SystemClock clock;
    StatusLine status;
    const std::unique_ptr<Tables> tables = varomod_init(folder, settings, clock, status, prompter);
    if (!tables)
        return 1;

    SerialPort serial;
    FtdiDriver usb_driver(settings);
    Link link(serial, usb_driver, *tables, settings, clock, status, prompter);
    Access access;
    CurrentPrinter printer(prompter);
    SystemDesktop desktop(clock);
    ReportWindows reports(*tables, printer, desktop, clock, prompter);

    int result = 0;
    {
        const MainParts parts{*tables, link, access, settings, clock, status, prompter};
        MainWindow window(parts);
        connect_admin_windows(window, parts, printer);
        bind_developer_keys(window, folder, prompter);
        // The window's timer says when the tray program runs and the link is idle; the import also waits out a
        // join and a message box, and leaves the connected logger's record set in view.
        JexImport import(
            {folder, tables->record_sets, tables->datasets, tables->view, status, clock,
             [&] { return !link.process.is_busy() && !tables->locations.is_joining() && !prompter.is_showing(); },
             [&]() -> std::optional<SyncKey> {
                 if (link.logger.connection_status() != ConnectionStatus::connected || !link.logger.has_record())
                     return std::nullopt;
                 return link.logger.key();
             },
             isDAQrunning});
        QObject::connect(&window, &MainWindow::tray_data_due, &import, &JexImport::when_due);
        QObject::connect(&import, &JexImport::auto_export, [&] {
            if (!auto_export(*tables, status, clock))
                import.export_failed(status.caption());
        });
        connect_graph_windows(window, parts, printer, reports);
        connect_report_windows(window, reports);
        window.show();
        result = QApplication::exec();
    }
    link.usb.usb_close();
    backup_on_close(*tables, settings, prompter);
    return result;
}
