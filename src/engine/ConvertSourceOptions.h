#pragma once

#include "formats/DateFormatParser.h"

#include <QString>

class TDataReader;
class TTableStruct;

// What the run context needs of the source options of one item.
class IConvertSourceOptions
{
public:
    virtual ~IConvertSourceOptions() = default;

    // Reads the structure and configures the reader for the run.
    virtual void PrepareConvert() = 0;
    // The reader to convert from (owned by the options).
    virtual TDataReader *GetReader() = 0;
    virtual TTableStruct *GetTableStruct() = 0;
    virtual const TSampleRows &GetSampleRows() const = 0;
    virtual int SelectedColumnCount() const = 0;
    virtual int OriginColumnCount() const = 0;
    virtual QString Describe() const = 0;
};
