/*
 * Turns each row into an SQL statement line of a script file. SetTableStruct must come before
 * BeforeWork, which reads the target through the creator. BeforeWork builds the template, opens
 * the file and, for the load type "replace" in any letter case, writes the delete statement first.
 * Each row then starts as a copy of the template (NewRow), has each value rendered into it by the
 * creator (SetValue) and is appended to the file (Write).
 */
#include "engine/SqlWriter.h"

#include "app/AppException.h"
#include "schema/SqlCreator.h"
#include "schema/TableStruct.h"

namespace {

const QString StatementEnd = QStringLiteral(";\r\n");

} // namespace

TSqlWriter::TSqlWriter() : m_sqlCreator(std::make_unique<TSqlCreator>())
{
}

TSqlWriter::~TSqlWriter() = default;

void TSqlWriter::SetTableStruct(TTableStruct *tableStruct)
{
    if (!tableStruct)
        throw AppException(QStringLiteral("TSqlWriter: no target structure."));
    m_sqlCreator->SetTableStruct(tableStruct);
    FieldNames = tableStruct->FieldNames.Items();
}

void TSqlWriter::InitBySourceTableStruct(TTableStruct *tableStruct)
{
    TFlatFileWriter::InitBySourceTableStruct(tableStruct);
    // Runs after the base call, which fills FieldTypes.
    m_sqlCreator->SetNumberFields(FieldTypes);
}

void TSqlWriter::ReadSourceSample(const TSampleRows &rows)
{
    m_sqlCreator->ReadSourceSampleForToFile(rows);
}

void TSqlWriter::BeforeWork()
{
    // The statement is built before the file is touched: a statement that
    // cannot be built leaves the previous script in place.
    const QString statement = m_sqlCreator->BuildSql();
    const TTableStruct *target = m_sqlCreator->TableStruct();
    const bool replace = target->LoadType.toLower() == QLatin1String("replace");
    const QString deleteStatement = replace ? m_sqlCreator->BuildDeleteSql() : QString();
    m_template = statement + StatementEnd;
    OpenFile();
    if (replace)
        WriteText(deleteStatement + StatementEnd);
}

void TSqlWriter::NewRow()
{
    // A fresh copy for each row, so no value of the previous row remains.
    CurrentLine = m_template;
}

void TSqlWriter::SetValue(int index, const QString &text)
{
    CurrentLine = m_sqlCreator->RenderValue(CurrentLine, index, text);
}

void TSqlWriter::Write()
{
    WriteText(CurrentLine);
}
