#pragma once

#include "formats/DateFormatParser.h"

// Date parsing for DB2 targets: masks for TIMESTAMP_FORMAT, which knows no
// time zones, so zones, the ISO "T" separator and a trailing "Z" are taken
// out of the values and the masks.
class TDB2DateFormatParser : public TDateFormatParser
{
public:
    QString BuildDateExpression(const QString &format, TDateTargetType target) const override;
    QString TranslateFormat(const QString &format) const override;

protected:
    void AdjustValue() override;
};
