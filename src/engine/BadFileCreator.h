#pragma once

#include "engine/RejectReasonsFile.h"
#include "engine/RejectedRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TDataReader;
class TTxtWriter;

// The rejected-row file of an item: every row that the target refuses is
// copied with its source texts into a UTF-8 file (with byte-order mark) in
// the user's documents folder, one quoted, comma-separated line per row.
// The file is opened at the first rejected row (an older one becomes ".bak")
// and removed at the end of an item without rejected rows.
//
// Its failures never disturb the conversion: they are logged at Error level,
// and the rows that did not reach the file are counted in MissingRows.
class TBadFileCreator
{
public:
    TBadFileCreator();
    ~TBadFileCreator();
    TBadFileCreator(const TBadFileCreator &) = delete;
    TBadFileCreator &operator=(const TBadFileCreator &) = delete;

    // Takes the file name, columns and header choice from the item's reader
    // (not owned). A file still open from an earlier item is finished first.
    void Setup(TDataReader *reader);
    // A new item starts: no rows yet, none missing.
    void StartCreate();
    // Copies the reader's current row.
    void AddRow();
    // Copies a row given by its texts in reader order (a row the target
    // refused after the reader had moved on); values kept in files are
    // copied from them in pieces.
    void AddValues(const QStringList &values, const TLargeValues &largeValues = {});
    // Closes the file; removes it when the item had no rejected row.
    void Finish();
    // Whether a reasons file goes beside the rejected-row file (see
    // TRejectReasonsFile); off until the run that passes the reasons asks.
    void SetWriteReasons(bool write) { m_writeReasons = write; }
    // Reader columns named in the reasons file as the row's key.
    void SetKeyColumns(const QList<int> &columns) { m_keyColumns = columns; }
    // The description of the row error raised right after the row was
    // copied: the reasons file gets the row's line.
    void TakeReason(const QString &description) { m_reasons.TakeReason(description); }
    QString ReasonsFileName() const { return m_reasons.FileName(); }

    bool HasRows() const { return m_hasRows; }
    // The file that receives the rows (the fallback folder's when the first
    // choice could not be created).
    const QString &FileName() const { return m_fileName; }
    // Rejected rows of this item that are not in the file.
    qint64 MissingRows() const { return m_missingRows; }

    // Documents folder + "/Lumenbridge".
    static QString DefaultFolder();

private:
    void WriteRow(const QStringList &values, const TLargeValues &largeValues);
    bool EnsureOpen();
    void OpenWriter(const QString &fileName);
    void CountMissing(const QString &message);

    QString m_fileName;
    bool m_hasRows = false;
    TDataReader *m_reader = nullptr;
    std::unique_ptr<TTxtWriter> m_writer;
    int m_columnCount = 0;
    bool m_isOpen = false;
    qint64 m_missingRows = 0;
    QStringList m_columnNames;
    QList<int> m_keyColumns;
    TRejectReasonsFile m_reasons;
    bool m_writeReasons = false;
};
