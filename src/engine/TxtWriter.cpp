#include "engine/TxtWriter.h"

#include "db/access/DbLargeValue.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool IsNumericFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftAutoInc:
    case ftLargeint: case ftShortint:
        return true;
    default:
        return false;
    }
}

} // namespace

void TTxtWriter::SetQuoteChar(QChar quoteChar)
{
    m_quoteChar = quoteChar.isNull() ? QString() : QString(quoteChar);
}

void TTxtWriter::BeforeWork()
{
    m_numericColumns.clear();
    for (const QString &name : std::as_const(FieldNames))
        m_numericColumns.append(IsNumericFieldType(FieldTypes.value(name, ftUnknown)));
    OpenFile();
    if (!m_writeHeader)
        return;
    CurrentLine.resize(0);
    for (qsizetype i = 0; i < FieldNames.size(); ++i) {
        if (i > 0)
            CurrentLine += m_separator;
        AppendQuoted(FieldNames.at(i));
    }
    Write();
}

void TTxtWriter::NewRow()
{
    // resize keeps the capacity for the next line.
    CurrentLine.resize(0);
}

bool TTxtWriter::IsNumericColumn(int index) const
{
    return index >= 0 && index < m_numericColumns.size() && m_numericColumns.at(index);
}

// The separator goes before every value but the first, which gives the same
// line as one after every value but the last and stays right when a row has
// more or fewer values than there are field names.
void TTxtWriter::SetValue(int index, const QString &text)
{
    if (index > 0)
        CurrentLine += m_separator;
    if (!m_quoteAll && IsNumericColumn(index))
        CurrentLine += text;
    else
        AppendQuoted(text);
}

void TTxtWriter::AppendLargeValue(int index, const TDbLargeValue &value)
{
    if (index > 0)
        CurrentLine += m_separator;
    const bool quoted = m_quoteAll || !IsNumericColumn(index);
    if (quoted)
        CurrentLine += m_quoteChar;
    value.textPieces([this, quoted](const QString &piece) {
        if (quoted)
            AppendEscaped(piece);
        else
            CurrentLine += piece;
        // The line so far goes to the file, so that the line never holds
        // the whole value; Write ends it.
        WriteText(CurrentLine);
        CurrentLine.resize(0);
        return true;
    });
    if (quoted)
        CurrentLine += m_quoteChar;
}

void TTxtWriter::Write()
{
    if (m_trailingSeparator)
        CurrentLine += m_separator;
    CurrentLine += CrLf;
    WriteText(CurrentLine);
}

void TTxtWriter::AppendQuoted(const QString &text)
{
    CurrentLine += m_quoteChar;
    AppendEscaped(text);
    CurrentLine += m_quoteChar;
}

void TTxtWriter::AppendEscaped(const QString &text)
{
    const bool doubleQuotes = m_quoteChar == QLatin1String("\"");
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    const QChar *plain = begin;
    for (const QChar *p = begin; p != end; ++p) {
        const char16_t c = p->unicode();
        if (c == u'"' && doubleQuotes) {
            CurrentLine.append(plain, p - plain + 1);
            CurrentLine += QLatin1Char('"');
            plain = p + 1;
        } else if ((c == u'\r' || c == u'\n') && m_flattenLineBreaks) {
            CurrentLine.append(plain, p - plain);
            if (c == u'\r')
                CurrentLine += QLatin1Char(' ');
            plain = p + 1;
        }
    }
    CurrentLine.append(plain, end - plain);
}
