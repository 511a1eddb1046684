// A real FTP server on the loopback address, serving a folder of its own for as long as this object lives.
#pragma once

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace varo {

class FtpServer {
public:
    static constexpr const char* user = "logger";
    static constexpr const char* password = "pa ss:word";

    FtpServer();
    ~FtpServer();

    /// Writes the file as an upload leaves it, with the modification time given or the present one.
    void put(const QString& name, const QByteArray& content, const QDateTime& modified = {}) const;
    /// The names in its folder, sorted.
    QStringList files() const;

    int port() const { return port_; }

private:
    QTemporaryDir root_;
    QProcess process_;
    int port_ = 0;
};

/// Listens on loopback and accepts connections, but never says a word.
class SilentSite {
public:
    SilentSite();
    ~SilentSite();
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

} // namespace varo
