#pragma once

#include "cli/ItemSummary.h"
#include "engine/BatchOutputer.h"

class TConvertSessionExecutor;
class TRunReport;

// Follows the items of one session run through the executor's batch
// outputer calls and hands each finished item, with the counters of its
// convert status and its rejected-row file, to the run report.
class TItemSummaryOutputer : public TBatchOutputer
{
public:
    TItemSummaryOutputer(TConvertSessionExecutor &executor, TRunReport &report);

    void BeginItem(const QString &sourceItemName) override;
    void SetItemStatus(const QString &status) override;
    void SetItemRows(qint64) override {}
    // The executor's last call for an item: the item is complete here.
    void SetDestItem(const QString &name) override;
    void ResetItems() override;
    void SetItemCount(qint64) override {}
    void FinishAll(qint64) override {}
    void ShowMessage(const QString &) override {}

private:
    TConvertSessionExecutor &m_executor;
    TRunReport &m_report;
    TItemSummary m_current;
    // The start tick of the last item whose rows were counted: an item that
    // failed before its row loop leaves the counters of the item before.
    double m_lastStartTick = 0;
};
