#pragma once

#include "engine/BatchOutputer.h"
#include "engine/GUIProgressMonitor.h"

class IProgressView;

// A progress bar over the items of a run: an item counts as done unless it
// failed.
class TProgressBatchOutputer : public TBatchOutputer
{
public:
    explicit TProgressBatchOutputer(TGUIProgressMonitor::TClock clock = {});

    // The view is not owned. The unit word names the items ("tables").
    void Bind(IProgressView *view, const QString &unitWord);
    TGUIProgressMonitor &Monitor() { return m_monitor; }
    qint64 DoneItems() const { return m_doneItems; }

    void BeginItem(const QString &sourceItemName) override;
    void SetItemStatus(const QString &status) override;
    void SetItemRows(qint64 rows) override;
    void SetDestItem(const QString &name) override;
    // Resets the monitor, starts its clock and forgets the items seen.
    void ResetItems() override;
    void SetItemCount(qint64 count) override;
    // Appends "Total Records: <n>" to the status text.
    void FinishAll(qint64 totalRecords) override;
    // Shown as the error text.
    void ShowMessage(const QString &text) override;

private:
    // Once both names of an item are known.
    void ShowProgress();

    TGUIProgressMonitor m_monitor;
    qint64 m_doneItems = 0;
    QString m_sourceName;
    QString m_destName;
};
