#pragma once

#include "session/DataConvertModel.h"

#include <memory>

class TDestOptions;

// The destination group of a session: one target table, or a target schema
// that receives one table per source item. It owns the destination options,
// created by the session object factory for the role "DestOptions" of its
// type.
class TDestSetOptions : public TDataConvertModel
{
public:
    explicit TDestSetOptions(const QString &destType);
    ~TDestSetOptions() override;

    const QString &DestType() const { return m_destType; }
    TDestOptions *GetDestOptions() const { return m_destOptions.get(); }

    virtual QString ItemDescription() const = 0;

protected:
    QString m_destType;
    std::unique_ptr<TDestOptions> m_destOptions;
};
