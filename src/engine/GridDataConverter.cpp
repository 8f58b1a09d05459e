/*
 * Runs one convert item through the converter's row loop. Init prepares the item and opens its
 * reader and bad file; StartConvert opens the writer and moves to the first row; ConvertOneRecord
 * passes each row's values from reader to writer; EndConvert flushes or closes the writer and
 * reports the outcome; Finalize releases what is still open, even after a failure. Rows that
 * cannot be read, set or written are counted in Status().ErrorRows, recorded as errors and, when
 * their values are known, added to the bad file. A writer may hold rows and the rejections behind
 * them, which TakeLateRejections settles in source order. m_writerOpen tracks whether BeforeWork
 * succeeded without a later AfterWork, so that within a sequence only the last item closes the
 * writer.
 */
#include "engine/GridDataConverter.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "engine/BadFileCreator.h"
#include "engine/ConvertItem.h"
#include "engine/DataReader.h"
#include "engine/DataWriter.h"
#include "engine/LargeValueText.h"
#include "engine/TargetUnusableError.h"

#include <QStringBuilder>

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Values in a row description are cut here; the rejected-row file keeps
// them whole, and the length is stated beside them.
constexpr int MaxDescribedValue = 200;
constexpr int MaxDebugWriteErrors = 20;

TLogger *Log()
{
    return TLog::GetLogger();
}

QString Described(const QString &value)
{
    // A 250-character value shows as its first 200 characters plus "..."; 200 or fewer are shown
    // whole.
    if (value.size() <= MaxDescribedValue)
        return value;
    return value.left(MaxDescribedValue) + QStringLiteral("...");
}

// "Col: 2  Value: abc  Length: 3". Put together, not through arg(): a
// value holding "%1" would take the next argument's place.
void AppendValueLine(QString &text, int column, const QString &shown, qint64 length)
{
    text += QStringLiteral("Col: ") % QString::number(column) % QStringLiteral("  Value: ") % shown % QStringLiteral("  Length: ")
        % QString::number(length) % CrLf;
}

} // namespace

bool TGridDataConverter::IsNonFirstOfSequence() const
{
    // In a sequence the first item opens the writer and the last closes it; these two tests pick
    // out the other items.
    return m_item->InSequence() && !m_item->IsFirstItem();
}

bool TGridDataConverter::IsNonLastOfSequence() const
{
    return m_item->InSequence() && !m_item->IsLastItem();
}

void TGridDataConverter::Init()
{
    // Every later step needs the item's reader, writer and bad file.
    if (!m_item)
        throw AppException(QStringLiteral("TGridDataConverter.Init: no convert item."));
    Log()->Debug(QStringLiteral("TGridDataConverter.Init ConvertItem.Prepare"));
    m_item->PrepareConvert();
    Log()->Debug(QStringLiteral("TGridDataConverter.Init DataReader"));
    m_reader = m_item->Reader();
    Log()->Debug(QStringLiteral("TGridDataConverter.Init DataWriter"));
    m_writer = m_item->Writer();
    Log()->Debug(QStringLiteral("TGridDataConverter.Init BadFileCreator"));
    m_badFile = m_item->BadFileCreator();
    SetErrorsToAllow(m_item->GetErrorsToAllow());
    Status().SourceDescription = m_reader->GetSourceDescription();
    Status().TargetDescription = m_writer->GetTargetDescription();
    Log()->Debug(QStringLiteral("TGridDataConverter.SetupNeedDebugOnRecordLevel: -1"));
    Log()->Debug(QStringLiteral("TGridDataConverter.Init DataReader.Open"));
    m_reader->Open();
    Log()->Debug(QStringLiteral("TGridDataConverter.Init ConvertItem.DoAfterDataReaderOpen"));
    m_item->DoAfterDataReaderOpen();
    Log()->Debug(QStringLiteral("TGridDataConverter.Init BadFileCreator.StartCreate"));
    m_badFile->StartCreate();
    // Taken after Open; every row loop below runs over this many columns.
    m_columnCount = m_reader->GetFieldCount();
}

