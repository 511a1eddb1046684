#include "platform/clock.h"
#include "platform/files.h"
#include "platform/ftp/ftp_client.h"

#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

namespace varo {
namespace {

size_t gather(char* data, size_t size, size_t count, void* into) {
    static_cast<QByteArray*>(into)->append(data, static_cast<qsizetype>(size) * static_cast<qsizetype>(count));
    return size * count;
}

class CurlFtpClient final : public FtpClient {
public:
    CurlFtpClient(Clock& clock, FtpTimeouts timeouts)
        : clock_(clock), timeouts_(timeouts), easy_(curl_easy_init()), multi_(curl_multi_init()) {}

    ~CurlFtpClient() override {
        if (multi_)
            curl_multi_cleanup(multi_);
        if (easy_)
            curl_easy_cleanup(easy_);
    }

    bool connect(const QString& host, int port, const QString& user, const QString& password) override {
        if (host.isEmpty() || host.contains(QRegularExpression("[\\s/@?#\\\\]")))
            return fail(CURLE_URL_MALFORMAT, "the site's address is not a host name");
        const QByteArray ace = QUrl::toAce(host);
        if (ace.isEmpty())
            return fail(CURLE_URL_MALFORMAT, "the site's address is not a host name");
        base_ = "ftp://" + ace + ':' + QByteArray::number(port) + '/';
        user_ = user.toUtf8();
        password_ = password.toUtf8();
        prepare(base_);
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
        connected_ = perform();
        return connected_;
    }

    bool list_files(const QString& mask, QStringList& names) override {
        QByteArray listing;
        prepare(base_);
        curl_easy_setopt(easy_, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, gather);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &listing);
        if (!perform())
            return false;
        const QRegularExpression pattern(
            QRegularExpression::wildcardToRegularExpression(mask, QRegularExpression::UnanchoredWildcardConversion),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern.pattern()),
                                       QRegularExpression::CaseInsensitiveOption);
        for (const QByteArray& line : listing.split('\n')) {
            QString name = QString::fromUtf8(line);
            if (name.endsWith(u'\r'))
                name.chop(1);
            if (!name.isEmpty() && whole.match(name).hasMatch())
                names << name;
        }
        return true;
    }

    bool download(const QString& name, const QString& local_path, std::optional<std::int64_t>& modified) override {
        modified.reset();
        if (!is_plain_remote_name(name))
            return fail(CURLE_URL_MALFORMAT, "the name is not a plain file name");
        QByteArray content;
        prepare(base_ + QUrl::toPercentEncoding(name));
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, gather);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &content);
        // Asked before the transfer, so that the time belongs to the bytes that follow it.
        curl_easy_setopt(easy_, CURLOPT_FILETIME, 1L);
        if (!perform())
            return false;
        curl_off_t time = -1;
        if (curl_easy_getinfo(easy_, CURLINFO_FILETIME_T, &time) == CURLE_OK && time >= 0)
            modified = std::int64_t(time);
        try {
            replace_file(local_path, content);
        } catch (const FileError& error) {
            return fail(CURLE_WRITE_ERROR, error.message());
        }
        return true;
    }

    bool remove(const QString& name) override {
        if (!is_plain_remote_name(name))
            return fail(CURLE_URL_MALFORMAT, "the name is not a plain file name");
        const QByteArray command = "DELE " + name.toUtf8();
        curl_slist* commands = curl_slist_append(nullptr, command.constData());
        prepare(base_);
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(easy_, CURLOPT_QUOTE, commands);
        const bool done = perform();
        curl_easy_setopt(easy_, CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(commands);
        return done;
    }

    void logout() override {
        // Cleaning up the handle sends QUIT on the connection that it holds.
        if (easy_)
            curl_easy_cleanup(easy_);
        easy_ = curl_easy_init();
        connected_ = false;
    }

    int last_error_code() const override { return code_; }
    QString last_error() const override { return error_; }

private:
    void prepare(const QByteArray& url) {
        curl_easy_reset(easy_);
        error_buffer_[0] = '\0';
        curl_easy_setopt(easy_, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy_, CURLOPT_USERNAME, user_.constData());
        curl_easy_setopt(easy_, CURLOPT_PASSWORD, password_.constData());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_buffer_);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, long(timeouts_.connect.count()));
        curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(timeouts_.stalled.count()));
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, long(timeouts_.stalled.count()));
    }

    /// Runs the prepared request while events run.
    bool perform() {
        if (!easy_ || !multi_)
            return fail(CURLE_OUT_OF_MEMORY, "the FTP library could not be set up");
        curl_multi_add_handle(multi_, easy_);
        int running = 1;
        CURLcode result = CURLE_OK;
        while (running > 0) {
            if (curl_multi_perform(multi_, &running) != CURLM_OK)
                break;
            if (running > 0) {
                curl_multi_poll(multi_, nullptr, 0, 20, nullptr);
                clock_.let_events_run();
            }
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy_)
                result = message->data.result;
        curl_multi_remove_handle(multi_, easy_);
        if (result == CURLE_OK)
            return true;
        const QString detail = QString::fromUtf8(error_buffer_).trimmed();
        return fail(result, detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(result)) : detail);
    }

    bool fail(int code, const QString& text) {
        code_ = code;
        error_ = text;
        return false;
    }

    Clock& clock_;
    FtpTimeouts timeouts_;
    CURL* easy_;
    CURLM* multi_;
    QByteArray base_;
    QByteArray user_;
    QByteArray password_;
    bool connected_ = false;
    int code_ = 0;
    QString error_;
    char error_buffer_[CURL_ERROR_SIZE] = {};
};

} // namespace

CurlFtpClients::CurlFtpClients(Clock& clock, FtpTimeouts timeouts) : clock_(clock), timeouts_(timeouts) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlFtpClients::~CurlFtpClients() {
    curl_global_cleanup();
}

std::unique_ptr<FtpClient> CurlFtpClients::make() {
    return std::make_unique<CurlFtpClient>(clock_, timeouts_);
}

bool is_plain_remote_name(const QString& name) {
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    return std::ranges::none_of(name, [](QChar character) {
        return character == u'/' || character == u'\\' || character.category() == QChar::Other_Control;
    });
}

} // namespace varo
