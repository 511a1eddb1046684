// The main program: builds the tables, the link and the main window, connects them, and runs until the window closes.
#include "graphs/openers.h"
#include "graphs/realtime_window.h"
#include "mainwin/data_page.h"
#include "mainwin/main_window.h"
#include "mainwin/status_panel.h"
#include "platform/ftdi_driver.h"
#include "platform/processes.h"
#include "platform/serial_port.h"
#include "platform/settings.h"
#include "printing/current_printer.h"
#include "startup/startup.h"
#include "widgets/application.h"
#include "widgets/message_boxes.h"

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

    int result = 0;
    {
        MainWindow window({*tables, link, access, settings, clock, status, prompter});
        DataPage& data = window.data_page();
        QObject::connect(&data, &DataPage::graph_requested, &window, [&] {
            open_graph(tables->view, tables->options, tables->lookups, printer, prompter, &window);
        });
        QObject::connect(&data, &DataPage::values_requested, &window, [&] {
            const bool connected = link.logger.connection_status() == ConnectionStatus::connected;
            open_values_view(tables->view, tables->lookups, tables->options.dates(), prompter, &window, connected);
        });
        QObject::connect(&data, &DataPage::realtime_requested, &window, [&] {
            // Closed by the user, the display hands back to the Data page, which reads the logger's status again.
            run_realtime(link.logger.record(), tables->lookups, link.commands, link.logger, clock, prompter, &window,
                         [&] {
                             data.status_panel().refresh();
                             if (link.logger.connection_status() == ConnectionStatus::connected)
                                 window.conect_refresh();
                         });
        });
        window.show();
        result = QApplication::exec();
    }
    link.usb.usb_close();
    backup_on_close(*tables, settings, prompter);
    return result;
}
