#pragma once

#include <QString>

// The key under which name-based creation finds the class of a database
// kind for a role: "U" + kind + role + ".T" + kind + role, for example
// "UDB2DBDictionary.TDB2DBDictionary". The kind is spelt as its classes are
// ("Postgres", "Sqlite"); each kind's registration files build their keys
// with it, and the factories look classes up by the same rule.
class TKindRoleKey
{
public:
    explicit TKindRoleKey(const QString &kind) : m_kind(kind) {}

    QString operator()(const QString &role) const
    {
        const QString name = m_kind + role;
        return QLatin1Char('U') + name + QStringLiteral(".T") + name;
    }
    QString operator()(const char *role) const { return (*this)(QString::fromLatin1(role)); }

private:
    QString m_kind;
};
