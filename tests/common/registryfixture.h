#pragma once
// A registry store of a test's own: user.ini and system.ini in a temporary
// folder instead of the user's settings.

#include "platform/registrystore.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace fixture {

// The registry store in folder; fresh: without what an earlier test stored.
inline void useRegistryIn(const QString &folder, bool fresh = false)
{
    const QString user = folder + QStringLiteral("/user.ini");
    if (fresh)
        QFile::remove(user);
    platform::registry::setLocations(user, folder + QStringLiteral("/system.ini"));
}

// A new temporary folder that holds the registry store while the object
// lives; the default locations come back at its end.
class RegistryFolder
{
public:
    RegistryFolder()
    {
        if (m_dir.isValid())
            useRegistryIn(m_dir.path());
    }
    ~RegistryFolder() { platform::registry::resetLocations(); }
    RegistryFolder(const RegistryFolder &) = delete;
    RegistryFolder &operator=(const RegistryFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace fixture
