#pragma once

#include "app/Object.h"

#include <QString>

// Follows the items of a many-item run: for each item the executor calls
// BeginItem, SetItemStatus ("Success", "Partly" or "Failed"), SetItemRows
// (not for failed items) and SetDestItem.
class TBatchOutputer : public TObject
{
public:
    virtual void BeginItem(const QString &sourceItemName) = 0;
    virtual void SetItemStatus(const QString &status) = 0;
    virtual void SetItemRows(qint64 rows) = 0;
    virtual void SetDestItem(const QString &name) = 0;
    virtual void ResetItems() = 0;
    virtual void SetItemCount(qint64 count) = 0;
    virtual void FinishAll(qint64 totalRecords) = 0;
    virtual void ShowMessage(const QString &text) = 0;
};
