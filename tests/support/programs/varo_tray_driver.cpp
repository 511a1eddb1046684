// The tray program as varo_jex builds it, in a working folder, as a process of its own, with one thing more: a line
// "scan" on its input runs a scan at once, as the menu's "Scan Now" does. Tests that end it in the middle of a scan
// need not wait a minute for its timer. It writes "started" once the modem is set up and the timer runs.
#include "tray/tray_program.h"
#include "widgets/application.h"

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

    TrayProgram tray(QDir::current());
    Jexor& jexor = tray.jexor;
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
