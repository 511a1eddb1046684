// The tray gatherer: an icon in the notification area that collects samples from FTP sites and SMS messages on a timer
// and hands them to the main program.
#include "platform/clock.h"
#include "platform/ftdi_driver.h"
#include "platform/ftp/ftp_client.h"
#include "platform/secrets.h"
#include "platform/settings.h"
#include "tray/jexor.h"
#include "widgets/application.h"
#include "widgets/message_boxes.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    using namespace varo;
    QApplication application(argc, argv);
    set_up_application("varo_jex");
    // Its windows come and go; only EXIT ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const QDir working_folder = QDir::current();
    SystemClock clock;
    MessageBoxes boxes;
    const Settings settings(working_folder);
    FtdiDriver usb(settings);
    CurlFtpClients ftp(clock);
    const SecretBox secrets(SecretBox::default_key_path());
    Jexor jexor({working_folder, clock, boxes, usb, ftp, secrets, settings.ftp_port()});
    // Every table is on the disk after each change, so nothing is left to finish: a scan that waits is dropped.
    QObject::connect(&jexor, &Jexor::exit_requested, [] { std::quick_exit(EXIT_SUCCESS); });
    if (!jexor.start())
        return EXIT_SUCCESS;
    return QApplication::exec();
}
