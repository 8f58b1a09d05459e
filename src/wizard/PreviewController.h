#pragma once

#include "wizard/DataConvertController.h"

class TDestOptions;
class TSourceOptions;

// The preview of converted rows. This base keeps the two item groups and
// shows nothing.
class TPreviewController : public TDataConvertController
{
public:
    virtual void SetSourceOptions(TSourceOptions *options) { m_sourceOptions = options; }
    virtual void SetDestOptions(TDestOptions *options) { m_destOptions = options; }
    virtual void SourceChanged() {}
    virtual void FieldMapChanged() {}

protected:
    TSourceOptions *SourceOptions() const { return m_sourceOptions; }
    TDestOptions *DestOptions() const { return m_destOptions; }

private:
    TSourceOptions *m_sourceOptions = nullptr;
    TDestOptions *m_destOptions = nullptr;
};
