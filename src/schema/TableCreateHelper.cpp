/*
 * Points the type map at the destination kind and logs the source columns. It then rebuilds
 * MappedFields with one mapped type text per source column, in source order, and logs the result.
 * Schema, TableName and FieldNames are left as they were.
 */
#include "schema/TableCreateHelper.h"

#include "app/Log.h"
#include "app/Logger.h"

void TTableCreateHelper::MapFieldTypes(const TNameValueList &fields, const QString &destKind)
{
    TLogger *logger = TLog::GetLogger();
    m_fieldTypeMap.SetKind(destKind);
    logger->Debug(QStringLiteral("Source DB Type: Query"));
    logger->Debug(fields.ToLines().join(QStringLiteral("\r\n")));
    MappedFields.Clear();
    for (int i = 0; i < fields.Count(); ++i)
        MappedFields.SetValue(fields.Name(i), m_fieldTypeMap.MapFieldType(fields.ValueAt(i)));
    logger->Debug(QStringLiteral("Dest DB Type: ") + destKind);
    logger->Debug(MappedFields.ToLines().join(QStringLiteral("\r\n")));
}
