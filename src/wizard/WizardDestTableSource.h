#pragma once

#include "schema/DestTableSource.h"

class TSourceOptions;

// The session's source options as the target page's table creation sees
// them: a source table is described by the source side's dictionary, any
// other source by the field types of its structure.
class TWizardDestTableSource : public TDestTableSource
{
public:
    // Not owned.
    explicit TWizardDestTableSource(TSourceOptions &options) : m_options(options) {}

    bool IsTableSource() const override;
    QString SourceKindName() const override;
    TDBDictionary *SourceDictionary() const override;
    QString SourceSchema() const override;
    QString SourceTable() const override;
    QString DefaultDestName() const override;
    TNameValueList PrepareFieldList() override;

private:
    TSourceOptions &m_options;
};
