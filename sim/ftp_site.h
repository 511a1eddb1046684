// A real FTP server on the loopback address, for the tests and the demonstration to collect from.
#pragma once

#include <QProcess>

namespace varo::sim {

/// Starts a server in `process` that serves the folder `root` to one user. Its first line of output is the port that
/// it listens on; it ends by itself once the program that started it has gone.
void start_ftp_site(QProcess& process, const QString& root, const QString& user, const QString& password);

} // namespace varo::sim
