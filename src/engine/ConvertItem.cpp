/*
 * Turns the option groups of one item into a ready reader and writer. PrepareConvert asks the
 * source for its reader. It wraps that reader in a rejected-row reader when a rejects file is set,
 * and in a row window for a "part" selection. It asks the destination for a writer only when the
 * item is not a later member of a sequence. A dry run swaps a checking writer in for the database
 * writer. Once the reader is open, DoAfterDataReaderOpen hands the reader and the target's key
 * columns to the rejected-row file and checks the column counts. Source and Dest throw when their
 * options were never set.
 */
#include "engine/ConvertItem.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "engine/BadFileCreator.h"
#include "engine/ConvertDestOptions.h"
#include "engine/ConvertMiscSettings.h"
#include "engine/ConvertRowsSelection.h"
#include "engine/ConvertSourceOptions.h"
#include "engine/DataWriter.h"
#include "engine/DryRunWriter.h"
#include "engine/PartRowDataReader.h"
#include "engine/RejectedRowsReader.h"
#include "db/DBDictionary.h"
#include "schema/DBTableStruct.h"

namespace {

// Logs the name of a preparation step at Debug level before the step runs.
void Step(const char *text)
{
    TLog::GetLogger()->Debug(QString::fromLatin1(text));
}

} // namespace

TConvertItem::TConvertItem() : m_badFileCreator(std::make_unique<TBadFileCreator>()) {}

TConvertItem::~TConvertItem() = default;

const TDryRunReport *TConvertItem::DryRunReport() const
{
    return m_dryRunWriter ? &m_dryRunWriter->Report() : nullptr;
}

IConvertSourceOptions &TConvertItem::Source() const
{
    if (!m_sourceOptions)
        throw AppException(QStringLiteral("TConvertItem: no source options."));
    return *m_sourceOptions;
}

IConvertDestOptions &TConvertItem::Dest() const
{
    if (!m_destOptions)
        throw AppException(QStringLiteral("TConvertItem: no destination options."));
    return *m_destOptions;
}

// Without destination options the item counts as standalone: it is not in a sequence, and it is
// both the first and the last item.
bool TConvertItem::InSequence() const
{
    return m_destOptions && m_destOptions->InSequence();
}

bool TConvertItem::IsFirstItem() const
{
    return !m_destOptions || m_destOptions->IsFirstItem();
}

bool TConvertItem::IsLastItem() const
{
    return !m_destOptions || m_destOptions->IsLastItem();
}

void TConvertItem::PrepareConvert()
{
    Step("SourceOptions.PrepareConvert");
    Source().PrepareConvert();
    Step("SourceOptions.DataReader");
    m_reader = Source().GetReader();
    // m_rejectsReader owns the wrapper. The wrapper reads through the source's reader and takes
    // that reader's place as the item's reader.
    if (!m_rejectsFile.isEmpty() && m_reader) {
        m_rejectsReader = std::make_unique<TRejectedRowsReader>(m_rejectsFile, *m_reader);
        m_reader = m_rejectsReader.get();
    }
    // The window of the previous item wraps a reader that may be gone.
    m_rowWindow.reset();
    // The destination is prepared again for a standalone item, for the first item of a sequence,
    // or when no writer exists yet. Later items of a sequence keep the earlier item's writer, so
    // all their rows go through one writer. Example: in a three-item sequence, items 2 and 3 reuse
    // item 1's writer.
    if (!(InSequence() && !IsFirstItem()) || !m_writer) {
        Step("DestOptions.PrepareConvert");
        Dest().PrepareConvert();
        Step("DestOptions.DataWriter");
        m_writer = Dest().GetCurrentWriter();
        if (!m_rejectsFile.isEmpty())
            KeepTargetRows();
        if (m_dryRun && m_writer)
            m_writer = DryRunStandIn(*m_writer);
    }
    // For a later sequence item, m_writer is still the earlier item's writer here.
    if (!m_reader || !m_writer)
        throw AppException(QStringLiteral("TConvertItem.PrepareConvert: the options gave no reader or no writer."));
    // Rows loaded again are all the rows of their file.
    if (m_rejectsFile.isEmpty()) {
        Step("ConfigDataReaderWithConvertRowsSelectOptions");
        ConfigDataReaderWithConvertRowsSelectOptions();
    }
    // The structure and the sample are offered on every item, including sequence members whose
    // writer was not prepared again.
    if (m_writer->WantsSourceTableStruct()) {
        Step("FDataWriter.InitBySourceTableStruct");
        m_writer->InitBySourceTableStruct(Source().GetTableStruct());
    }
    if (m_writer->WantsSourceSample()) {
        Step("FDataWriter.ReadSourceSample");
        m_writer->ReadSourceSample(Source().GetSampleRows());
    }
    TLogger *log = TLog::GetLogger();
    log->Debug(Source().Describe());
    log->Debug(Dest().Describe());
    log->Debug(m_reader->GetDescription());
    log->Debug(m_writer->DescribeWriter());
}

