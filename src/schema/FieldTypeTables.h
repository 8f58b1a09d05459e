#pragma once

#include "app/NameValueList.h"

#include <QString>

#include <initializer_list>
#include <utility>

// The type tables of the column type mapping: per kind, declared type name
// -> common type name ("to common") and common type name -> the kind's type
// text ("from common"). Each kind's rules class holds its tables; kinds are
// named in any spelling ("db2", "Oracle", "PostgreSQL").
namespace FieldTypeTables {

// nullptr for a kind without a table.
const TNameValueList *ToCommon(const QString &kind);
const TNameValueList *FromCommon(const QString &kind);

// The common vocabulary: the keys of every from-common table.
const QStringList &CommonTypes();

// A type table from literal rows (name, value), in order.
using Rows = std::initializer_list<std::pair<const char *, const char *>>;
TNameValueList MakeTable(Rows rows);

} // namespace FieldTypeTables
