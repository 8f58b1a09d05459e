#pragma once

#include <QString>

// Which rows of the source an item converts: all of them, or "Part": the
// rows after SkipRows, at most LoadRows of them.
class IConvertRowsSelection
{
public:
    virtual ~IConvertRowsSelection() = default;

    virtual QString GetLoadRowsType() const = 0;
    virtual qint64 GetLoadRows() const = 0;
    virtual qint64 GetSkipRows() const = 0;
};
