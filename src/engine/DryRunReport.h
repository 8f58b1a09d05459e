#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What a dry run found in one target table: per column the rows the
// target would refuse, counted by reason, with the first few examples
// (row, key values, value).
class TDryRunReport
{
public:
    struct TExample
    {
        QString Position;
        QString Key;
        QString Value;
    };
    struct TColumn
    {
        QString Name;
        qint64 RejectedRows = 0;
        QMap<QString, qint64> Reasons;
        QList<TExample> Examples;
    };

    static constexpr int MaxExamples = 3;

    void Start(const QString &table);
    void AddRow() { ++m_checkedRows; }
    void AddRejection(const QString &column, const QString &reason, const TExample &example);
    // The same, making the example only while the column still takes one.
    template <typename MakeExample>
    void AddRejection(const QString &column, const QString &reason, MakeExample makeExample)
    {
        TColumn &counted = Count(column, reason);
        if (counted.Examples.size() < MaxExamples)
            counted.Examples.append(makeExample());
    }

    const QString &Table() const { return m_table; }
    qint64 CheckedRows() const { return m_checkedRows; }
    qint64 RejectedRows() const { return m_rejectedRows; }
    // Columns with rejected rows, in the order of their first rejection.
    const QList<TColumn> &Columns() const { return m_columns; }
    // The report as lines for the log and the console.
    QStringList Lines() const;

private:
    // Counts the rejection; answers its column's entry.
    TColumn &Count(const QString &column, const QString &reason);

    QString m_table;
    qint64 m_checkedRows = 0;
    qint64 m_rejectedRows = 0;
    QList<TColumn> m_columns;
};