void TGridDataConverter::StartConvert()
{
    TIterativeConverter::StartConvert();
    try {
        // An error limit stops at the very row that exceeds it: every row
        // must be known good or bad before the next one is read.
        m_writer->AllowHeldRows(ErrorsToAllow() <= 0);
        // A writer whose first item failed before BeforeWork still needs it.
        if (!IsNonFirstOfSequence() || !m_writerOpen) {
            Log()->Debug(QStringLiteral("TGridDataConverter.StartConvert DataWriter.BeforeWork"));
            m_writerOpen = false;
            // The flag is cleared before BeforeWork and set only after it returns, so a throwing
            // BeforeWork leaves it false and the next item of the sequence opens the writer again.
            m_writer->BeforeWork();
            m_writerOpen = true;
        }
        m_writerTakesLargeValues = m_writer->TakesLargeValues();
        Log()->Debug(QStringLiteral("TGridDataConverter.StartConvert DataReader.GotoIndex"));
        m_reader->GotoIndex(1);
        Log()->Debug(QStringLiteral("TGridDataConverter.StartConvert Done"));
    } catch (const std::exception &error) {
        // Any failure here is recorded and raised again as an AppException with the same message.
        const QString message = ExceptionMessage(error);
        RecordException(message);
        throw AppException(message);
    }
}

bool TGridDataConverter::HasNext()
{
    return m_reader->HasNext();
}

void TGridDataConverter::Next()
{
    m_reader->Next();
}

bool TGridDataConverter::IsTotalUnknown() const
{
    // Unknown when the reader says its count does not apply or when the count came back negative.
    return (m_reader && m_reader->IgnoresRowCount()) || Status().TotalRows < 0;
}

void TGridDataConverter::CalcTotalRows()
{
    Status().TotalRows = m_reader->GetRecordCount();
    Log()->Debug(QStringLiteral("CalcTotalRows: %1").arg(Status().TotalRows));
}

qint64 TGridDataConverter::GetCurrentIndex() const
{
    return m_reader ? m_reader->GetRowNumber() : 0;
}

void TGridDataConverter::ConvertOneRecord()
{
    m_writer->NewRow();
    m_writer->SetRowPosition(m_reader->GetPositionText());
    // The row goes to the writer only when every column was set; late rejections are taken after
    // every row, written or not.
    if (ReadAndSetValues())
        WriteRow();
    TakeLateRejections();
}

bool TGridDataConverter::ReadAndSetValues()
{
    for (int i = 0; i < m_columnCount; ++i) {
        bool streamed = false;
        // Large values are tried first; a column the writer streamed is not read again as text.
        if (!StreamValue(i, streamed))
            return false;
        if (streamed)
            continue;
        QString value;
        try {
            value = m_reader->FilteredValue(i);
        } catch (const std::exception &error) {
            Log()->Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataReader.FilteredValue(%1)").arg(i));
            // A read failure rejects the row without filing it in the bad file, and the later
            // columns are not read.
            RejectRow(QStringLiteral("Read Data Error, at: ") + m_reader->GetPositionText(), ExceptionMessage(error), false);
            return false;
        }
        try {
            // A call that throws leaves the text for the description below.
            m_writer->TakeValue(i, std::move(value));
        } catch (const std::exception &error) {
            Log()->Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.SetValue(%1)").arg(i));
            // A set failure is filed; the message names the column by index and field name with
            // the value cut to 200 characters.
            RejectRow(QStringLiteral("Set Value Error, at %1, Col: %2 [%3], Value: %4")
                          .arg(m_reader->GetPositionText())
                          .arg(i)
                          .arg(m_reader->GetFieldName(i), Described(value)),
                      ExceptionMessage(error), true);
            return false;
        }
    }
    return true;
}

