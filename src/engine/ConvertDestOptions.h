#pragma once

#include <QString>

class TDataWriter;

// What the run context needs of the destination options of one item.
class IConvertDestOptions
{
public:
    virtual ~IConvertDestOptions() = default;

    // Builds the target structure and configures the current writer.
    virtual void PrepareConvert() = 0;
    // The writer of the run (owned by the options).
    virtual TDataWriter *GetCurrentWriter() = 0;
    // One of several source items written into one table, and where in
    // that sequence the current item stands.
    virtual bool InSequence() const = 0;
    virtual bool IsFirstItem() const = 0;
    virtual bool IsLastItem() const = 0;
    // False only for the load type "Struct Only".
    virtual bool NeedsDataTransfer() const = 0;
    virtual QString Describe() const = 0;
};
