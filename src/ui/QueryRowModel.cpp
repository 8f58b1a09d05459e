/*
 * A table model that shows a TDbQuery's result without holding all of it. fetchMore reads rows in
 * blocks of BlockSize as the view scrolls, and the blocks sit in m_blocks with their use order in
 * m_useOrder and m_usePos. For a rereadable statement, blocks beyond MaxCachedBlocks are evicted
 * and Block runs the SQL again in a second query to get them back; otherwise every block is kept.
 * SetQuery must come first, and read failures are emitted as FetchFailed.
 */
#include "ui/QueryRowModel.h"

#include "app/AppException.h"
#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "ui/BackgroundCall.h"

#include <QBrush>
#include <QFont>
#include <QPalette>

namespace {

// Blocks read together when the statement runs again for an earlier block,
// so that scrolling back up does not run it once per block.
constexpr qint64 BlocksReadBack = TQueryRowModel::MaxCachedBlocks / 2 - 1;

// Prefers the AppException message, else the standard what() text read as UTF-8.
QString ErrorText(const std::exception &error)
{
    const auto *appError = dynamic_cast<const AppException *>(&error);
    return appError ? appError->message() : QString::fromUtf8(error.what());
}

} // namespace

TQueryRowModel::TQueryRowModel(QObject *parent) : QAbstractTableModel(parent)
{
}

TQueryRowModel::~TQueryRowModel() = default;

// Resets all state inside beginResetModel and endResetModel. The old query is destroyed before
// m_ownConnection is replaced, so it never outlives a connection it may use. Labels and types are
// taken only from an active query, and m_atEnd is set when there is no query, it is inactive, or
// it has no rows.
void TQueryRowModel::SetQuery(std::unique_ptr<TDbQuery> query, bool rereadable,
                              std::unique_ptr<TDbConnection> ownConnection)
{
    beginResetModel();
    m_blocks.clear();
    m_useOrder.clear();
    m_usePos.clear();
    m_rereader.reset();
    m_rereadFailed = false;
    m_query.reset();
    m_ownConnection = std::move(ownConnection);
    m_query = std::move(query);
    m_rereadable = rereadable;
    m_rowCount = 0;
    m_labels.clear();
    m_types.clear();
    m_atEnd = !m_query || !m_query->active() || m_query->eof();
    if (m_query && m_query->active()) {
        for (int i = 0; i < m_query->fieldCount(); ++i) {
            m_labels << m_query->field(i).name;
            m_types.push_back(m_query->field(i).type);
        }
    }
    endResetModel();
}

// Closes the current query, then drops it and any owned connection through SetQuery.
void TQueryRowModel::Clear()
{
    if (m_query)
        m_query->close();
    SetQuery(nullptr, false);
}

int TQueryRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rowCount);
}

int TQueryRowModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_labels.size());
}

QVariant TQueryRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // A tooltip appears only for text over 200 characters, cut to 200 plus an ellipsis. SQL NULL
    // shows as (null), and so does a row whose block cannot be read. CellText may run the
    // statement again when a scrolled-back row is painted.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const QString text = CellText(index.row(), index.column());
        if (role == Qt::ToolTipRole)
            return text.size() > 200 ? text.left(200) + QStringLiteral("...") : QVariant();
        // A long value is shown cut; the whole text stays readable in the viewer.
        return text.isNull() ? QStringLiteral("(null)") : text.left(1000);
    }
    // Null cells take the palette's disabled text color.
    if (role == Qt::ForegroundRole && IsNull(index.row(), index.column()))
        return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
    // Numeric field types are right-aligned; all others are left-aligned.
    if (role == Qt::TextAlignmentRole) {
        const TFieldType type = FieldType(index.column());
        const bool number = IsIntegerFieldType(type) || type == ftFloat || type == ftCurrency || type == ftBCD
            || type == ftFMTBcd || type == ftSingle || type == ftExtended;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant TQueryRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return DisplayLabel(section);
    // Row headers are one-based record numbers.
    return QString::number(section + 1);
}

bool TQueryRowModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_query && !m_atEnd;
}