bool TGridDataConverter::StreamValue(int index, bool &streamed)
{
    // Returns false only when the row was rejected; streamed turns true only when the writer took
    // the large value, and a null large value falls back to the text path.
    if (!m_writerTakesLargeValues)
        return true;
    std::shared_ptr<const TDbLargeValue> large;
    try {
        large = m_reader->GetLargeValue(index);
    } catch (const std::exception &error) {
        RejectRow(QStringLiteral("Read Data Error, at: ") + m_reader->GetPositionText(), ExceptionMessage(error), false);
        return false;
    }
    if (!large)
        return true;
    try {
        streamed = m_writer->SetLargeValue(index, large);
    } catch (const std::exception &error) {
        RejectRow(QStringLiteral("Set Value Error, at %1, Col: %2 [%3], Value: %4")
                      .arg(m_reader->GetPositionText())
                      .arg(index)
                      .arg(m_reader->GetFieldName(index), TLargeValueText::Head(*large, MaxDescribedValue)),
                  ExceptionMessage(error), true);
        return false;
    }
    return true;
}

void TGridDataConverter::RejectRow(const QString &description, const QString &message, bool filed)
{
    // Rows read before this one may still wait in the writer: this one
    // waits behind them, so rejected rows are reported and filed in source
    // order.
    TRejectedRow row;
    row.Position = m_reader->GetPositionText();
    row.Message = message;
    row.Description = description;
    row.Filed = filed;
    // Only a filed row has its values copied, for its later bad-file entry.
    if (filed)
        TLargeValueText::ReadRow(*m_reader, m_columnCount, row.Values, row.LargeValues);
    // When the writer keeps the row, TakeLateRejections counts, files and records it later;
    // otherwise all three happen now.
    if (m_writer->HoldRejectedRow(row))
        return;
    ++Status().ErrorRows;
    if (filed)
        m_badFile->AddRow();
    RecordError(description, message);
}

void TGridDataConverter::WriteRow()
{
    QString message;
    bool refused = false;
    try {
        // A null message means written; any non-null message, even an empty one, is a refusal, and
        // other exceptions count as a refusal too.
        message = m_writer->WriteOrRefuse();
        refused = !message.isNull();
    } catch (const TargetUnusableError &error) {
        // Rows undone with this one were read before it: they go first.
        TakeLateRejections();
        CountCurrentWriteError(ExceptionMessage(error));
        // An unusable target stops the whole convert, after the current row has been counted.
        throw;
    } catch (const std::exception &error) {
        message = ExceptionMessage(error);
        refused = true;
    }
    if (!refused)
        return;
    TakeLateRejections();
    CountCurrentWriteError(message);
}

void TGridDataConverter::CountCurrentWriteError(const QString &message)
{
    QStringList values;
    TLargeValues largeValues;
    // The values come from the reader's current row, so this must run while the failed row is
    // still current.
    TLargeValueText::ReadRow(*m_reader, m_columnCount, values, largeValues);
    const QString text = CountWriteError(m_reader->GetPositionText(), values, largeValues, message);
    m_badFile->AddRow();
    RecordError(text, message);
}

QString TGridDataConverter::CountWriteError(const QString &position, const QStringList &values,
                                           const TLargeValues &largeValues, const QString &message)
{
    const qint64 earlierErrors = Status().ErrorRows;
    // Only the first 20 error rows of any kind log a debug line and the next logs a single note;
    // e.g. with 20 earlier errors the note is logged and the count becomes 21.
    if (earlierErrors < MaxDebugWriteErrors)
        Log()->Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write ") + position
                     + QStringLiteral(": ") + message);
    else if (earlierErrors == MaxDebugWriteErrors)
        Log()->Debug(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20"));
    ++Status().ErrorRows;
    QString text = QStringLiteral("Write Data Error, at: ") + position + CrLf;
    for (int i = 0; i < m_columnCount; ++i) {
        if (const std::shared_ptr<const TDbLargeValue> large = largeValues.value(i)) {
            AppendValueLine(text, i, TLargeValueText::TrimmedHead(*large, MaxDescribedValue), TLargeValueText::TrimmedLength(*large));
            continue;
        }
        // Values are trimmed before their length is taken; a column missing from the list gives an
        // empty value.
        const QString value = values.value(i).trimmed();
        AppendValueLine(text, i, Described(value), value.size());
    }
    return text;
}

