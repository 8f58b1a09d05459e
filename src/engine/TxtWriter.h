#pragma once

#include "engine/FlatFileWriter.h"

#include <QChar>
#include <QList>

class TDbLargeValue;

// Writes rows as delimited text: each value between quote characters (inner
// double quotes doubled, line breaks flattened), values joined by the
// separator, every line ended by CR LF; optionally a header line of the field
// names.
class TTxtWriter : public TFlatFileWriter
{
public:
    void SetSeparator(const QString &separator) { m_separator = separator; }
    const QString &Separator() const { return m_separator; }
    // A null character writes the values without quotes.
    void SetQuoteChar(QChar quoteChar);
    const QString &QuoteChar() const { return m_quoteChar; }
    void SetWriteHeader(bool writeHeader) { m_writeHeader = writeHeader; }
    bool WriteHeader() const { return m_writeHeader; }
    // A separator after the last value of a line too.
    void SetTrailingSeparator(bool trailing) { m_trailingSeparator = trailing; }
    bool TrailingSeparator() const { return m_trailingSeparator; }
    // When false, values of numeric fields are written as they are.
    void SetQuoteAll(bool quoteAll) { m_quoteAll = quoteAll; }
    bool QuoteAll() const { return m_quoteAll; }
    // CR becomes a blank and LF is dropped, so that a row stays on one line.
    void SetFlattenLineBreaks(bool flatten) { m_flattenLineBreaks = flatten; }
    bool FlattenLineBreaks() const { return m_flattenLineBreaks; }

    // Opens the file and writes the header when asked to.
    void BeforeWork() override;
    void NewRow() override;
    void SetValue(int index, const QString &text) override;
    // SetValue for a value kept in a file: the same bytes, written in
    // pieces as they are read.
    void AppendLargeValue(int index, const TDbLargeValue &value);
    void Write() override;

private:
    void AppendQuoted(const QString &text);
    void AppendEscaped(const QString &text);
    bool IsNumericColumn(int index) const;

    QString m_separator;
    QString m_quoteChar = QStringLiteral("\"");
    bool m_writeHeader = false;
    bool m_trailingSeparator = false;
    bool m_quoteAll = true;
    bool m_flattenLineBreaks = true;
    // Per field position: its type is numeric (looked up once per run).
    QList<bool> m_numericColumns;
};
