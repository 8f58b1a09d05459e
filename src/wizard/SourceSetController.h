#pragma once

#include "wizard/DataConvertController.h"

#include <QString>

class TSourceSetOptions;

// The source area of a session: one item, or a choice of several.
class TSourceSetController : public TDataConvertController
{
public:
    explicit TSourceSetController(const QString &itemType) : m_itemType(itemType) {}

    const QString &ItemType() const { return m_itemType; }
    TSourceSetOptions *SourceSetOptions() const { return m_sourceSetOptions; }

protected:
    void SetSourceSetOptions(TSourceSetOptions *options) { m_sourceSetOptions = options; }

private:
    QString m_itemType;
    TSourceSetOptions *m_sourceSetOptions = nullptr;
};