void TGridDataConverter::TakeLateRejections()
{
    const TRejectedRows rows = m_writer->TakeRejectedRows();
    for (const TRejectedRow &row : rows) {
        // A row with a description is a rejection the writer held in RejectRow: it is counted,
        // filed when marked Filed, and recorded just as RejectRow would have done at once.
        if (!row.Description.isEmpty()) {
            ++Status().ErrorRows;
            if (row.Filed)
                m_badFile->AddValues(row.Values, row.LargeValues);
            RecordError(row.Description, row.Message);
            continue;
        }
        // A failed statement gets the same full description as a write error on the current row;
        // CountWriteError also counts it.
        if (row.StatementFailed) {
            const QString text = CountWriteError(row.Position, row.Values, row.LargeValues, row.Message);
            m_badFile->AddValues(row.Values, row.LargeValues);
            RecordError(text, row.Message);
            continue;
        }
        // Any other row was undone by the writer: it is counted and filed, and recorded with its
        // position only.
        ++Status().ErrorRows;
        m_badFile->AddValues(row.Values, row.LargeValues);
        RecordError(QStringLiteral("Write Data Error, at: ") + row.Position, row.Message);
    }
}

void TGridDataConverter::FinishWriter()
{
    if (!m_writerOpen)
        return;
    // Items before the last only flush, leaving the writer open for the next item.
    if (IsNonLastOfSequence()) {
        m_writer->Flush();
        return;
    }
    // Cleared before AfterWork, so a throwing AfterWork is not tried again by Finalize.
    m_writerOpen = false;
    Log()->Debug(QStringLiteral("TGridDataConverter.EndConvert DataWriter.AfterWork"));
    m_writer->AfterWork();
}

void TGridDataConverter::EndConvert()
{
    try {
        FinishWriter();
    } catch (const std::exception &error) {
        TakeLateRejections();
        // The converted count is updated from RowsRead before the failure is recorded.
        UpdateConvertedRows(RowsRead());
        RecordException(ExceptionMessage(error));
        // The rows since the last commit are not in the target: the item
        // must not end as a success.
        throw AppException(ExceptionMessage(error));
    }
    TakeLateRejections();
    UpdateConvertedRows(RowsRead());
    Log()->Debug(QStringLiteral("TGridDataConverter.EndConvert Done"));
    // After a successful close, rows the bad file could not take and the bad file's existence are
    // each reported as an exception.
    if (m_badFile->MissingRows() > 0)
        RecordException(QStringLiteral("%1 rejected rows could not be written to the Bad File: %2.")
                            .arg(m_badFile->MissingRows())
                            .arg(m_badFile->FileName()));
    if (m_badFile->HasRows())
        RecordException(QStringLiteral("Please see the Bad File: ") + m_badFile->FileName() + QLatin1Char('.'));
    TIterativeConverter::EndConvert();
}

void TGridDataConverter::Finalize()
{
    // An item that failed after its rows went in still commits them, so what
    // it reports as converted is what the target holds.
    if (m_writerOpen && m_writer) {
        try {
            FinishWriter();
        } catch (const std::exception &error) {
            Log()->Error(QStringLiteral("TGridDataConverter.Finalize: ") + ExceptionMessage(error));
        }
        TakeLateRejections();
        UpdateConvertedRows(RowsRead());
    }
    // Each part is checked, since Init may have failed before setting it.
    if (m_badFile)
        m_badFile->Finish();
    if (m_reader)
        m_reader->Close();
}
