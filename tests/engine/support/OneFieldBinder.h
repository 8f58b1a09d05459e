#pragma once

#include "db/oracle/OracleDBClassInit.h"
#include "engine/WriterValueBinder.h"
#include "schema/SqlCreator.h"
#include "schema/TableStruct.h"
#include "EngineTestKinds.h"

namespace enginetest {

// The value binder of a database writer into a table of the kind (Oracle
// unless named) with one field, "f", of the type asked for.
class TOneFieldBinder
{
public:
    explicit TOneFieldBinder(const QString &kind = QStringLiteral("Oracle")) : m_providerName(kind.toLower())
    {
        RegisterOracleDBClasses();
        RegisterEngineTestKinds();
        Table.SetKind(kind);
        Table.SetFieldNames({"f"});
        m_creator.SetTableStruct(&Table);
        m_creator.Prepare();
    }

    // Set up again: field settings (a date format) count from here on.
    TWriterValueBinder &For(TFieldType type)
    {
        m_binder.Setup(&m_creator, {"f"}, {type}, m_providerName, true);
        return m_binder;
    }

    // The rules the binder works by, to compare with.
    TSqlCreator &Creator() { return m_creator; }

    // The target's structure, for field settings such as NULLIF texts.
    TTableStruct Table;

private:
    QString m_providerName;
    TSqlCreator m_creator;
    TWriterValueBinder m_binder;
};

} // namespace enginetest
