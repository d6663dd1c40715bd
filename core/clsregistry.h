#pragma once
// Reads, writes and lists the persistent settings. Writes go to the current
// user; reads fall back to the machine-wide key when the user lacks the key.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

using RegRootKey = qint32;
inline constexpr RegRootKey HKEY_CURRENT_USER = RegRootKey(0x80000001u);
inline constexpr RegRootKey HKEY_LOCAL_MACHINE = RegRootKey(0x80000002u);

class clsRegistry {
public:
    // One row per listed value: [name, data]. Rows may be left empty at the end.
    using Table = QList<QStringList>;

    // Read limits in characters: a value buffer of 250 (so up to 249 read), and
    // for listings names of up to 249 and data of up to 199.
    static constexpr int kValueBuffer = 250;
    static constexpr int kListNameBuffer = 250;
    static constexpr int kListDataBuffer = 200;

    QString GetRegSetting(const QString &strMainKey, const QString &strSubKey, const QString &strValueName,
                          const QString &strDefault = QString(), RegRootKey hRootKey = HKEY_CURRENT_USER) const;
    bool SaveRegSetting(const QString &strMainKey, const QString &strSubKey, const QString &strValueName,
                        const QString &strValue, RegRootKey hRootKey = HKEY_CURRENT_USER) const;
    Table GetAllRegSettings(const QString &strMainKey, const QString &strSubKey) const;
    bool RegKeyExists(RegRootKey hRootKey, const QString &sKey) const;

    static QString TruncateAtNull(const QString &strText);

    // Settings hold numbers as text. These convert as the stored forms need:
    // leading and trailing blanks allowed, decimals and exponents accepted;
    // nothing when the text is not a number or does not fit.
    // 16-bit: rounded to the nearest whole number, halves to the even one.
    static std::optional<qint16> toInt16(const QString &text);
    // Single precision.
    static std::optional<float> toSingle(const QString &text);
    // "True", "False" (any case) or a number, non-zero being true.
    static std::optional<bool> toBool(const QString &text);
};

clsRegistry &gclsRegistry();
void resetGclsRegistry();
