/*
 * Adapts the conversion engine's view interfaces to the run page's Qt widgets: a progress bar with
 * status, error and percent labels, a message list, and an item grid. Each adapter holds its
 * widgets through QPointer and does nothing when a widget is absent or has been destroyed.
 * Progress positions arrive as qint64 and are divided by a scale set by the last maximum, so they
 * fit the int range of QProgressBar.
 */
#include "wizard/RunPageViews.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <limits>

namespace {

QColor ColourOf(quint32 rgb)
{
    // Takes bits 16–23 as red, 8–15 as green and 0–7 as blue, and ignores the top byte. For
    // example, 0x00FF8000 gives red 255, green 128 and blue 0.
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

void SetLabel(QLabel *label, const QString &text, const QString &hint)
{
    if (!label)
        return;
    label->setText(text);
    label->setToolTip(hint);
}

} // namespace

TProgressBarView::TProgressBarView(QProgressBar *bar, QLabel *status, QLabel *error, QLabel *percent)
    : m_bar(bar), m_status(status), m_error(error), m_percent(percent)
{
}

void TProgressBarView::SetBarMaximum(qint64 maximum)
{
    constexpr qint64 largest = std::numeric_limits<int>::max();
    // Example: a maximum of 5,000,000,000 against the int maximum of 2,147,483,647 gives scale
    // 5,000,000,000 / 2,147,483,647 + 1 = 3, so the bar maximum becomes 1,666,666,666. Positions
    // use the same scale, so a run must set its maximum before it reports positions.
    m_scale = maximum > largest ? maximum / largest + 1 : 1;
    if (m_bar)
        m_bar->setMaximum(static_cast<int>(maximum / m_scale));
}

void TProgressBarView::SetBarPosition(qint64 position)
{
    // Uses the scale from the last SetBarMaximum call, which is 1 before any call.
    if (m_bar)
        m_bar->setValue(static_cast<int>(position / m_scale));
}

void TProgressBarView::SetStatusText(const QString &text, const QString &hint)
{
    SetLabel(m_status, text, hint);
}

void TProgressBarView::SetErrorText(const QString &text, const QString &hint)
{
    SetLabel(m_error, text, hint);
}

void TProgressBarView::SetPercentText(const QString &text)
{
    if (m_percent)
        m_percent->setText(text);
}

void TProgressBarView::SetErrorTextColour(quint32 rgb)
{
    if (!m_error)
        return;
    QPalette palette = m_error->palette();
    // WindowText is the palette role that QLabel draws its text with.
    palette.setColor(QPalette::WindowText, ColourOf(rgb));
    m_error->setPalette(palette);
}

TMessageListView::TMessageListView(QPlainTextEdit *memo) : m_memo(memo) {}

void TMessageListView::AddLine(const QString &text)
{
    if (m_memo)
        m_memo->appendPlainText(text);
}

void TMessageListView::Clear()
{
    if (m_memo)
        m_memo->clear();
}

TItemGridView::TItemGridView(QTableWidget *grid) : m_grid(grid) {}

void TItemGridView::EnsureRow(const QString &name)
{
    if (!m_grid)
        return;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        // Names compare case-insensitively, so "Orders" and "ORDERS" share one row.
        if (NameAt(row).compare(name, Qt::CaseInsensitive) == 0)
            return;
    }
    const int row = m_grid->rowCount();
    // The new row goes at the end with only its name cell set; the other cells are created later
    // by SetCell.
    m_grid->setRowCount(row + 1);
    SetCell(row, NameColumn, name);
}

void TItemGridView::ClearRows()
{
    if (m_grid)
        m_grid->setRowCount(0);
}

int TItemGridView::RowCount() const
{
    return m_grid ? m_grid->rowCount() : 0;
}

QString TItemGridView::NameAt(int row) const
{
    const QTableWidgetItem *item = m_grid ? m_grid->item(row, NameColumn) : nullptr;
    return item ? item->text() : QString();
}

void TItemGridView::SetStatusCell(int row, const QString &status, quint32 rgb)
{
    SetCell(row, StatusColumn, status);
    // The colour is applied after SetCell, which may have just created the item; for an
    // out-of-range row no item exists and nothing is coloured.
    if (QTableWidgetItem *item = m_grid ? m_grid->item(row, StatusColumn) : nullptr)
        item->setForeground(ColourOf(rgb));
}

void TItemGridView::SetRowsCell(int row, const QString &rows)
{
    SetCell(row, RowsColumn, rows);
}

void TItemGridView::SetDestCell(int row, const QString &name)
{
    SetCell(row, DestColumn, name);
}

void TItemGridView::SetCell(int row, int column, const QString &text)
{
    // Rows outside the grid are ignored rather than added; only EnsureRow adds rows.
    if (!m_grid || row < 0 || row >= m_grid->rowCount())
        return;
    QTableWidgetItem *item = m_grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem();
        // New cells can be selected but not edited.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_grid->setItem(row, column, item);
    }
    item->setText(text);
}
