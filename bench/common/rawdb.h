#pragma once
// The baselines' side: the bare SQLCipher API.
//
// SQLCipher turns the passphrase into the page key on every open (PBKDF2 with
// tens of thousands of rounds). That one step takes most of an open, on the
// layer's side and the baseline's alike, and hides what the layer itself
// costs. These helpers let a benchmark take it out on both sides: a copy of a
// file encrypted with the same passphrase but a fixed, small round count,
// opened while the process-wide default round count is the same.

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace bench {

// Opens a file as the database layer does (read-write, no mutex, keyed) and
// proves it with a read of sqlite_master; nullptr when any step fails.
sqlite3 *openRaw(const QString &path, const QByteArray &key);
// The same, then closes it: a whole open on the bare API.
bool openAndClose(const QString &path, const QByteArray &key);

// The process-wide default of the key derivation's rounds for new
// connections; 0 when it cannot be read.
int defaultKdfIterations();
bool setDefaultKdfIterations(int iterations);

// Sets the default for as long as it lives, then puts the previous one back.
class KdfIterations {
public:
    explicit KdfIterations(int iterations);
    ~KdfIterations();
    KdfIterations(const KdfIterations &) = delete;
    KdfIterations &operator=(const KdfIterations &) = delete;
    bool ok() const { return m_ok; }

private:
    int m_previous;
    bool m_ok;
};

// Writes a copy of `from` (opened with key and the current default rounds)
// to `to`, encrypted with the same key and `iterations` rounds.
bool copyWithKdfIterations(const QString &from, const QString &to, const QByteArray &key, int iterations,
                           QString *error = nullptr);

} // namespace bench
