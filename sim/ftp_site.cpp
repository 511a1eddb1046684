/*
 * Runs a small Python FTP server as a child process, passing the script and its settings on the
 * command line.
 */
#include "sim/ftp_site.h"

namespace varo::sim {

void start_ftp_site(QProcess& process, const QString& root, const QString& user, const QString& password) {
    // Port 0 lets the system choose a free port, so the caller must read the printed one before
    // connecting. The thread notices within about a second that its parent has changed, and
    // os._exit ends the whole process, where sys.exit would end only that thread. With -c,
    // sys.argv[0] is the switch itself, so root is argv[1].
    const char* script = "import logging, os, sys, threading, time\n"
                         "parent = os.getppid()\n"
                         "def end_with_parent():\n"
                         "    while os.getppid() == parent:\n"
                         "        time.sleep(1)\n"
                         "    os._exit(0)\n"
                         "threading.Thread(target=end_with_parent, daemon=True).start()\n"
                         "from pyftpdlib.authorizers import DummyAuthorizer\n"
                         "from pyftpdlib.handlers import FTPHandler\n"
                         "from pyftpdlib.servers import FTPServer\n"
                         "logging.basicConfig(level=logging.ERROR)\n"
                         "users = DummyAuthorizer()\n"
                         "users.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm='elrdw')\n"
                         "FTPHandler.authorizer = users\n"
                         "server = FTPServer(('127.0.0.1', 0), FTPHandler)\n"
                         "print(server.address[1], flush=True)\n"
                         "server.serve_forever()\n";
    // Debian's own interpreter, which has the server library among its packages.
    process.start("/usr/bin/python3", {"-c", script, root, user, password});
}

} // namespace varo::sim
