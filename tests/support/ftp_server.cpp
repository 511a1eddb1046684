/*
 * Runs each server as a child process and learns its port from the first line that it prints, so a
 * constructor waits until that line arrives or the wait runs out. Files are put and listed
 * directly in the served folder, without going through FTP.
 */
#include "support/ftp_server.h"

#include "sim/ftp_site.h"
#include "support/outside.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

int port_from(QProcess& process) {
    const bool started = process.waitForStarted(10000) && process.waitForReadyRead(20000);
    EXPECT_TRUE(started) << process.readAllStandardError().constData();
    // With no output the line is empty and the port becomes 0, after the failed expectation above
    // has reported it.
    return process.readLine().trimmed().toInt();
}

void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}

} // namespace

FtpServer::FtpServer() {
    sim::start_ftp_site(process_, root_.path(), user, password);
    port_ = port_from(process_);
}

FtpServer::~FtpServer() {
    stop(process_);
}

void FtpServer::put(const QString& name, const QByteArray& content, const QDateTime& modified) const {
    QFile file(QDir(root_.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Data still buffered would be written after the time is set, and would replace it with the
    // present time.
    file.flush();
    if (modified.isValid()) {
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

QStringList FtpServer::files() const {
    return QDir(root_.path()).entryList(QDir::Files, QDir::Name);
}

SilentSite::SilentSite() {
    // Port 0 lets the system choose a free one. The output is flushed because Python holds back
    // what it prints to a pipe, and the list keeps each connection from being closed when its
    // variable is reused.
    const char* script = "import socket, time\n"
                         "server = socket.socket()\n"
                         "server.bind(('127.0.0.1', 0))\n"
                         "server.listen(5)\n"
                         "print(server.getsockname()[1], flush=True)\n"
                         "held = []\n"
                         "for _ in range(20):\n"
                         "    connection, _ = server.accept()\n"
                         "    held.append(connection)\n"
                         "time.sleep(60)\n";
    process_.start(system_python, {"-c", script});
    port_ = port_from(process_);
}

SilentSite::~SilentSite() {
    stop(process_);
}

} // namespace varo
