#pragma once

#include "engine/DataReader.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <memory>

// Reads a rejected-row file again (after the user fixed its rows or the
// target) in place of the item's source reader: the same columns, by the
// same names, so the same mapping and conversions apply. The file is CSV
// as the rejected-row file writes it (UTF-8, optional byte-order mark,
// fields quoted with doubled quotes inside, CR LF), and also as an editor
// may save it again (fields without quotes, LF line ends). An empty field
// reads as NULL, since the rejected-row file writes NULL as an empty field.
//
// Its own rejected rows go to "<input stem>.retry.csv" beside the input,
// never to the input itself.
class TRejectedRowsReader : public TDataReader
{
public:
    // source: the item's reader, not owned; opened once to learn its columns.
    TRejectedRowsReader(const QString &fileName, TDataReader &source);
    ~TRejectedRowsReader() override;

    void Open() override;
    void Close() override;
    void GotoIndex(qint64 index) override;
    bool HasNext() override;
    void Next() override;
    QString GetFieldName(int index) const override;
    QString GetValue(int index) override;
    QString FilteredValue(int index) override;
    qint64 GetRecordCount() const override { return m_recordCount; }
    int GetFieldCount() const override { return static_cast<int>(m_fieldNames.size()); }
    bool IgnoresRowCount() const override { return true; }
    QString GetSourceDescription() const override;
    QString GetBadFileName() const override;

    // The fields of one CSV record; false when a quoted field is not closed.
    static bool SplitRecord(const QString &line, QStringList &fields);

private:
    void LearnColumns();
    // Reads the next record into m_fields; false at the end of the file.
    bool ReadRecord();
    qint64 CountRecords();

    QString m_fileName;
    TDataReader &m_source;
    QStringList m_fieldNames;
    QFile m_file;
    std::unique_ptr<QTextStream> m_stream;
    QStringList m_fields;
    bool m_hasRow = false;
    bool m_recordComplete = true;
    qint64 m_recordCount = -1;
};
