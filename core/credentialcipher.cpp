/*
 * Scrambles and deciphers short texts by shifting each character by a key character and folding
 * the result into the 95 printable codes 32 to 126. Both directions pick the key character by
 * position and share an offset, 0 or 80, so a text returns only through the partner with the same
 * offset.
 */
#include "core/credentialcipher.h"

clsCredentialCipher::clsCredentialCipher(const QString &key)
    : m_key(key.toLatin1())
{
}

qint16 clsCredentialCipher::wrapModulo(qint16 x, qint16 l)
{
    if (l == 0)
        return 0;
    const qint16 r = qint16(x % l);
    // Positions count from 1, so a zero remainder means the last one: with l = 16, 16 stays 16 and
    // 17 becomes 1.
    return r == 0 ? l : r;
}

qint16 clsCredentialCipher::wrapPrintable(qint16 c)
{
    // Four single steps, not a loop: values far outside stay outside.
    if (c > 126) c = qint16(c - 95);
    if (c > 126) c = qint16(c - 95);
    if (c < 32) c = qint16(c + 95);
    if (c < 32) c = qint16(c + 95);
    return c;
}

QString clsCredentialCipher::decipher(const QString &text, qint16 offset) const
{
    const QByteArray in = text.toLatin1();
    QByteArray out = in;
    const qint16 keyLen = qint16(m_key.size());
    for (qint16 i = 1; i <= in.size(); ++i) {
        const qint16 pos = wrapModulo(i, 16);
        // Where the key is shorter than 16 characters, the remaining positions shift by nothing.
        const qint16 k = pos <= keyLen ? qint16(quint8(m_key.at(pos - 1))) : 0;
        const qint16 t = qint16(quint8(in.at(i - 1)));
        const qint16 c = wrapPrintable(qint16(k + t - offset));
        out[i - 1] = char(quint8(c));
    }
    return QString::fromLatin1(out);
}

QString clsCredentialCipher::Dencrypt2(const QString &text) const { return decipher(text, 0); }
QString clsCredentialCipher::dencrypt3(const QString &text) const { return decipher(text, 80); }

QString clsCredentialCipher::scramble(const QString &plain, qint16 offset) const
{
    const QByteArray in = plain.toLatin1();
    QByteArray out = in;
    const qint16 keyLen = qint16(m_key.size());
    for (qint16 i = 1; i <= in.size(); ++i) {
        const qint16 pos = wrapModulo(i, 16);
        const int k = pos <= keyLen ? quint8(m_key.at(pos - 1)) : 0;
        const int p = quint8(in.at(i - 1));
        // s = p - k + offset (mod 95), in 32..126
        int s = ((p - k + offset - 32) % 95 + 95) % 95 + 32;
        out[i - 1] = char(s);
    }
    return QString::fromLatin1(out);
}

QString clsCredentialCipher::scramble2(const QString &plain) const { return scramble(plain, 0); }
QString clsCredentialCipher::scramble3(const QString &plain) const { return scramble(plain, 80); }
