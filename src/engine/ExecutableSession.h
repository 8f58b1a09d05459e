#pragma once

#include <QString>

class TConvertItem;

// What the session executor needs of a conversion session: its items, the
// preparation of one item into the run context, and its names for reports.
class IExecutableSession
{
public:
    virtual ~IExecutableSession() = default;

    virtual int GetItemCount() = 0;
    // Selects item index and hands its option groups to the run context.
    virtual void ConfigOne(int index) = 0;
    virtual bool NeedsDataTransfer() = 0;
    virtual void AfterConvertOne(int index) = 0;
    virtual QString GetSourceItemName() = 0;
    virtual QString GetDestItemName() = 0;
    // "Table", "Query", "TableSet".
    virtual QString GetSourceType() const = 0;
    // The session file extension without the dot, e.g. "uld".
    virtual QString GetDefaultExt() const = 0;
    virtual void SaveToFile(const QString &fileName) = 0;
    // The run context (owned by the session).
    virtual TConvertItem *GetConvertItem() = 0;
};
