#pragma once

#include "engine/IterativeConverter.h"
#include "engine/RejectedRow.h"

#include <QString>
#include <exception>

class TBadFileCreator;
class TConvertItem;
class TDataReader;
class TDataWriter;

// Copies the item's reader into its writer column by column. Rows the
// target refuses, at once or later (a failed commit), are counted, described
// and copied into the rejected-row file, so that for every item the rows
// read are the rows converted plus the rows rejected.
class TGridDataConverter : public TIterativeConverter
{
public:
    // Not owned; set by the executor.
    void SetItem(TConvertItem *item) { m_item = item; }
    TConvertItem *Item() const { return m_item; }

protected:
    void Init() override;
    void StartConvert() override;
    void EndConvert() override;
    void Finalize() override;
    bool HasNext() override;
    void Next() override;
    void ConvertOneRecord() override;
    bool IsTotalUnknown() const override;
    void CalcTotalRows() override;
    qint64 GetCurrentIndex() const override;

private:
    bool ReadAndSetValues();
    // Hands a value the reader keeps in a file to the writer as it is;
    // streamed: the writer took it. False: the row was rejected.
    bool StreamValue(int index, bool &streamed);
    // A row that failed before it reached the writer; filed: it goes to
    // the rejected-row file.
    void RejectRow(const QString &description, const QString &message, bool filed);
    void WriteRow();
    void CountCurrentWriteError(const QString &message);
    // Counts and logs a row whose statement failed; its description.
    QString CountWriteError(const QString &position, const QStringList &values, const TLargeValues &largeValues,
                            const QString &message);
    void TakeLateRejections();
    // Commits what the writer holds: AfterWork for the last item of its
    // table, a flush between items of a sequence.
    void FinishWriter();
    bool IsNonFirstOfSequence() const;
    bool IsNonLastOfSequence() const;

    TConvertItem *m_item = nullptr;
    TDataReader *m_reader = nullptr;
    TDataWriter *m_writer = nullptr;
    TBadFileCreator *m_badFile = nullptr;
    int m_columnCount = 0;
    // BeforeWork ran and the writer has not been finished yet.
    bool m_writerOpen = false;
    // The writer may take values the reader keeps in files.
    bool m_writerTakesLargeValues = false;
};
