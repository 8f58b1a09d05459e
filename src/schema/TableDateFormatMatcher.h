#pragma once

#include "formats/DateFormatMatcher.h"

class TTableStruct;

// Proposes date formats for the date columns of a target table: the fields
// whose result-column type in the table description is a date or time type,
// with the description's date parser.
class TTableDateFormatMatcher : public TDateFormatMatcher
{
public:
    // Not owned; it must outlive the matcher.
    explicit TTableDateFormatMatcher(TTableStruct *tableStruct);

    TDateFormatParser *GetParser() const override;
    bool IsEnabled() const override { return true; }
    bool IsDateField(const QString &fieldName) const override;

private:
    TTableStruct *m_tableStruct;
};