void TConvertItem::KeepTargetRows()
{
    // A writer that is not a database writer casts to null and is left alone. The load type is
    // compared case-insensitively, so "REPLACE" is changed as well.
    auto *writer = dynamic_cast<TDBWriter *>(m_writer);
    // The rows the first run put in stay: "Replace" would delete them.
    if (writer && writer->TableStruct() && writer->GetLoadType().compare(QLatin1String("Replace"), Qt::CaseInsensitive) == 0)
        writer->TableStruct()->LoadType = QStringLiteral("Append");
}

TDataWriter *TConvertItem::DryRunStandIn(TDataWriter &writer)
{
    auto *dbWriter = dynamic_cast<TDBWriter *>(&writer);
    if (!dbWriter)
        throw AppException(QStringLiteral("A dry run checks values for a database target only; this item writes to ")
                           + writer.GetTargetDescription());
    m_dryRunWriter = std::make_unique<TDryRunWriter>();
    m_dryRunWriter->SetTableStruct(dbWriter->TableStruct());
    if (m_dryRunTargetInfo)
        m_dryRunWriter->SetTargetInfo(*m_dryRunTargetInfo);
    return m_dryRunWriter.get();
}

void TConvertItem::SetDryRunTargetInfo(const TTableInfo *info)
{
    // The info is copied, so the caller's object does not need to outlive the item. Passing null
    // clears it.
    m_dryRunTargetInfo = info ? std::make_unique<TTableInfo>(*info) : nullptr;
}

void TConvertItem::ConfigDataReaderWithConvertRowsSelectOptions()
{
    // Any type other than "part" (compared in lower case) leaves the reader unwrapped.
    if (!m_rowsSelection || m_rowsSelection->GetLoadRowsType().toLower() != QLatin1String("part"))
        return;
    const qint64 skipRows = m_rowsSelection->GetSkipRows();
    const qint64 total = m_reader->GetRecordCount();
    // A total of 0 or less is read as unknown, and the check is skipped. Example: skipping 100 of
    // 100 rows throws; skipping 99 leaves one row.
    if (total > 0 && skipRows >= total)
        throw AppException(QStringLiteral("Error: Skip rows (%1) >= Total rows (%2)").arg(skipRows).arg(total));
    // The window is given skipRows + 1: with 10 rows skipped it receives 11.
    m_rowWindow = std::make_unique<TPartRowDataReader>(m_reader, skipRows + 1, m_rowsSelection->GetLoadRows());
    m_reader = m_rowWindow.get();
}

void TConvertItem::DoAfterDataReaderOpen()
{
    // m_reader is the outermost wrapper here, so the rejected-row file sees the rows as windowed
    // or reloaded.
    m_badFileCreator->Setup(m_reader);
    m_badFileCreator->SetKeyColumns(KeyColumns());
    const int readColumns = m_reader->GetFieldCount();
    const int writeColumns = static_cast<int>(m_writer->GetDestFields().size());
    // Extra writer fields are allowed. Example: 5 reader columns against 4 fields throws, while 4
    // against 5 passes.
    if (writeColumns < readColumns)
        throw AppException(QStringLiteral("ReadColumnCount: %1 > WriteColumnCount: %2, SourceOptions.SelectedColumnCount: "
                                          "%3, SourceOptions.OriginColumnCount: %4. ")
                               .arg(readColumns)
                               .arg(writeColumns)
                               .arg(Source().SelectedColumnCount())
                               .arg(Source().OriginColumnCount()));
}

QList<int> TConvertItem::KeyColumns() const
{
    // The reader's columns go to the target's fields by position.
    auto *writer = dynamic_cast<TDBWriter *>(m_writer);
    // Any missing piece gives an empty list, and so does a key column that is not among the
    // writer's fields. Example: fields A, B, C with key C gives [2].
    auto *target = writer ? dynamic_cast<TDBTableStruct *>(writer->TableStruct()) : nullptr;
    if (!target || !target->Dictionary())
        return {};
    QList<int> columns;
    try {
        const QStringList fields = writer->GetDestFields();
        for (const QString &key : target->Dictionary()->GetUniqueKeyColumns(target->Schema, target->Table)) {
            const qsizetype index = fields.indexOf(key);
            if (index < 0)
                return {};
            columns << static_cast<int>(index);
        }
    } catch (const std::exception &error) {
        TLog::GetLogger()->Debug(QStringLiteral("TConvertItem.KeyColumns: ") + ExceptionMessage(error));
        return {};
    }
    return columns;
}

int TConvertItem::GetErrorsToAllow() const
{
    // With no misc settings the result is 0, which means no limit.
    return m_miscSettings ? m_miscSettings->GetErrorsToAllow() : 0;
}

bool TConvertItem::NeedsDataTransfer() const
{
    return Dest().NeedsDataTransfer();
}
