#pragma once

#include "session/DataConvertModel.h"

class TDestSetOptions;
class TSourceSetOptions;

// Which source item goes to which destination item; also the session's
// cursor over its items.
class TItemMapOptions : public TDataConvertModel
{
public:
    virtual void SetSourceSet(TSourceSetOptions *sourceSet) { m_sourceSet = sourceSet; }
    virtual void SetDestSet(TDestSetOptions *destSet) { m_destSet = destSet; }
    virtual int ItemCount() const;
    virtual void SelectItem(int index) = 0;
    virtual void AfterItem(int) {}
    // Whether a missing target table is created when its item is selected;
    // a dry run creates none.
    virtual void SetCreatesTables(bool) {}

    TSourceSetOptions *SourceSet() const { return m_sourceSet; }
    TDestSetOptions *DestSet() const { return m_destSet; }

protected:
    TSourceSetOptions *m_sourceSet = nullptr;
    TDestSetOptions *m_destSet = nullptr;
};
