#pragma once

#include "formats/DateFormatParser.h"

// Date parsing for Oracle targets: masks for TO_DATE / TO_TIMESTAMP /
// TO_TIMESTAMP_TZ, with "TZH:TZM" for zones and quoted literal letters, and
// conversion expressions that bring a zoned or fractional text into the
// target column's type.
class TOracleDateFormatParser : public TDateFormatParser
{
public:
    QString BuildDateExpression(const QString &format, TDateTargetType target) const override;
    QString TranslateFormat(const QString &format) const override;

protected:
    void InitSpecialFormats() const override;
    void AdjustSpecialValue() override;
    void AdjustValue() override;

private:
    void ReplaceSysdate();
};
