/*
 * The writer owns its statement builder from construction, but not the table description.
 * SetTableStruct points both at the same description.
 */
#include "engine/DBWriter.h"

#include "app/AppException.h"
#include "schema/SqlCreator.h"
#include "schema/TableStruct.h"

TDBWriter::TDBWriter() : m_sqlCreator(std::make_unique<TSqlCreator>()) {}

TDBWriter::~TDBWriter() = default;

void TDBWriter::SetTableStruct(TTableStruct *tableStruct)
{
    m_tableStruct = tableStruct;
    m_sqlCreator->SetTableStruct(tableStruct);
}

TTableStruct &TDBWriter::Struct() const
{
    // Throws instead of dereferencing null, so derived writers that reach Struct before a
    // description is set get an error.
    if (!m_tableStruct)
        throw AppException(QStringLiteral("FieldNames is not init."));
    return *m_tableStruct;
}

QString TDBWriter::GetLoadType() const
{
    // Without a description, the load type and the destination fields are empty rather than an
    // error.
    return m_tableStruct ? m_tableStruct->LoadType : QString();
}

QStringList TDBWriter::GetDestFields() const
{
    return m_tableStruct ? m_tableStruct->FieldNames.Items() : QStringList();
}

bool TDBWriter::WantsSourceSample() const
{
    return m_tableStruct && m_tableStruct->HasAutoDetect();
}

void TDBWriter::ReadSourceSample(const TSampleRows &rows)
{
    Struct().ReadSourceSample(rows);
}
