#pragma once

#include "wizard/SourceController.h"
#include "wizard/SourceDataGridMapper.h"

// A source item with its sample rows: wraps the origin controller (made for
// the role "SourceController" of the origin type) and fills the sample-row
// grid whenever the origin changes.
class TShowDataSourceController : public TSourceController
{
public:
    // originType: the item type followed by "_Origin".
    explicit TShowDataSourceController(const QString &originType);

    void SetOptions(TDataConvertModel *options) override;
    void SetSourceItem(const QString &name) override;
    TSourceController *OriginController() const { return m_origin; }
    const TSourceDataGridMapper &GridMapper() const { return m_gridMapper; }

protected:
    void InitUIForSubControllers() override;
    void DoLoadSessionOptions() override;

private:
    void OriginChanged(QObject *sender);

    QString m_originName;
    TSourceController *m_origin;
    TSourceDataGridMapper m_gridMapper;
};
