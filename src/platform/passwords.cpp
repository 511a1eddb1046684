#include "platform/passwords.h"

#include <sodium.h>

#include <array>
#include <new>

namespace varo {
namespace {

static_assert(password_hash_width >= crypto_pwhash_STRBYTES);

// Argon2id at the usual least cost for logins, which keeps a first start, with its four hashes, quick.
constexpr unsigned long long passes = 2;
constexpr std::size_t memory = std::size_t{19} << 20;

QByteArray compared_form(const QString& password) {
    return password.trimmed().toUpper().toUtf8();
}

} // namespace

QString hash_password(const QString& password) {
    const QByteArray text = compared_form(password);
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (sodium_init() < 0 || crypto_pwhash_str(hash.data(), text.constData(), text.size(), passes, memory) != 0)
        throw std::bad_alloc();
    return QString::fromLatin1(hash.data());
}

bool password_matches(const QString& password, const QString& stored_hash) {
    const QByteArray text = compared_form(password);
    const QByteArray hash = stored_hash.toLatin1().leftJustified(crypto_pwhash_STRBYTES, '\0');
    return sodium_init() >= 0 && crypto_pwhash_str_verify(hash.constData(), text.constData(), text.size()) == 0;
}

} // namespace varo
