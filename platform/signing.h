#pragma once
// Signed downloads: Ed25519 signatures (libsodium) over a downloaded file and
// the facts it is offered for. A signature file is small text beside the
// download:
//
//   Quizmill-Signature: 1
//   Name: NF120.qmpkg          (the file's name, as it was asked for)
//   Kind: dp                   (dp package, qm engine update, th theme)
//   Expires: 2027-06-01T00:00:00Z
//   Signature: <base64 of the 64-byte signature>
//
// The signature covers the first four lines exactly as written (each ended
// by a line feed) followed by every byte of the file, so a signature cannot
// be moved to another name or kind, nor outlive its date.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace platform::signing {

constexpr int kPublicKeyBytes = 32;
constexpr int kSeedBytes = 32;

struct KeyPair
{
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes
};

// False only when the library cannot start.
bool available();
KeyPair newKeyPair();
// The key pair of a 32-byte seed; empty keys for a seed of another length.
KeyPair keyPairFromSeed(const QByteArray &seed);

// The signature file text for the file at path; empty when the file cannot
// be read or the key is no secret key.
QByteArray signFile(const QString &path, const QString &name, const QString &kind, const QDateTime &expires,
                    const QByteArray &secretKey);

enum class Verdict {
    Good,
    Missing,      // no signature text
    Malformed,    // not a signature file of ours
    WrongFile,    // signed for another name or kind
    Expired,
    BadSignature, // the file or the facts were changed, or another key signed
    Unreadable,   // the file cannot be read
    NoKey         // no public key to check with
};

// Checks the file at path against the signature text for the name and kind
// it was asked for, at the moment now.
Verdict verifyFile(const QString &path, const QByteArray &signatureText, const QByteArray &publicKey,
                   const QString &name, const QString &kind, const QDateTime &now);

} // namespace platform::signing
