#include "formats/sqlite/SqliteDateFormatParser.h"

#include "formats/IsoDateText.h"

void TSqliteDateFormatParser::AdjustValue()
{
    TranslateLocalAmPm();
    TranslateLocalMonths();
    ExtractIsoDate();
    CurrentValue() = IsoDateText::FromChosenFormat(CurrentValue(), ResolvedFormat());
}