// Reads one block per call and appends it, e.g. with 200 rows shown and BlockSize 100 the new rows
// 200 to 299 are stored as block 2. A read error marks the end so the view stops asking. A busy
// connection only postpones the read.
void TQueryRowModel::fetchMore(const QModelIndex &parent)
{
    // Another window's statement holds the connection: the rows come later.
    if (!canFetchMore(parent) || TBackgroundCall::IsBusy(m_query->connection()))
        return;
    TBlock block;
    try {
        block = ReadBlock(*m_query);
    } catch (const std::exception &error) {
        m_atEnd = true;
        ReportFailure(error);
        return;
    }
    m_atEnd = !m_query->active() || m_query->eof();
    if (block.empty())
        return;
    const qint64 first = m_rowCount;
    beginInsertRows(QModelIndex(), static_cast<int>(first), static_cast<int>(first + block.size() - 1));
    m_rowCount += static_cast<qint64>(block.size());
    StoreBlock(first / BlockSize, std::move(block));
    endInsertRows();
}

// Counts cached rows only; after eviction this can be fewer than rowCount.
qint64 TQueryRowModel::LoadedRowCount() const
{
    qint64 rows = 0;
    for (const auto &entry : m_blocks)
        rows += static_cast<qint64>(entry.second.size());
    return rows;
}

QString TQueryRowModel::DisplayLabel(int column) const
{
    return m_labels.value(column);
}

TFieldType TQueryRowModel::FieldType(int column) const
{
    return column >= 0 && column < static_cast<int>(m_types.size()) ? m_types[static_cast<std::size_t>(column)]
                                                                      : ftUnknown;
}

// Example: with BlockSize 100, row 250 lies in block 2 at offset 50. Out-of-range cells and blocks
// that cannot be read give a null string.
QString TQueryRowModel::CellText(int row, int column) const
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= columnCount())
        return {};
    const TBlock *block = Block(row / BlockSize);
    if (!block)
        return {};
    const std::size_t offset = static_cast<std::size_t>(row % BlockSize);
    return offset < block->size() ? (*block)[offset].value(column) : QString();
}

// For a rereadable statement, runs its SQL afresh in a separate query with a fetch size of four
// blocks and leaves the cache alone. Otherwise it fetches every remaining block into the cache,
// which is never evicted in that case, and walks the cached rows. visit returning false stops the
// walk, and a busy connection throws.
void TQueryRowModel::ForEachRow(const std::function<bool(const QStringList &row)> &visit)
{
    if (!m_query)
        return;
    if (TBackgroundCall::IsBusy(m_query->connection()))
        throw AppException(QStringLiteral("The connection is still running another statement."));
    if (m_rereadable) {
        TDbQuery walker(m_query->connection());
        walker.setParamCheck(false);
        walker.setSql(m_query->sql());
        walker.setFetchSize(BlockSize * 4);
        walker.execute();
        for (; walker.active() && !walker.eof(); walker.next()) {
            if (!visit(ReadRow(walker)))
                return;
        }
        return;
    }
    while (canFetchMore())
        fetchMore();
    for (qint64 row = 0; row < m_rowCount; ++row) {
        const TBlock *block = Block(row / BlockSize);
        if (!block || !visit((*block)[static_cast<std::size_t>(row % BlockSize)]))
            return;
    }
}

// SQL NULL becomes a null string and every other value a non-null one, so null marks NULL alone.
// Binary values become hex, e.g. bytes 0A and FF give 0AFF.
QStringList TQueryRowModel::ReadRow(const TDbQuery &query)
{
    QStringList row;
    row.reserve(query.fieldCount());
    for (int i = 0; i < query.fieldCount(); ++i) {
        if (query.isNull(i)) {
            row << QString();
            continue;
        }
        // Binary values as upper-case hex, two digits a byte.
        QString text = IsBinaryFieldType(query.field(i).type) ? QString::fromLatin1(query.toBytes(i).toHex().toUpper())
                                                              : query.text(i);
        if (text.isNull())
            text = QLatin1String("");
        row << text;
    }
    return row;
}

// Stops at BlockSize rows or at the end of the result, leaving the query on the first row not
// read.
TQueryRowModel::TBlock TQueryRowModel::ReadBlock(TDbQuery &query)
{
    TBlock block;
    block.reserve(BlockSize);
    while (static_cast<int>(block.size()) < BlockSize && query.active() && !query.eof()) {
        block.push_back(ReadRow(query));
        query.next();
    }
    return block;
}

