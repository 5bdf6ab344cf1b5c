/*
 * Makes and checks libsodium Argon2id encoded hashes. The library is started once per process, and
 * the UTF-8 copy of each password is wiped after use.
 */
#include "platform/components/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/components/Secrets.h"

namespace {
void ensureSodium() {
    // The function-local static runs sodium_init once. A failed start makes every later call
    // throw.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

namespace PasswordHash {

QString hash(const QString& password) {
    ensureSodium();
    QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc =
        crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13);
    wipeSecret(utf8);
    if (rc != 0) throw std::runtime_error("out of memory while hashing a password");
    // The encoded hash is a NUL-terminated ASCII string, so the Latin-1 conversion keeps it
    // exactly.
    return QString::fromLatin1(out);
}

bool verify(const QString& encodedHash, const QString& password) {
    ensureSodium();
    const QByteArray h = encodedHash.toLatin1();
    // The encoding plus its terminator must fit in crypto_pwhash_STRBYTES, so empty or overlong
    // text is rejected before libsodium reads it.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES) return false;
    QByteArray utf8 = password.toUtf8();
    const bool matches =
        crypto_pwhash_str_verify(h.constData(), utf8.constData(),
                                 static_cast<unsigned long long>(utf8.size())) == 0;
    wipeSecret(utf8);
    return matches;
}

}  // namespace PasswordHash
