#pragma once

#include <QString>

// Kind names as the per-kind classes are named: a provider name such as
// "PostgreSQL" or "SQL Server" becomes "Postgres" or "MsSql"; "DB2" and
// "Oracle" stay as they are. The first matching rule wins, compared without
// case on parts of the text; any other text is returned unchanged.
QString CanonicalKindName(const QString &text);

// The provider name a new connection of a kind gets ("SQL Server", "MySQL",
// "PostgreSQL", "SQLite"); other kinds ("DB2", "Oracle") are their own
// provider name.
QString ProviderNameForKind(const QString &kind);

// "U" + kind + role + ".T" + kind + role with the canonical kind name, the
// key under which name-based creation finds a kind's class for a role,
// e.g. "UDB2DBDictionary.TDB2DBDictionary".
QString QualifiedRoleClassName(const QString &kind, const QString &role);
