#pragma once

#include <QString>

// Kind names as the per-kind classes are named: a provider name such as
// "PostgreSQL" or "SQL Server" becomes "Postgres" or "MsSql"; "DB2" and
// "Oracle" stay as they are. The first matching rule wins, compared without
// case on parts of the text, then the provider names kinds registered;
// any other text is returned unchanged.
QString CanonicalKindName(const QString &text);

// The provider name a new connection of a kind gets ("SQL Server", "MySQL",
// "PostgreSQL", "SQLite", or the one the kind registered); other kinds
// ("DB2", "Oracle") are their own provider name.
QString ProviderNameForKind(const QString &kind);

// For a kind whose provider name is not spelt as its classes are (classes
// "TSqlAnywhere...", provider "SQL Anywhere"), called by the kind's own
// registration file: CanonicalKindName then maps a text that contains the
// provider name (without case) to the kind, and ProviderNameForKind the kind
// to its provider name. The built-in rules above still come first.
void RegisterKindProviderName(const QString &kind, const QString &providerName);

// "U" + kind + role + ".T" + kind + role with the canonical kind name, the
// key under which name-based creation finds a kind's class for a role,
// e.g. "UDB2DBDictionary.TDB2DBDictionary".
QString QualifiedRoleClassName(const QString &kind, const QString &role);
