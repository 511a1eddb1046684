// Fetching the files that loggers leave on FTP sites.
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace varo {

class Clock;

/// One session with one site. Every operation lets events run while it waits, and gives up on a site that stays
/// silent. After a failure last_error() says why; it never holds the password.
class FtpClient {
public:
    virtual ~FtpClient() = default;

    virtual bool connect(const QString& host, int port, const QString& user, const QString& password) = 0;
    /// The names in the site's first folder that match a mask such as "*.qk*", in any letter case.
    virtual bool list_files(const QString& mask, QStringList& names) = 0;
    /// Writes the remote file to `local_path`, replacing it in one step. `modified` gets the file's modification time
    /// in seconds since 1970 as the site tells it, or nothing from a site that does not.
    virtual bool download(const QString& name, const QString& local_path, std::optional<std::int64_t>& modified) = 0;
    virtual bool remove(const QString& name) = 0;
    virtual void logout() = 0;

    virtual int last_error_code() const = 0;
    virtual QString last_error() const = 0;
};

/// Makes a client for each collection.
class FtpClients {
public:
    virtual ~FtpClients() = default;
    virtual std::unique_ptr<FtpClient> make() = 0;
};

/// How long a site may keep us waiting.
struct FtpTimeouts {
    std::chrono::seconds connect{15};
    /// A transfer that moves nothing for this long is abandoned.
    std::chrono::seconds stalled{30};
};

/// The real client, through libcurl.
class CurlFtpClients final : public FtpClients {
public:
    /// The library is set up for as long as this object lives.
    explicit CurlFtpClients(Clock& clock, FtpTimeouts timeouts = {});
    CurlFtpClients(const CurlFtpClients&) = delete;
    CurlFtpClients& operator=(const CurlFtpClients&) = delete;
    ~CurlFtpClients() override;
    std::unique_ptr<FtpClient> make() override;

private:
    Clock& clock_;
    FtpTimeouts timeouts_;
};

/// Whether a name from a site's listing can be asked for by name: no path separator, no control character.
bool is_plain_remote_name(const QString& name);

} // namespace varo
