/*
 * Signs a file together with a short text header and checks such signatures, using libsodium's
 * multi-part signing. signFile builds the header, feeds it and the file through one state and
 * returns the header with a Base64 signature line added. verifyFile takes that text apart,
 * rebuilds the same header bytes and feeds them the same way, so both sides depend on feed's
 * order: header first, then file.
 */
#include "platform/signing.h"

#include <QFile>
#include <QList>

#include <optional>

#include <sodium.h>

namespace platform::signing {

namespace {

const QByteArray kMagic = QByteArrayLiteral("Quizmill-Signature: 1");

// Name and kind must hold no line feed, since verifyFile accepts exactly five lines.
QByteArray header(const QString &name, const QString &kind, const QString &expires)
{
    return kMagic + '\n' + "Name: " + name.toUtf8() + '\n' + "Kind: " + kind.toUtf8() + '\n' + "Expires: "
        + expires.toUtf8() + '\n';
}

QString isoDate(const QDateTime &when)
{
    // UTC makes the text end in Z, so it means the same moment in every time zone. Fractions of a
    // second are dropped.
    return when.toUTC().toString(Qt::ISODate);
}

// Feeds the header and the file into a signing state; false when the file
// cannot be read.
bool feed(crypto_sign_state &state, const QByteArray &head, const QString &path)
{
    // The header is already in the state when opening the file fails, so after false the state
    // must be given up.
    crypto_sign_update(&state, reinterpret_cast<const unsigned char *>(head.constData()),
                       static_cast<unsigned long long>(head.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        // Only the n bytes just read are fed; the last block is usually shorter than the buffer.
        crypto_sign_update(&state, reinterpret_cast<const unsigned char *>(buffer.constData()),
                           static_cast<unsigned long long>(n));
    }
    return true;
}

} // namespace

bool available()
{
    // sodium_init gives 0 at the first start, 1 when already started and -1 on failure. The static
    // keeps the answer for later calls.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

KeyPair newKeyPair()
{
    if (!available())
        return {};
    QByteArray seed(kSeedBytes, Qt::Uninitialized);
    randombytes_buf(seed.data(), static_cast<size_t>(seed.size()));
    return keyPairFromSeed(seed);
}

KeyPair keyPairFromSeed(const QByteArray &seed)
{
    if (!available() || seed.size() != kSeedBytes)
        return {};
    KeyPair pair;
    // The library writes through bare pointers, so both arrays need their full size beforehand.
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char *>(pair.publicKey.data()),
                             reinterpret_cast<unsigned char *>(pair.secretKey.data()),
                             reinterpret_cast<const unsigned char *>(seed.constData()));
    return pair;
}

QByteArray signFile(const QString &path, const QString &name, const QString &kind, const QDateTime &expires,
                    const QByteArray &secretKey)
{
    if (!available() || secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return QByteArray();
    const QByteArray head = header(name, kind, isoDate(expires));
    crypto_sign_state state;
    crypto_sign_init(&state);
    if (!feed(state, head, path))
        return QByteArray();
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_final_create(&state, reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(secretKey.constData()));
    // The signature line is added after signing and is not itself covered.
    return head + "Signature: " + signature.toBase64() + '\n';
}

Verdict verifyFile(const QString &path, const QByteArray &signatureText, const QByteArray &publicKey,
                   const QString &name, const QString &kind, const QDateTime &now)
{
    // Tested first, so without a usable key even an empty signature text gives NoKey.
    if (!available() || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return Verdict::NoKey;
    if (signatureText.trimmed().isEmpty())
        return Verdict::Missing;
    // Exactly five lines, in this order; a CR before a line feed is allowed.
    QList<QByteArray> lines = signatureText.split('\n');
    // signFile ends its text with a line feed, which split turns into a sixth, empty piece; it is
    // dropped here.
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        // The header is later rebuilt with plain line feeds, so a text whose line ends became CR
        // LF still verifies.
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (lines.size() != 5 || lines.at(0) != kMagic)
        return Verdict::Malformed;
    auto field = [&lines](int i, const char *key) -> std::optional<QByteArray> {
        const QByteArray prefix = QByteArray(key) + ": ";
        if (!lines.at(i).startsWith(prefix))
            return std::nullopt;
        return lines.at(i).mid(prefix.size());
    };
    const auto signedName = field(1, "Name");
    const auto signedKind = field(2, "Kind");
    const auto expires = field(3, "Expires");
    const auto encoded = field(4, "Signature");
    if (!signedName || !signedKind || !expires || !encoded)
        return Verdict::Malformed;
    // Stray characters fail the decoding instead of being skipped. The length is checked because
    // the verifying call reads a fixed number of bytes.
    auto decoded = QByteArray::fromBase64Encoding(*encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_BYTES)
        return Verdict::Malformed;
    const QDateTime expiry = QDateTime::fromString(QString::fromUtf8(*expires), Qt::ISODate);
    // Only the form of the date is judged here; the comparison with now waits until the signature
    // has held.
    if (!expiry.isValid())
        return Verdict::Malformed;

    // The facts are checked only once the signature holds, so a forged
    // signature file is told as such, not as a wrong name.
    crypto_sign_state state;
    crypto_sign_init(&state);
    // Built from the lines received, not from the name and kind asked for. This is what lets
    // WrongFile be told apart from BadSignature.
    const QByteArray head = lines.at(0) + '\n' + lines.at(1) + '\n' + lines.at(2) + '\n' + lines.at(3) + '\n';
    if (!feed(state, head, path))
        return Verdict::Unreadable;
    if (crypto_sign_final_verify(&state, reinterpret_cast<unsigned char *>(decoded.decoded.data()),
                                 reinterpret_cast<const unsigned char *>(publicKey.constData()))
        != 0)
        return Verdict::BadSignature;
    if (QString::fromUtf8(*signedName) != name || QString::fromUtf8(*signedKind) != kind)
        return Verdict::WrongFile;
    // The moment of expiry itself already counts as expired.
    if (expiry <= now)
        return Verdict::Expired;
    return Verdict::Good;
}

} // namespace platform::signing
