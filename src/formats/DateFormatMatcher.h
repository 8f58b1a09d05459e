#pragma once

#include "formats/DateFormatParser.h"

#include <QString>
#include <QStringList>

// Proposes the date format of a target column from sample rows, for the
// field-mapping page. The base class only carries a parser and proposes
// nothing; the file-source and target-table matchers of the higher layers
// enable it for their date fields.
class TDateFormatMatcher
{
public:
    explicit TDateFormatMatcher(TDateFormatParser *parser = nullptr);
    virtual ~TDateFormatMatcher();

    virtual TDateFormatParser *GetParser() const;
    // The parser's DetectColumnDBFormat; empty without a parser.
    virtual QString MatchColumn(int column, const TSampleRows &rows) const;
    virtual bool IsEnabled() const;
    virtual bool IsDateField(const QString &fieldName) const;

    // Empty unless the matcher is enabled, the field is a date field and
    // there is a parser.
    QString SuggestFormat(const QString &fieldName, int column, const TSampleRows &rows) const;
    // The parser's format choices; an empty list without a parser.
    QStringList GetFormatChoices() const;

    // A detected column format counts as a date format unless nothing was
    // recognised, it is a spreadsheet serial number, or it is "yyyymm" (or,
    // when excluded too, "yymmdd"): six-digit numbers are too often plain
    // numbers.
    static bool IsDateColumnFormat(const QString &detectorFormat, bool excludeYymmdd);

protected:
    // The column's detected format in the target notation when it passes
    // the date rule without the "yymmdd" exclusion; otherwise empty.
    QString MatchDetectedDateColumn(int column, const TSampleRows &rows) const;

private:
    TDateFormatParser *m_parser;
};
