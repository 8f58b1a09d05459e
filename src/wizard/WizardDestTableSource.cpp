/*
 * Presents the session's source options to destination table creation. Table queries depend on
 * whether the options are table source options. The field list is read from the refreshed source
 * structure's data type names.
 */
#include "wizard/WizardDestTableSource.h"

#include "db/DBObjectFactory.h"
#include "schema/TableStruct.h"
#include "session/SourceSide.h"
#include "session/TableSourceOptions.h"

namespace {

const TTableSourceOptions *AsTableSource(const TSourceOptions &options)
{
    // Null for any other kind of source options, so the schema and table then come back empty.
    return dynamic_cast<const TTableSourceOptions *>(&options);
}

} // namespace

bool TWizardDestTableSource::IsTableSource() const
{
    return AsTableSource(m_options) != nullptr;
}

QString TWizardDestTableSource::SourceKindName() const
{
    TDBObjectFactory *factory = SourceSide::Factory();
    return factory ? factory->GetKindName() : QString();
}

TDBDictionary *TWizardDestTableSource::SourceDictionary() const
{
    return SourceSide::ConnectedDictionary();
}

QString TWizardDestTableSource::SourceSchema() const
{
    const TTableSourceOptions *table = AsTableSource(m_options);
    return table ? table->Schema() : QString();
}

QString TWizardDestTableSource::SourceTable() const
{
    const TTableSourceOptions *table = AsTableSource(m_options);
    return table ? table->Table() : QString();
}

QString TWizardDestTableSource::DefaultDestName() const
{
    return m_options.DefaultDestName;
}

TNameValueList TWizardDestTableSource::PrepareFieldList()
{
    // No chosen column means every column, as in a run; the user's (empty)
    // choice is put back afterwards.
    const QStringList chosen = m_options.SelectedColumns;
    // For example, a selection [] becomes every column for the refresh; then [] is put back and
    // the structure is refreshed again. A selection [id,name] is used as it is and left alone.
    if (chosen.isEmpty())
        m_options.SelectAllColumns();
    TNameValueList fields;
    try {
        m_options.RefreshStructure();
        fields = m_options.GetTableStruct()->GetDataTypeNames();
    } catch (...) {
        m_options.SelectedColumns = chosen;
        throw;
    }
    if (chosen.isEmpty()) {
        m_options.SelectedColumns = chosen;
        m_options.RefreshStructure();
    }
    return fields;
}
