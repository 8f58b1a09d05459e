#pragma once

#include "db/oracle/OracleDBClassInit.h"
#include "engine/WriterValueBinder.h"
#include "schema/SqlCreator.h"
#include "schema/TableStruct.h"

namespace enginetest {

// The value binder of a database writer into an Oracle table with one
// field, "f", of the type asked for.
class TOneFieldBinder
{
public:
    TOneFieldBinder()
    {
        RegisterOracleDBClasses();
        Table.SetKind(QStringLiteral("Oracle"));
        Table.SetFieldNames({"f"});
        m_creator.SetTableStruct(&Table);
        m_creator.Prepare();
    }

    TWriterValueBinder &For(TFieldType type)
    {
        m_binder.Setup(&m_creator, {"f"}, {type}, QStringLiteral("oracle"), true);
        return m_binder;
    }

    // The target's structure, for field settings such as NULLIF texts.
    TTableStruct Table;

private:
    TSqlCreator m_creator;
    TWriterValueBinder m_binder;
};

} // namespace enginetest
