#pragma once

#include <QList>
#include <QString>
#include <memory>

class IConvertDestOptions;
class IConvertMiscSettings;
class IConvertRowsSelection;
class IConvertSourceOptions;
class TBadFileCreator;
class TDataReader;
class TDataWriter;
class TDryRunReport;
class TDryRunWriter;
class TTableInfo;
class TPartRowDataReader;
class TRejectedRowsReader;

// The run context of one item: the session hands it the option groups of
// the item being converted, and it turns them into a ready reader, writer
// and rejected-row file.
class TConvertItem
{
public:
    TConvertItem();
    ~TConvertItem();
    TConvertItem(const TConvertItem &) = delete;
    TConvertItem &operator=(const TConvertItem &) = delete;

    // Not owned; set by the session for each item.
    void SetSourceOptions(IConvertSourceOptions *options) { m_sourceOptions = options; }
    void SetDestOptions(IConvertDestOptions *options) { m_destOptions = options; }
    void SetRowsSelection(IConvertRowsSelection *selection) { m_rowsSelection = selection; }
    void SetMiscSettings(IConvertMiscSettings *settings) { m_miscSettings = settings; }
    IConvertSourceOptions *SourceOptions() const { return m_sourceOptions; }
    IConvertDestOptions *DestOptions() const { return m_destOptions; }

    void PrepareConvert();
    // A "part" row selection wraps the reader in a window of rows.
    void ConfigDataReaderWithConvertRowsSelectOptions();
    // The rejected-row file learns the reader; a writer with fewer fields
    // than the reader has columns cannot take the rows.
    void DoAfterDataReaderOpen();
    int GetErrorsToAllow() const;
    bool NeedsDataTransfer() const;
    // The item is one of several source items into one table.
    bool InSequence() const;
    bool IsFirstItem() const;
    bool IsLastItem() const;

    TDataReader *Reader() const { return m_reader; }
    TDataWriter *Writer() const { return m_writer; }
    TBadFileCreator *BadFileCreator() const { return m_badFileCreator.get(); }

    // A dry run: the item's database writer is replaced by one that checks
    // every value against the target and writes nothing.
    void SetDryRun(bool dryRun) { m_dryRun = dryRun; }
    bool DryRun() const { return m_dryRun; }
    // The structure a dry run checks against when the table does not exist
    // yet (the one the run would create); null: the live table's.
    void SetDryRunTargetInfo(const TTableInfo *info);
    // Loads the rows of a rejected-row file instead of the source's, with
    // the same mapping and conversions, appending to the target.
    void SetRejectsFile(const QString &fileName) { m_rejectsFile = fileName; }
    const QString &RejectsFile() const { return m_rejectsFile; }
    // The findings of the current item's dry run; null outside a dry run.
    const TDryRunReport *DryRunReport() const;

private:
    IConvertSourceOptions &Source() const;
    TDataWriter *DryRunStandIn(TDataWriter &writer);
    void KeepTargetRows();
    // The reader columns of the target's unique key; empty when unknown.
    QList<int> KeyColumns() const;
    IConvertDestOptions &Dest() const;

    IConvertSourceOptions *m_sourceOptions = nullptr;
    IConvertDestOptions *m_destOptions = nullptr;
    IConvertRowsSelection *m_rowsSelection = nullptr;
    IConvertMiscSettings *m_miscSettings = nullptr;
    TDataReader *m_reader = nullptr;
    TDataWriter *m_writer = nullptr;
    std::unique_ptr<TPartRowDataReader> m_rowWindow;
    std::unique_ptr<TBadFileCreator> m_badFileCreator;
    std::unique_ptr<TDryRunWriter> m_dryRunWriter;
    std::unique_ptr<TTableInfo> m_dryRunTargetInfo;
    bool m_dryRun = false;
    QString m_rejectsFile;
    std::unique_ptr<TRejectedRowsReader> m_rejectsReader;
};
