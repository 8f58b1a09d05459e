#pragma once

#include "formats/DateFormatParser.h"

// Date parsing for SQLite targets. SQLite keeps dates as ISO texts and has
// no function that reads a date by a mask, so the value itself is read by
// the chosen format and handed over as "yyyy-mm-dd", "hh:mi:ss" or
// "yyyy-mm-dd hh:mi:ss[.f]". A value that does not fit raises, so the row
// is rejected instead of storing a text no date function can read.
class TSqliteDateFormatParser : public TDateFormatParser
{
protected:
    void AdjustValue() override;
    bool AdjustKeepsRealStandardForm(const QString &resolvedFormat) const override;
};
