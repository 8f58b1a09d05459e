/*
 * Declares the query controller, which keeps typed pointers to its options and to the view it
 * creates. QueryView returns null until CreateView has run.
 */
#pragma once

#include "wizard/DataConvertController.h"

class TSourceQueryOptions;
class TSourceQueryView;

// Edits a source query group: the SQL text.
class TSourceQueryController : public TDataConvertController
{
public:
    void SetOptions(TDataConvertModel *options) override;
    TSourceQueryView *QueryView() const { return m_view; }

protected:
    void CreateView() override;
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;

private:
    TSourceQueryOptions *m_queryOptions = nullptr;
    TSourceQueryView *m_view = nullptr;
};
