#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// The reasons file beside a rejected-row file ("orders_bad.csv" ->
// "orders_bad.reasons.csv"): one line per row of the rejected-row file, in
// the same order, as UTF-8 CSV with a header:
//   "BadFileRow","SourceRow","Key","Column","Reason","Code"
// BadFileRow counts the rows of the rejected-row file from 1; SourceRow is
// the row number in the source; Key holds name=value of the key columns;
// Column is the target column when the message names one; Code is the
// SQLSTATE the database (or the dry run) gave, followed by the database's
// native code in parentheses when it has one ("23000 (1299)").
//
// A row is announced first (AddRow, with its texts) and written when the
// description of its rejection arrives (TakeReason); a description
// without an announced row (a read error) belongs to no row of the file.
class TRejectReasonsFile
{
public:
    // "x_bad.csv" -> "x_bad.reasons.csv".
    static QString FileNameFor(const QString &badFileName);

    // Starts a new file for the rejected-row file; an older one becomes ".bak".
    void Open(const QString &badFileName, const QStringList &columnNames, const QList<int> &keyColumns);
    void AddRow(const QStringList &values);
    void TakeReason(const QString &description);
    // Closes the file; removes it when removeFile (no rejected row).
    void Close(bool removeFile);
    const QString &FileName() const { return m_fileName; }

    struct TReason
    {
        QString SourceRow;
        QString Column;
        QString Text;
        QString Code;
    };
    // The parts of a row error's description (see TGridDataConverter).
    static TReason ParseDescription(const QString &description, const QStringList &columnNames);

private:
    void WriteLine(const QStringList &cells);

    QFile m_file;
    QString m_fileName;
    QStringList m_columnNames;
    QList<int> m_keyColumns;
    QStringList m_pendingValues;
    bool m_pending = false;
    qint64 m_rows = 0;
};
