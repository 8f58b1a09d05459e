#pragma once

#include "wizard/SourceController.h"

class TSourceQueryController;

// One source query; "Show Data" re-reads its field names and sample rows.
class TQuerySourceController : public TSourceController
{
public:
    TQuerySourceController();

    void SetOptions(TDataConvertModel *options) override;
    // A query has no item to choose.
    void SetSourceItem(const QString &) override {}
    TSourceQueryController *QueryController() const { return m_queryController; }

protected:
    void InitUIForSubControllers() override;

private:
    TSourceQueryController *m_queryController;
};
