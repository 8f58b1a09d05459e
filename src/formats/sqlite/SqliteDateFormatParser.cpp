#include "formats/sqlite/SqliteDateFormatParser.h"

#include "formats/IsoDateText.h"

void TSqliteDateFormatParser::AdjustValue()
{
    TranslateLocalAmPm();
    TranslateLocalMonths();
    ExtractIsoDate();
    // The readers' own text of a real date is already what SQLite keeps. (A
    // writer binds such texts without coming here at all: see
    // AdjustKeepsRealStandardForm.)
    if (ResolvedFormat().isEmpty() && IsRealStandardForm(CurrentValue()))
        return;
    // Without a chosen format the value's own format is used: a text no
    // format fits is rejected instead of reaching the table unread.
    const QString format = ResolvedFormat().trimmed().isEmpty() ? DetectFormat(CurrentValue()) : ResolvedFormat();
    CurrentValue() = IsoDateText::FromChosenFormat(CurrentValue(), format);
}

bool TSqliteDateFormatParser::AdjustKeepsRealStandardForm(const QString &resolvedFormat) const
{
    return resolvedFormat.isEmpty();
}
