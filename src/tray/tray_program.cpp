/*
 * Wires the tray program's parts into one Jexor and turns its exit request into a process end that
 * runs no destructors.
 */
#include "tray/tray_program.h"

#include <cstdlib>

namespace varo {

TrayProgram::TrayProgram(const QDir& working_folder)
    : settings(working_folder), usb(settings), ftp(clock), secrets(SecretBox::default_key_path()),
      jexor({working_folder, clock, boxes, usb, ftp, secrets, settings.ftp_port(), settings.ftp_rest(),
             settings.ftp_notice()}) {
    QObject::connect(&jexor, &Jexor::exit_requested, [] { std::quick_exit(EXIT_SUCCESS); });
}

} // namespace varo
