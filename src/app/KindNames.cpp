/*
 * Looks up the five short kind names in a table built once; the lookup is exact, so "pg" or "MY"
 * come back unchanged.
 */
#include "app/KindNames.h"

#include <QHash>

QString NormalizeKindName(const QString &name)
{
    static const QHash<QString, QString> shortNames = {
        {QStringLiteral("My"), QStringLiteral("Mysql")},   {QStringLiteral("Ora"), QStringLiteral("Oracle")},
        {QStringLiteral("PG"), QStringLiteral("Postgres")}, {QStringLiteral("Sql"), QStringLiteral("MsSql")},
        {QStringLiteral("Mdb"), QStringLiteral("Access")},
    };
    return shortNames.value(name, name);
}
