// Passwords in their stored form: a salted one-way hash of the trimmed text in capitals.
#pragma once

#include <QString>

namespace varo {

/// The longest text that hash_password() gives.
constexpr int password_hash_width = 128;

QString hash_password(const QString& password);

/// False for a stored text that is no hash, an empty one included.
bool password_matches(const QString& password, const QString& stored_hash);

} // namespace varo
