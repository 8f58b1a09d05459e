#pragma once

#include "db/access/FieldType.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

class TDbConnection;
class TDbQuery;

// The rows of an open query for a grid, read lazily: rowCount() covers the
// rows read from the cursor so far and grows by one block whenever the view
// scrolls to the end (canFetchMore/fetchMore). Only a bounded number of
// blocks stays in memory; a block scrolled out of it is read again by running
// the statement once more on a second cursor, which is done only for texts
// that read data ("select", "pragma"). Any other statement's rows are kept.
//
// NULL is held as a null QString, an empty value as an empty one. A failing
// read ends the result (nothing more to fetch) and emits FetchFailed.
class TQueryRowModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int BlockSize = 50;
    static constexpr int MaxCachedBlocks = 20;

    explicit TQueryRowModel(QObject *parent = nullptr);
    ~TQueryRowModel() override;

    // Takes an executed query standing on its first row (or at its end).
    // rereadable: running its text again only reads (see above).
    // ownConnection: the connection the query runs on when it is one of its
    // own; it is closed with the query.
    void SetQuery(std::unique_ptr<TDbQuery> query, bool rereadable,
                  std::unique_ptr<TDbConnection> ownConnection = nullptr);
    // Closes the query (and its own connection) and empties the model.
    void Clear();
    bool IsOpen() const { return m_query != nullptr; }
    // Whether every row of the result has been read from the cursor.
    bool AtEnd() const { return m_atEnd; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;

    // Rows held in memory now (bounded for rereadable results).
    qint64 LoadedRowCount() const;
    QString DisplayLabel(int column) const;
    TFieldType FieldType(int column) const;
    // The value as text; a null QString for NULL and for rows that cannot be read.
    QString CellText(int row, int column) const;
    bool IsNull(int row, int column) const { return CellText(row, column).isNull(); }
    // Every row of the whole result in order, read on a cursor of its own for
    // rereadable results; visit answers false to stop.
    void ForEachRow(const std::function<bool(const QStringList &row)> &visit);

signals:
    void FetchFailed(const QString &message);

private:
    using TBlock = std::vector<QStringList>;

    static QStringList ReadRow(const TDbQuery &query);
    // Up to BlockSize rows from the cursor; fewer at its end.
    static TBlock ReadBlock(TDbQuery &query);
    const TBlock *Block(qint64 index) const;
    void StoreBlock(qint64 index, TBlock block) const;
    void Touch(qint64 index) const;
    void EvictBeyondLimit() const;
    // Reads a block that left memory again; null when that fails.
    const TBlock *ReadAgain(qint64 index) const;
    void OpenRereader() const;
    void SkipRereaderTo(qint64 row) const;
    void ReportFailure(const std::exception &error) const;

    // Declared before the queries on it so that it closes after them.
    std::unique_ptr<TDbConnection> m_ownConnection;
    std::unique_ptr<TDbQuery> m_query;
    QStringList m_labels;
    std::vector<TFieldType> m_types;
    bool m_rereadable = false;
    bool m_atEnd = true;
    qint64 m_rowCount = 0;
    // Blocks in memory by index, and their use order (most recent last).
    mutable std::map<qint64, TBlock> m_blocks;
    mutable std::list<qint64> m_useOrder;
    mutable std::map<qint64, std::list<qint64>::iterator> m_usePos;
    // The second cursor for blocks read again, and the row it reads next.
    mutable std::unique_ptr<TDbQuery> m_rereader;
    mutable qint64 m_rereaderRow = 0;
    // After a failed read-again the cells stay empty instead of retrying per cell.
    mutable bool m_rereadFailed = false;
};
