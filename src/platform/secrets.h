// Secrets that the tables must hold and give back, such as the password of an FTP site: sealed with a key of the
// user's own that no other account can read.
#pragma once

#include <QString>

#include <optional>

namespace varo {

class SecretBox {
public:
    /// The key file is made, readable by its owner only, the first time a secret is sealed.
    explicit SecretBox(QString key_path) : key_path_(std::move(key_path)) {}

    /// In the user's configuration folder.
    static QString default_key_path();

    /// Printable, and different each time. An empty text stays empty. Throws a FileError when the key cannot be
    /// written.
    QString seal(const QString& secret) const;
    /// Nothing when the text was not sealed with this key or has been changed.
    std::optional<QString> open(const QString& sealed) const;

private:
    std::optional<QByteArray> key(bool make) const;

    QString key_path_;
};

} // namespace varo
