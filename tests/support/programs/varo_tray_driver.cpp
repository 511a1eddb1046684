// The tray program as varo_jex builds it, in a working folder, as a process of its own, with one thing more: a line
// "scan" on its input runs a scan at once, as the menu's "Scan Now" does. Tests that end it in the middle of a scan
// need not wait a minute for its timer. It writes "started" once the modem is set up and the timer runs.
#include "platform/clock.h"
#include "platform/ftdi_driver.h"
#include "platform/ftp/ftp_client.h"
#include "platform/secrets.h"
#include "platform/settings.h"
#include "tray/jexor.h"
#include "widgets/application.h"
#include "widgets/message_boxes.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace varo;
    QApplication application(argc, argv);
    set_up_application("varo_jex");
    QApplication::setQuitOnLastWindowClosed(false);

    const QDir working_folder = QDir::current();
    SystemClock clock;
    MessageBoxes boxes;
    const Settings settings(working_folder);
    FtdiDriver usb(settings);
    CurlFtpClients ftp(clock);
    const SecretBox secrets(SecretBox::default_key_path());
    Jexor jexor({working_folder, clock, boxes, usb, ftp, secrets, settings.ftp_port()});
    QObject::connect(&jexor, &Jexor::exit_requested, [] { std::quick_exit(EXIT_SUCCESS); });
    if (!jexor.start())
        return EXIT_FAILURE;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        // Lines that came together wait in the stream's buffer, where the notifier cannot see them.
        do {
            std::string line;
            if (!std::getline(std::cin, line)) {
                input.setEnabled(false);
                return;
            }
            if (line == "scan")
                jexor.scan_now();
        } while (std::cin.rdbuf()->in_avail() > 0);
    });
    std::cout << "started" << std::endl;
    return QApplication::exec();
}
