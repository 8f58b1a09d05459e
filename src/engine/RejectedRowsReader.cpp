/*
 * Reads a rejected-row CSV back as a data reader. Open takes the column names from the item's
 * source reader (only while none are known), opens the file as UTF-8, counts the records by
 * reading them all, then goes back to the first row. A record is built from lines joined by blanks
 * until SplitRecord finds every quoted field closed. GotoIndex always restarts at the top of the
 * file and skips a header line that repeats the column names. GetValue returns whatever fields
 * were split, while FilteredValue refuses a row with an open quote or a wrong field count.
 */
#include "engine/RejectedRowsReader.h"

#include "app/AppException.h"

#include <QFileInfo>

TRejectedRowsReader::TRejectedRowsReader(const QString &fileName, TDataReader &source)
    : m_fileName(fileName), m_source(source)
{
}

TRejectedRowsReader::~TRejectedRowsReader() = default;

// Walks the line once, one character at a time. A quote opens a quoted field only as the field's
// first character, a doubled quote inside gives one quote, and outside quotes CR is dropped.
// Example: "a""b",c gives a"b and c, while x"y stays x"y.
bool TRejectedRowsReader::SplitRecord(const QString &line, QStringList &fields)
{
    fields.clear();
    QString field;
    bool quoted = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inQuotes) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                field += line.at(++i);
            else
                inQuotes = false;
        } else if (c == QLatin1Char('"') && field.isEmpty() && !quoted) {
            inQuotes = quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
            quoted = false;
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    // The last field is always added, so an empty line gives one empty field.
    fields << field;
    return !inQuotes;
}

void TRejectedRowsReader::LearnColumns()
{
    m_source.Open();
    m_fieldNames.clear();
    for (int i = 0; i < m_source.GetFieldCount(); ++i)
        m_fieldNames << m_source.GetFieldName(i);
    m_source.Close();
}

qint64 TRejectedRowsReader::CountRecords()
{
    qint64 count = 0;
    while (ReadRecord())
        ++count;
    return count;
}

void TRejectedRowsReader::Open()
{
    Close();
    if (m_fieldNames.isEmpty())
        LearnColumns();
    m_file.setFileName(m_fileName);
    if (!m_file.open(QIODevice::ReadOnly))
        throw AppException(QStringLiteral("Cannot read the rejected-row file ") + m_fileName + QStringLiteral(": ")
                           + m_file.errorString());
    m_stream = std::make_unique<QTextStream>(&m_file);
    m_stream->setEncoding(QStringConverter::Utf8);
    // Counting reads every record to the end, which is why GotoIndex seeks back to the start.
    m_recordCount = CountRecords();
    GotoIndex(1);
}

void TRejectedRowsReader::Close()
{
    m_stream.reset();
    if (m_file.isOpen())
        m_file.close();
    m_hasRow = false;
    RowNumber = 0;
}

bool TRejectedRowsReader::ReadRecord()
{
    QString record;
    while (!m_stream->atEnd()) {
        QString line = m_stream->readLine();
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        // readLine drops the line end, so a quoted field that spans lines is joined with a blank
        // in place of its line break.
        record = record.isNull() ? line : record + QLatin1Char(' ') + line;
        if (record.isEmpty())
            continue;
        m_recordComplete = SplitRecord(record, m_fields);
        if (m_recordComplete)
            return true;
    }
    if (record.isEmpty())
        return false;
    // A quoted field the file never closes: the row is read as it stands
    // and refused when its values are asked for.
    return true;
}

void TRejectedRowsReader::GotoIndex(qint64 index)
{
    m_stream->seek(0);
    RowNumber = 0;
    m_hasRow = ReadRecord();
    // A header line (the columns' own names) is no row.
    if (m_hasRow && m_fields.join(QLatin1Char(',')).compare(m_fieldNames.join(QLatin1Char(',')), Qt::CaseInsensitive) == 0)
        m_hasRow = ReadRecord();
    if (m_hasRow)
        RowNumber = 1;
    // Reaching a row means reading every record before it; an index of 1 or less stays on the
    // first row.
    while (m_hasRow && RowNumber < index)
        Next();
}

bool TRejectedRowsReader::HasNext()
{
    return m_hasRow;
}

void TRejectedRowsReader::Next()
{
    m_hasRow = ReadRecord();
    // RowNumber grows even when no record was left; HasNext then reports false.
    ++RowNumber;
}

QString TRejectedRowsReader::GetFieldName(int index) const
{
    return m_fieldNames.value(index);
}

QString TRejectedRowsReader::GetValue(int index)
{
    const QString value = m_fields.value(index);
    // An empty field, or an index past the row's fields, reads as a null string.
    return value.isEmpty() ? QString() : value;
}

QString TRejectedRowsReader::FilteredValue(int index)
{
    if (!m_recordComplete)
        throw AppException(QStringLiteral("A quoted field is not closed."));
    if (m_fields.size() != m_fieldNames.size())
        throw AppException(QStringLiteral("The row has %1 fields; the source has %2 columns.")
                               .arg(m_fields.size())
                               .arg(m_fieldNames.size()));
    return GetValue(index);
}

QString TRejectedRowsReader::GetSourceDescription() const
{
    return QStringLiteral("From Rejected Rows: ") + m_fileName;
}

QString TRejectedRowsReader::GetBadFileName() const
{
    const QFileInfo info(m_fileName);
    // completeBaseName drops only the last suffix: "/d/x_bad.csv" gives "/d/x_bad.retry.csv".
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".retry.csv");
}
