/*
 * Gives dBASE target types for dataset field types only. Numbers get fixed numeric widths, strings
 * char(254), times char(8), and dates and timestamps both become date.
 */
#include "schema/dbf/DBFTypeRules.h"

#include "schema/FieldTypeTables.h"

using FieldTypeTables::MakeTable;

const TNameValueList *TDBFTypeRules::DataSetTypeTable() const
{
    static const TNameValueList table = MakeTable({
        {"integer", "numeric(11,0)"}, {"largeint", "numeric(20,0)"}, {"boolean", "logical"},
        {"string", "char(254)"}, {"datetime", "date"}, {"date", "date"}, {"time", "char(8)"},
        {"float", "numeric(20,6)"}, {"widestring", "char(254)"}, {"memo", "memo"}, {"unknown", "char(254)"},
        {"timestamp", "date"},
    });
    return &table;
}
