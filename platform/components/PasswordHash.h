#pragma once

#include <QString>

// Argon2id password hashes (libsodium's encoded form, salt and parameters included).
namespace PasswordHash {

QString hash(const QString& password);
// False for an empty or malformed hash: a user without a password cannot log in.
bool verify(const QString& encodedHash, const QString& password);

}  // namespace PasswordHash
