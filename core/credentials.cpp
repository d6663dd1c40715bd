/*
 * Deciphers the built-in credentials at each call through one shared cipher, which is created from
 * the build's key on first use.
 */
#include "core/credentials.h"

#include "core/buildsettings_gen.h"

clsCredentialCipher &gclsCredentialCipher()
{
    static clsCredentialCipher cipher(QString::fromLatin1(buildsettings::cipherKey));
    return cipher;
}

namespace credentials {
QString workspaceUser()
{
    return gclsCredentialCipher().dencrypt3(QString::fromLatin1(buildsettings::wsUserScrambled));
}
QString workspacePassword()
{
    return gclsCredentialCipher().Dencrypt2(QString::fromLatin1(buildsettings::wsPasswordScrambled));
}
QString databasePassword()
{
    return gclsCredentialCipher().Dencrypt2(QString::fromLatin1(buildsettings::dbPasswordScrambled));
}
QByteArray databaseRawKey()
{
    // The deciphered text is hexadecimal digits, two to a byte: "0aff" gives the bytes 0A and FF.
    return QByteArray::fromHex(
        gclsCredentialCipher().Dencrypt2(QString::fromLatin1(buildsettings::dbRawKeyScrambled)).toLatin1());
}
} // namespace credentials
