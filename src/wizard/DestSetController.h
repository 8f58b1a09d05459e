#pragma once

#include "wizard/DataConvertController.h"

class TSourceSetOptions;

// The destination area of a session. This base has no controls of its own:
// it keeps the destination set group and hears of source changes; the
// destination pages bring the controllers that edit it.
class TDestSetController : public TDataConvertController
{
public:
    virtual void SetSourceSetOptions(TSourceSetOptions *options) { m_sourceSetOptions = options; }
    virtual void SourceChanged() {}
    virtual void ViewResult() {}

protected:
    TSourceSetOptions *SourceSetOptions() const { return m_sourceSetOptions; }

private:
    TSourceSetOptions *m_sourceSetOptions = nullptr;
};
