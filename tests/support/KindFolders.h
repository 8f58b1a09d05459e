#pragma once

#include "app/KindRoleKey.h"
#include "app/RttiUtil.h"

#include <QDir>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// The kind folders of the source tree, read here apart from the build's own
// listing (cmake/KindRegistrations.cmake), and the check that each of them
// reaches the program through its module's registration alone.
namespace kindfolders {

// The sub-folders of src/<module> that hold a registration file
// (*ClassInit.h), in name order.
inline QStringList KindFolders(const QString &module)
{
    const QDir dir(QStringLiteral(LB_SOURCE_DIR "/src/") + module);
    QStringList folders;
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!QDir(dir.filePath(sub)).entryList({QStringLiteral("*ClassInit.h")}, QDir::Files).isEmpty())
            folders << sub;
    }
    return folders;
}

// The kind of a folder spelt as its classes are ("Postgres" for "postgres"),
// read from the registered type of the role; empty when there is none.
inline QString KindSpelling(const QString &folder, const QString &role)
{
    const QString wanted = TKindRoleKey(folder)(role);
    for (const QString &name : TRttiUtil::RegisteredTypeNames()) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name.mid(1, folder.size());
    }
    return QString();
}

// For every kind folder of the module: after registerAll() the kind has a
// type of spellingRole and every class keysOf(kind) names; once those are
// taken out again, registerKinds() (the module's call of its kind folders'
// registrations, which the build writes) alone brings them all back.
inline void ExpectEveryKindFolderRegistered(const QString &module, const QString &spellingRole,
                                            const std::function<void()> &registerAll,
                                            const std::function<void()> &registerKinds,
                                            const std::function<QStringList(const QString &kind)> &keysOf)
{
    registerAll();
    const QStringList folders = KindFolders(module);
    ASSERT_FALSE(folders.isEmpty()) << "no kind folder under src/" << module.toStdString();
    QStringList keys;
    for (const QString &folder : folders) {
        const QString kind = KindSpelling(folder, spellingRole);
        if (kind.isEmpty()) {
            ADD_FAILURE() << module.toStdString() << "/" << folder.toStdString() << ": no class of role "
                          << spellingRole.toStdString();
            continue;
        }
        for (const QString &key : keysOf(kind)) {
            EXPECT_TRUE(TRttiUtil::IsRegistered(key)) << module.toStdString() << "/" << folder.toStdString() << ": "
                                                      << key.toStdString();
            keys << key;
        }
    }
    for (const QString &key : keys)
        TRttiUtil::Unregister(key);
    registerKinds();
    for (const QString &key : keys)
        EXPECT_TRUE(TRttiUtil::IsRegistered(key)) << "not registered by the module's kind folders: "
                                                  << key.toStdString();
}

} // namespace kindfolders
