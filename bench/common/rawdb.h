#pragma once
// The baselines' side: the bare SQLCipher API.
//
// SQLCipher turns a passphrase into the page key on every open (PBKDF2 with
// tens of thousands of rounds). That one step takes most of an open, on the
// layer's side and the baseline's alike, and hides what the layer itself
// costs; the program's own files have a raw key and skip it. These helpers
// open a file with the key the layer gives it, set the process-wide default
// round count, and copy a file under another key (a password-keyed copy of
// a shipped file stands for a maker's package).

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

// Writes a copy of `from` (opened with fromKey) to `to`, encrypted with
// toKey (a passphrase, with the default rounds in force, or a raw key's text).
bool copyWithKey(const QString &from, const QByteArray &fromKey, const QString &to, const QByteArray &toKey,
                 QString *error = nullptr);

} // namespace bench
