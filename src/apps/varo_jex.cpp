// The tray gatherer: an icon in the notification area that collects samples from FTP sites and SMS messages on a timer
// and hands them to the main program.
#include "platform/files.h"
#include "tray/tray_program.h"
#include "widgets/application.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    using namespace varo;
    QApplication application(argc, argv);
    set_up_application("varo_jex");
    // Its windows come and go; only EXIT ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    TrayProgram tray(QDir::current());
    // A program that was killed in the middle of a write leaves its unfinished copy beside the file. Only those of
    // processes that are gone are removed, so a copy that runs already keeps its own; and this is done before the
    // modem's set-up, whose boxes may wait long for the user.
    remove_unfinished_files(QDir::current());
    if (!tray.jexor.start())
        return EXIT_SUCCESS;
    return QApplication::exec();
}
