#pragma once

#include "db/access/DbConnection.h"
#include "db/access/DbParam.h"
#include "engine/DBWriter.h"
#include "engine/WriterValueBinder.h"
#include "schema/DBTableStruct.h"
#include "schema/SqlCreator.h"

#include <vector>

namespace benchsupport {

// Reading and converting alone: every value is bound to its parameter by
// the database writer's rules, as for a load, and nothing is sent. The
// reference a dry run's speed is measured against.
class TBindOnlyWriter : public TDBWriter
{
public:
    void BeforeWork() override
    {
        m_fields = GetDestFields();
        SqlCreator().BuildSql();
        std::vector<TFieldType> types;
        for (int i = 0; i < m_fields.size(); ++i)
            types.push_back(SqlCreator().GetFieldDataType(i));
        // The provider's rules, as the dry run takes them.
        auto *dbStruct = dynamic_cast<TDBTableStruct *>(TableStruct());
        const QString provider = dbStruct && dbStruct->Connection() ? dbStruct->Connection()->providerName().toLower() : QString();
        m_binder.Setup(&SqlCreator(), m_fields, types, provider, false);
        m_params = std::vector<TDbParam>(static_cast<std::size_t>(m_fields.size()));
    }
    void SetValue(int index, const QString &text) override
    {
        m_binder.Bind(index, m_params[static_cast<std::size_t>(index)], text, nullptr);
    }

private:
    QStringList m_fields;
    TWriterValueBinder m_binder;
    std::vector<TDbParam> m_params;
};

} // namespace benchsupport
