#pragma once

#include "formats/DateFormatParser.h"

// Date parsing for PostgreSQL targets: the value is read by the chosen
// format into an ISO text (a value that does not fit raises, so the row is
// rejected), and the conversion expression casts that text to the column's
// kind of type: time for formats without a date, timestamptz for zoned
// columns, timestamp otherwise (the server narrows it to a date column).
class TPostgresDateFormatParser : public TDateFormatParser
{
public:
    QString BuildDateExpression(const QString &format, TDateTargetType target) const override;

protected:
    void AdjustValue() override;
};
