/*
 * Maps between provider names, canonical kind names and role class keys, using fixed built-in
 * rules first and then the provider names that kinds register at start-up.
 */
#include "db/KindNameUtil.h"

#include "app/KindRoleKey.h"

#include <QList>
#include <array>
#include <utility>

namespace {

struct TKindProvider
{
    QString kind;
    QString providerName;
};

// Filled by the kinds' registration files at start-up, read afterwards.
QList<TKindProvider> &RegisteredProviderNames()
{
    // Created on first call, so it exists whichever registration file runs first.
    static QList<TKindProvider> names;
    return names;
}

} // namespace

void RegisterKindProviderName(const QString &kind, const QString &providerName)
{
    QList<TKindProvider> &names = RegisteredProviderNames();
    for (TKindProvider &entry : names) {
        // Registering a kind again replaces its provider name, so each kind has one entry.
        if (entry.kind == kind) {
            entry.providerName = providerName;
            return;
        }
    }
    names.append({kind, providerName});
}

QString CanonicalKindName(const QString &text)
{
    static const std::array<std::pair<QLatin1String, QLatin1String>, 5> rules = {{
        {QLatin1String("postgres"), QLatin1String("Postgres")},
        {QLatin1String("sql server"), QLatin1String("MsSql")},
        {QLatin1String("mysql"), QLatin1String("Mysql")},
        {QLatin1String("sqlite"), QLatin1String("Sqlite")},
        {QLatin1String("dbf"), QLatin1String("DBF")},
    }};
    const QString lower = text.toLower();
    // Rules are tried in order as lower-case substrings: "PostgreSQL" contains "postgres" and
    // gives "Postgres".
    for (const auto &[part, kind] : rules) {
        if (lower.contains(part))
            return kind;
    }
    for (const TKindProvider &entry : RegisteredProviderNames()) {
        // Entries without a provider name are skipped; the first registered name contained in the
        // text wins.
        if (!entry.providerName.isEmpty() && text.contains(entry.providerName, Qt::CaseInsensitive))
            return entry.kind;
    }
    // Text that no rule matches, such as "DB2", comes back as it is.
    return text;
}

QString ProviderNameForKind(const QString &kind)
{
    if (kind == QLatin1String("MsSql"))
        return QStringLiteral("SQL Server");
    if (kind == QLatin1String("Mysql"))
        return QStringLiteral("MySQL");
    if (kind == QLatin1String("Postgres"))
        return QStringLiteral("PostgreSQL");
    if (kind == QLatin1String("Sqlite"))
        return QStringLiteral("SQLite");
    for (const TKindProvider &entry : RegisteredProviderNames()) {
        if (entry.kind == kind)
            return entry.providerName;
    }
    return kind;
}

QString QualifiedRoleClassName(const QString &kind, const QString &role)
{
    return TKindRoleKey(CanonicalKindName(kind))(role);
}
