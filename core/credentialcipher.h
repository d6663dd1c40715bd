#pragma once
// Turns the scrambled credentials kept in the program back into their plain
// values at the moment they are needed. A position-dependent shift by a
// 16-character key, folded into the printable range; all arithmetic 16-bit.

#include <QString>

class clsCredentialCipher {
public:
    explicit clsCredentialCipher(const QString &key);

    QString Dencrypt2(const QString &text) const; // passwords
    QString dencrypt3(const QString &text) const; // the workspace user name

    static qint16 wrapModulo(qint16 x, qint16 l);
    static qint16 wrapPrintable(qint16 c);

    // The stored forms, made at build time; deciphering gives the plain value
    // back for any value of printable characters.
    QString scramble2(const QString &plain) const;
    QString scramble3(const QString &plain) const;

private:
    QString decipher(const QString &text, qint16 offset) const;
    QString scramble(const QString &plain, qint16 offset) const;
    QByteArray m_key;
};
