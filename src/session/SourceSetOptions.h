#pragma once

#include "session/DataConvertModel.h"

#include <QStringList>
#include <memory>

class TSourceOptions;

// The source group of a session: one source item, or a set of items of one
// schema. It owns the source options of the item being converted, created
// by the session object factory for the role "SourceOptions" of its type.
class TSourceSetOptions : public TDataConvertModel
{
public:
    explicit TSourceSetOptions(const QString &sourceType);
    ~TSourceSetOptions() override;

    const QString &SourceType() const { return m_sourceType; }
    TSourceOptions *GetSourceOptions() const { return m_sourceOptions.get(); }

    virtual int ItemCount() const = 0;
    // The description of the set's items for the log and the summary page.
    virtual QString ItemDescription() const = 0;
    // Points the source options at item index (0-based).
    virtual void SelectItem(int index) = 0;
    // The chosen item names in order; a one-item set names its one item.
    virtual QStringList ItemNames() const = 0;

protected:
    QString m_sourceType;
    std::unique_ptr<TSourceOptions> m_sourceOptions;
};
