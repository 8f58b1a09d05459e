#pragma once

#include "app/NameValueList.h"
#include "schema/DataSetFieldTypeMap.h"

#include <QString>
#include <QStringList>

// Proposes target columns for a query source, which has no declared types:
// the result columns' field types become target type texts.
class TTableCreateHelper
{
public:
    QString Schema;
    QString TableName;
    // column -> target type text
    TNameValueList MappedFields;
    // Plain column names, for callers that know no types.
    QStringList FieldNames;

    // fields: column -> field type name ("ID=ftInteger").
    void MapFieldTypes(const TNameValueList &fields, const QString &destKind);

private:
    TDataSetFieldTypeMap m_fieldTypeMap;
};
