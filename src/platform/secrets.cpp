#include "platform/secrets.h"

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

namespace varo {
namespace {

constexpr QByteArrayView prefix = "sealed:";

} // namespace

QString SecretBox::default_key_path() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("varo2/secret.key");
}

std::optional<QByteArray> SecretBox::key(bool make) const {
    if (sodium_init() < 0)
        return std::nullopt;
    QFile file(key_path_);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
        if (!make)
            return std::nullopt;
        throw FileError(FileError::Kind::damaged, key_path_, "the key has the wrong length");
    }
    if (!make)
        return std::nullopt;
    const QString folder = QFileInfo(key_path_).absolutePath();
    if (!QDir().mkpath(folder))
        throw FileError(FileError::Kind::unwritable, key_path_, "its folder cannot be made");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    replace_file(key_path_, [&](QFileDevice& out) {
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        write_all(out, key);
    });
    return key;
}

QString SecretBox::seal(const QString& secret) const {
    if (secret.isEmpty())
        return {};
    const std::optional<QByteArray> made = this->key(true);
    // Without a working crypto library nothing is stored rather than the secret in the clear.
    if (!made)
        throw FileError(FileError::Kind::unwritable, key_path_, "the crypto library cannot start");
    const QByteArray& key = *made;
    const QByteArray plain = secret.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, reinterpret_cast<const unsigned char*>(key.data()));
    return QString::fromLatin1(prefix.toByteArray() + sealed.toBase64());
}

std::optional<QString> SecretBox::open(const QString& sealed) const {
    if (sealed.isEmpty())
        return QString();
    const QByteArray text = sealed.toLatin1();
    if (!text.startsWith(prefix))
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromBase64(text.sliced(prefix.size()));
    const auto key = this->key(false);
    if (!key || bytes.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype length = bytes.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(length - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   length, nonce, reinterpret_cast<const unsigned char*>(key->data())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

} // namespace varo
