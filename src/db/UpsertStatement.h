#pragma once

#include <QString>
#include <QStringList>

class TDBHelper;

// "insert ... on conflict (key) do update set f=excluded.f, ...": the upsert
// of the engines that share this syntax. fields and values are parallel;
// the key column is matched by a unique index or primary key of the target.
// A table of key columns only leaves the matched row alone.
QString BuildOnConflictUpsert(const TDBHelper &helper, const QString &schema, const QString &table,
                              const QStringList &values, const QStringList &fields, const QString &keyField);
