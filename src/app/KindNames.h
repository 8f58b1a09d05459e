#pragma once

#include <QString>

// Maps the short kind names "My", "Ora", "PG", "Sql" and "Mdb" to "Mysql",
// "Oracle", "Postgres", "MsSql" and "Access"; any other text is returned
// unchanged (case-sensitive).
QString NormalizeKindName(const QString &name);
