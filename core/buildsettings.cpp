/*
 * Turns the build's macros into Qt values; the text macros must be plain string literals, as
 * QStringLiteral needs them at compile time.
 */
#include "core/buildsettings.h"

namespace buildsettings {
QString defaultSiteURL() { return QStringLiteral(QM_SITE_URL); }
QString makerDomain() { return QStringLiteral(QM_MAKER_DOMAIN); }
QString makerName() { return QStringLiteral(QM_MAKER_NAME); }
QString makerURL() { return QStringLiteral(QM_MAKER_URL); }
QString supportEmail() { return QStringLiteral(QM_SUPPORT_EMAIL); }
QString legalNotice() { return QStringLiteral(QM_LEGAL_NOTICE); }
int engineMajor() { return QM_ENGINE_MAJOR; }
int engineMinor() { return QM_ENGINE_MINOR; }
int engineRevision() { return QM_ENGINE_REVISION; }
QString domPurifyFile() { return QStringLiteral(QM_DOMPURIFY_JS); }
// Two hex digits make one byte, so 32 bytes take 64 digits. fromHex skips invalid characters
// without reporting an error.
QByteArray updatePublicKey() { return QByteArray::fromHex(QM_UPDATE_PUBLIC_KEY); }
QByteArray developmentUpdateKey() { return QByteArray::fromHex(QM_DEV_UPDATE_KEY); }
} // namespace buildsettings