// A hit moves the block to the most recently used end; a miss tries ReadAgain, which answers null
// when it cannot read.
const TQueryRowModel::TBlock *TQueryRowModel::Block(qint64 index) const
{
    const auto found = m_blocks.find(index);
    if (found != m_blocks.end()) {
        Touch(index);
        return &found->second;
    }
    return ReadAgain(index);
}

// Touch runs before EvictBeyondLimit, so the new block is the newest and is never the one evicted.
void TQueryRowModel::StoreBlock(qint64 index, TBlock block) const
{
    m_blocks[index] = std::move(block);
    Touch(index);
    EvictBeyondLimit();
}

// m_usePos holds each block's position in m_useOrder, so moving a block to the back is one splice.
// splice keeps list iterators valid, which keeps m_usePos correct.
void TQueryRowModel::Touch(qint64 index) const
{
    const auto pos = m_usePos.find(index);
    if (pos != m_usePos.end()) {
        m_useOrder.splice(m_useOrder.end(), m_useOrder, pos->second);
        return;
    }
    m_useOrder.push_back(index);
    m_usePos[index] = std::prev(m_useOrder.end());
}

// Only rereadable results evict, removing the least recently used blocks from the front of
// m_useOrder; other results could not get evicted rows back.
void TQueryRowModel::EvictBeyondLimit() const
{
    if (!m_rereadable)
        return;
    while (static_cast<int>(m_blocks.size()) > MaxCachedBlocks) {
        const qint64 oldest = m_useOrder.front();
        m_useOrder.pop_front();
        m_usePos.erase(oldest);
        m_blocks.erase(oldest);
    }
}

// The rereader only moves forward, so it is reused only when open and not past the wanted row.
// Otherwise it is reopened and BlocksReadBack earlier blocks are read too, e.g. block 10 with
// BlocksReadBack 4 reads blocks 6 to 10. An empty block means the result shrank. Any failure sets
// m_rereadFailed, so no further reread is tried until the next SetQuery.
const TQueryRowModel::TBlock *TQueryRowModel::ReadAgain(qint64 index) const
{
    if (!m_rereadable || !m_query || m_rereadFailed || TBackgroundCall::IsBusy(m_query->connection()))
        return nullptr;
    try {
        const qint64 wanted = index * BlockSize;
        qint64 first = index;
        if (!m_rereader || !m_rereader->active() || m_rereaderRow > wanted) {
            OpenRereader();
            first = std::max<qint64>(0, index - BlocksReadBack);
        }
        SkipRereaderTo(first * BlockSize);
        for (qint64 block = first; block <= index; ++block) {
            TBlock rows = ReadBlock(*m_rereader);
            m_rereaderRow += static_cast<qint64>(rows.size());
            if (rows.empty())
                throw AppException(QStringLiteral("The result changed while it was shown: row ")
                                   + QString::number(block * BlockSize + 1) + QStringLiteral(" is gone."));
            StoreBlock(block, std::move(rows));
        }
        // The wanted block was stored last, so eviction has not removed it.
        return &m_blocks.at(index);
    } catch (const std::exception &error) {
        m_rereader.reset();
        m_rereadFailed = true;
        ReportFailure(error);
        return nullptr;
    }
}

// A second query on the same connection with the same SQL, positioned before row 0.
void TQueryRowModel::OpenRereader() const
{
    m_rereader = std::make_unique<TDbQuery>(m_query->connection());
    m_rereader->setParamCheck(false);
    m_rereader->setSql(m_query->sql());
    m_rereader->setFetchSize(BlockSize);
    m_rereader->execute();
    m_rereaderRow = 0;
}

// Steps one row at a time and stops early at the end of the result.
void TQueryRowModel::SkipRereaderTo(qint64 row) const
{
    while (m_rereaderRow < row && m_rereader->active() && !m_rereader->eof()) {
        m_rereader->next();
        ++m_rereaderRow;
    }
}

// emit needs a non-const object; this is reached from const reading paths.
void TQueryRowModel::ReportFailure(const std::exception &error) const
{
    emit const_cast<TQueryRowModel *>(this)->FetchFailed(ErrorText(error));
}
