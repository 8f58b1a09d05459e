#pragma once

#include "app/ScopedEnvVar.h"

#include <QFile>
#include <QTemporaryDir>

// Points the user's configuration folder (and with it the registry store
// and the per-user data folder) at a temporary folder for one test.
class UserStoreSandbox
{
public:
    UserStoreSandbox() : m_xdgConfig("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path())) {}

    bool IsValid() const { return m_folder.isValid(); }
    QString FilePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    ScopedEnvVar m_xdgConfig;
};
