#pragma once

#include "wizard/ItemMapSourceColumnController.h"

class TItemMapSourceColumnOptions;
class TNToNItemMapOptions;
class TTableItemMapSourceColumnView;

// The source tables of the item map: the grid's rows come from the tables
// chosen on the source set page, or from the pairs a session file stored.
class TTableItemMapSourceColumnController : public TItemMapSourceColumnController
{
public:
    void SetOptions(TDataConvertModel *options) override;
    bool FillFromSource() override;

    TTableItemMapSourceColumnView *SourceColumnView() const { return m_view; }

protected:
    void CreateView() override;
    // The stored pairs' source names: the rows when the grid is empty, else
    // which rows are included.
    void DoLoadSessionOptions() override;
    // One included pair without destination per included row; the
    // destination column saves after this one and completes the pairs.
    void DoSaveSessionOptions() override;

private:
    void ShowData(const QString &sourceName) const;

    TNToNItemMapOptions *m_map = nullptr;
    TItemMapSourceColumnOptions *m_sourceColumns = nullptr;
    TTableItemMapSourceColumnView *m_view = nullptr;
};
