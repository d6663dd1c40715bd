/*
 * Maps the settings calls onto the platform store: a root key becomes a scope, the main and sub
 * key are joined into one path, and values travel as text. Single reads pass through queryValue,
 * which applies the length limit and cuts at a NUL; listings merge both scopes with the same cut
 * but their own limits. The converters are static and touch no store, so callers read a text first
 * and convert it afterwards. One shared instance is created on first use and lasts until it is
 * reset.
 */
#include "core/clsregistry.h"

#include "platform/numbers.h"
#include "platform/registrystore.h"

#include <cmath>
#include <memory>

namespace reg = platform::registry;

namespace {

// Any other root gives nothing: SaveRegSetting and RegKeyExists then return false, while
// GetRegSetting still goes on to the System scope.
std::optional<reg::Scope> scopeOf(RegRootKey root)
{
    if (root == HKEY_CURRENT_USER)
        return reg::Scope::User;
    if (root == HKEY_LOCAL_MACHINE)
        return reg::Scope::System;
    return std::nullopt;
}

QString keyPath(const QString &mainKey, const QString &subKey)
{
    return subKey.isEmpty() ? mainKey : mainKey + u'/' + subKey;
}

// The value as the fixed read buffer gets it: too long reads as missing.
std::optional<QString> queryValue(reg::Scope scope, const QString &path, const QString &name)
{
    const std::optional<QString> v = reg::readValue(scope, path, name);
    // The length is tested before the cut, so a text of 250 characters with an early NUL reads as
    // missing too.
    if (!v || v->size() >= clsRegistry::kValueBuffer)
        return std::nullopt;
    return clsRegistry::TruncateAtNull(*v);
}

std::unique_ptr<clsRegistry> &instance()
{
    static std::unique_ptr<clsRegistry> p;
    return p;
}

} // namespace

QString clsRegistry::GetRegSetting(const QString &strMainKey, const QString &strSubKey, const QString &strValueName,
                                   const QString &strDefault, RegRootKey hRootKey) const
{
    const QString path = keyPath(strMainKey, strSubKey);
    const std::optional<reg::Scope> scope = scopeOf(hRootKey);
    // The key decides the fallback, not the value: once the key exists in the requested scope, a
    // value missing from it gives strDefault and the System scope is not asked.
    if (scope && reg::keyExists(*scope, path))
        return queryValue(*scope, path, strValueName).value_or(strDefault);
    // The user lacks the whole key: an installer may have set it for everyone.
    if (reg::keyExists(reg::Scope::System, path))
        return queryValue(reg::Scope::System, path, strValueName).value_or(strDefault);
    return strDefault;
}

bool clsRegistry::SaveRegSetting(const QString &strMainKey, const QString &strSubKey, const QString &strValueName,
                                 const QString &strValue, RegRootKey hRootKey) const
{
    const std::optional<reg::Scope> scope = scopeOf(hRootKey);
    if (!scope)
        return false;
    return reg::writeValue(*scope, keyPath(strMainKey, strSubKey), strValueName, strValue);
}

clsRegistry::Table clsRegistry::GetAllRegSettings(const QString &strMainKey, const QString &strSubKey) const
{
    const QString path = keyPath(strMainKey, strSubKey);
    const QList<reg::Value> user = reg::listValues(reg::Scope::User, path).value_or(QList<reg::Value>());
    const std::optional<QList<reg::Value>> machine = reg::listValues(reg::Scope::System, path);
    const qsizetype u = user.size();
    const qsizetype m = machine ? machine->size() : 0;

    auto listable = [](const reg::Value &v) {
        return !v.name.isEmpty() && v.name.size() < kListNameBuffer && v.data.size() < kListDataBuffer;
    };

    Table table;
    qsizetype next = 0;
    QStringList listed;
    if (u > 0) {
        // Sized as if every value were listed. With 3 user and 2 machine values that share one
        // name, the table has 5 rows and the last stays blank.
        table = Table(u + m, QStringList{QString(), QString()});
        for (const reg::Value &v : user) {
            if (!listable(v))
                continue;
            table[next++] = QStringList{TruncateAtNull(v.name), TruncateAtNull(v.data)};
            // The uncut name is kept, because the machine names are compared uncut below.
            listed << v.name;
        }
    }
    if (machine) {
        // Only empty when the user has no values; otherwise the table already has room for the m
        // machine rows, and next stands behind the user's last row.
        if (table.isEmpty())
            table = Table(m, QStringList{QString(), QString()});
        for (const reg::Value &v : *machine) {
            // Names compare with case here, unlike the store itself.
            if (!listable(v) || listed.contains(v.name, Qt::CaseSensitive))
                continue;
            table[next++] = QStringList{TruncateAtNull(v.name), TruncateAtNull(v.data)};
        }
    }
    return table;
}

bool clsRegistry::RegKeyExists(RegRootKey hRootKey, const QString &sKey) const
{
    const std::optional<reg::Scope> scope = scopeOf(hRootKey);
    return scope && reg::keyExists(*scope, sKey);
}

QString clsRegistry::TruncateAtNull(const QString &strText)
{
    const qsizetype i = strText.indexOf(QChar(0));
    return i >= 0 ? strText.left(i) : strText;
}

std::optional<qint16> clsRegistry::toInt16(const QString &text)
{
    return platform::wholeNumber<qint16>(text);
}

std::optional<float> clsRegistry::toSingle(const QString &text)
{
    const std::optional<double> d = platform::numberOf(text);
    if (!d)
        return std::nullopt;
    const float f = float(*d);
    // The check has to follow the conversion: "1e39" is a valid double, but becomes infinite as a
    // float and so reads as nothing.
    if (!std::isfinite(f))
        return std::nullopt;
    return f;
}

std::optional<bool> clsRegistry::toBool(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> d = platform::numberOf(t);
    if (!d)
        return std::nullopt;
    return *d != 0.0;
}

clsRegistry &gclsRegistry()
{
    auto &p = instance();
    if (!p)
        p = std::make_unique<clsRegistry>();
    return *p;
}

// References obtained from gclsRegistry before this call must not be used after it.
void resetGclsRegistry()
{
    instance().reset();
}
