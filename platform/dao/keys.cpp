/*
 * Derives key bytes from passwords with PBKDF2-HMAC-SHA256 on libsodium, and handles the 48-byte
 * raw keys that take a password's place. hashPassword and rawKeyFor both run through pbkdf2Sha256
 * and differ in salt, rounds and output length. rawKeyText needs the whole raw key, while
 * carriesSalt compares just its last 16 bytes with the head of a file. Failure comes back as an
 * empty array or false.
 */
#include "platform/dao/keys.h"

#include <QFile>

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace dao {

namespace {

// As many rounds as SQLCipher gives a passphrase, so that the raw key is no
// easier to find from a file than the password was.
constexpr int kRawKeyIterations = 64000;
// Used as the salt, so one password gives the same raw key each time; another text here would give
// keys that no longer match files already written.
const QByteArray kRawKeyLabel = QByteArrayLiteral("Quizmill: the key of the program's own files");

} // namespace

QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    if (iterations < 1 || length < 1 || sodium_init() < 0)
        return {};
    // The HMAC's key schedule is done once; each round copies it.
    crypto_auth_hmacsha256_state keyed;
    crypto_auth_hmacsha256_init(&keyed, reinterpret_cast<const unsigned char *>(password.constData()),
                                size_t(password.size()));
    QByteArray out(length, Qt::Uninitialized);
    unsigned char u[crypto_auth_hmacsha256_BYTES];
    unsigned char t[crypto_auth_hmacsha256_BYTES];
    // Blocks count from 1, and the number goes in big-endian after the salt. A length of 48 takes
    // two blocks: 32 bytes, then the first 16 of the next 32.
    quint32 block = 1;
    for (int done = 0; done < length; done += int(sizeof t), ++block) {
        const unsigned char index[4] = {static_cast<unsigned char>(block >> 24),
                                        static_cast<unsigned char>(block >> 16), static_cast<unsigned char>(block >> 8),
                                        static_cast<unsigned char>(block)};
        crypto_auth_hmacsha256_state state = keyed;
        crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char *>(salt.constData()),
                                      quint64(salt.size()));
        crypto_auth_hmacsha256_update(&state, index, sizeof index);
        crypto_auth_hmacsha256_final(&state, u);
        std::memcpy(t, u, sizeof t);
        // The HMAC above was round one, so with iterations at 1 this loop is skipped.
        for (int round = 1; round < iterations; ++round) {
            state = keyed;
            crypto_auth_hmacsha256_update(&state, u, sizeof u);
            crypto_auth_hmacsha256_final(&state, u);
            for (size_t i = 0; i < sizeof t; ++i)
                t[i] ^= u[i];
        }
        std::memcpy(out.data() + done, t, size_t(std::min<int>(int(sizeof t), length - done)));
    }
    sodium_memzero(u, sizeof u);
    sodium_memzero(t, sizeof t);
    sodium_memzero(&keyed, sizeof keyed);
    return out;
}

QByteArray hashPassword(const QString &password, const QByteArray &salt, int iterations)
{
    return pbkdf2Sha256(password.toUtf8(), salt, iterations, 32);
}

QByteArray rawKeyFor(const QString &password)
{
    return pbkdf2Sha256(password.toUtf8(), kRawKeyLabel, kRawKeyIterations, kRawKeyBytes + kRawSaltBytes);
}

bool isRawKey(const QByteArray &rawKey) { return rawKey.size() == kRawKeyBytes + kRawSaltBytes; }

QByteArray rawKeyText(const QByteArray &rawKey)
{
    if (!isRawKey(rawKey))
        return {};
    return "x'" + rawKey.toHex() + "'";
}

bool carriesSalt(const QString &path, const QByteArray &rawKey)
{
    if (!isRawKey(rawKey))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than 16 bytes yields a shorter read and so no match.
    return file.read(kRawSaltBytes) == rawKey.right(kRawSaltBytes);
}

} // namespace dao
