/*
 * A read-only table view over a TQueryRowModel that tracks what the user picked and copies it as
 * tab-separated text. Title, row-number, cell and corner clicks each record a selection kind,
 * column and row in TDBGridSelectOptions through ResetSelection. SelectionText turns that record
 * into text, reading the model's cached cells or walking the whole result with ForEachRow. Copy
 * wraps this with a busy cursor and reports failures through CopyFailed. The row header widens as
 * higher record numbers come into view.
 */
#include "ui/PanDBGrid.h"

#include "app/AppException.h"
#include "ui/QueryRowModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QChar Tab = QLatin1Char('\t');

QStringList Texts(const QStringList &row)
{
    QStringList texts;
    texts.reserve(row.size());
    for (const QString &value : row)
        texts << (value.isNull() ? QString() : value);
    return texts;
}

} // namespace

// Single selection is the default; the wider modes are switched in only around the title and
// corner clicks. The corner button is taken as the first QAbstractButton child, and the indicator
// width is rechecked whenever rows arrive or the view scrolls.
TPanDBGrid::TPanDBGrid(QWidget *parent)
    : QTableView(parent), m_model(new TQueryRowModel(this)),
      m_selectOptions(std::make_unique<TDBGridSelectOptions>(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One line of text a row: results are read, not edited.
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(m_indicatorWidth);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(true);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TPanDBGrid::ClickTitle);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &TPanDBGrid::ClickRowNumber);
    connect(this, &QAbstractItemView::pressed, this, &TPanDBGrid::ClickCell);
    if (auto *corner = findChild<QAbstractButton *>())
        connect(corner, &QAbstractButton::clicked, this, &TPanDBGrid::ClickCorner);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TPanDBGrid::UpdateIndicatorWidth);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TPanDBGrid::UpdateIndicatorWidth);
}

TPanDBGrid::~TPanDBGrid() = default;

void TPanDBGrid::NarrowColumns()
{
    resizeColumnsToContents();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (columnWidth(column) > MaxColumnWidth)
            setColumnWidth(column, MaxColumnWidth);
    }
}

// The mode is raised to MultiSelection only around selectColumn so the whole column is selected,
// then set back so later clicks select single cells again.
void TPanDBGrid::ClickTitle(int column)
{
    if (!m_model->IsOpen())
        return;
    ResetSelection(TDBGridSelectOptions::smColumn, column, -1);
    setSelectionMode(QAbstractItemView::MultiSelection);
    selectColumn(column);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TPanDBGrid::ClickCell(const QModelIndex &index)
{
    if (!m_model->IsOpen() || !index.isValid())
        return;
    ResetSelection(TDBGridSelectOptions::smCell, index.column(), index.row());
}

// Stores the one-based record number and moves the current index to the clicked row, keeping the
// current column or 0, because SelectionText takes the row to copy from the current index.
void TPanDBGrid::ClickRowNumber(int row)
{
    if (!m_model->IsOpen())
        return;
    ResetSelection(TDBGridSelectOptions::smRow, -1, row + 1);
    setCurrentIndex(m_model->index(row, std::max(0, currentIndex().column())));
    selectRow(row);
}

void TPanDBGrid::ClickCorner()
{
    // A second corner click while everything is already selected does nothing.
    if (!m_model->IsOpen() || m_selectOptions->Mode == TDBGridSelectOptions::smAll)
        return;
    ResetSelection(TDBGridSelectOptions::smAll, -1, -1);
    setSelectionMode(QAbstractItemView::MultiSelection);
    selectAll();
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TPanDBGrid::ResetSelection(int mode, int column, int row)
{
    m_selectOptions->Mode = mode;
    m_selectOptions->Column = column;
    m_selectOptions->Row = row;
}

// Widens the row header to fit the last record number in view, e.g. record 1234 with a 9 point
// font needs 4 * 9 + 11 = 47 pixels, more than the initial 30. rowAt gives -1 when the rows end
// above the viewport bottom, and then the last row counts. The width is never reduced.
void TPanDBGrid::UpdateIndicatorWidth()
{
    if (!m_model->IsOpen() || m_model->rowCount() == 0)
        return;
    const int lastShown = rowAt(viewport()->height() - 1);
    const int recordNumber = (lastShown < 0 ? m_model->rowCount() - 1 : lastShown) + 1;
    const int points = font().pointSize() > 0 ? font().pointSize() : fontInfo().pixelSize();
    const int needed = static_cast<int>(QString::number(recordNumber).size()) * points + 11;
    if (needed > m_indicatorWidth) {
        m_indicatorWidth = needed;
        verticalHeader()->setFixedWidth(m_indicatorWidth);
    }
}

// Column and All walk the whole result through ForEachRow, so they may run the statement again or
// fetch every row. Row and Cell read only the current row, and a stored cell column beyond
// columnCount yields nothing.
QString TPanDBGrid::SelectionText()
{
    if (!m_model->IsOpen() || m_model->rowCount() == 0)
        return {};
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    switch (m_selectOptions->Mode) {
    case TDBGridSelectOptions::smColumn:
        return ColumnText(m_selectOptions->Column);
    case TDBGridSelectOptions::smRow:
        return RowText(current);
    case TDBGridSelectOptions::smCell:
        if (m_selectOptions->Column >= m_model->columnCount())
            return {};
        return m_model->CellText(current, m_selectOptions->Column);
    case TDBGridSelectOptions::smAll:
        return AllText();
    default:
        return {};
    }
}

// Any exception from building the text becomes a message; the cursor is restored before CopyFailed
// is emitted, and on failure or empty text the clipboard keeps its old content.
void TPanDBGrid::Copy()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QString text;
    QString failure;
    try {
        text = SelectionText();
    } catch (const std::exception &error) {
        const auto *appError = dynamic_cast<const AppException *>(&error);
        failure = appError ? appError->message() : QString::fromUtf8(error.what());
    }
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        emit CopyFailed(failure);
        return;
    }
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

// Example: column ID with values 1 and 2 gives ID, 1 and 2, each ending in CR LF; a row shorter
// than the column adds an empty line.
QString TPanDBGrid::ColumnText(int column)
{
    if (column < 0 || column >= m_model->columnCount())
        return {};
    QString text = m_model->DisplayLabel(column) + CrLf;
    m_model->ForEachRow([&](const QStringList &row) {
        text += row.value(column) + CrLf;
        return true;
    });
    return text;
}

QString TPanDBGrid::RowText(int row) const
{
    QStringList values;
    for (int column = 0; column < m_model->columnCount(); ++column)
        values << m_model->CellText(row, column);
    return Texts(values).join(Tab);
}

QString TPanDBGrid::AllText()
{
    QStringList labels;
    for (int column = 0; column < m_model->columnCount(); ++column)
        labels << m_model->DisplayLabel(column);
    QString text = labels.join(Tab) + CrLf;
    m_model->ForEachRow([&](const QStringList &row) {
        text += Texts(row).join(Tab) + CrLf;
        return true;
    });
    return text;
}

void TPanDBGrid::keyPressEvent(QKeyEvent *event)
{
    // The standard copy shortcut goes to Copy instead of QTableView's own handling.
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    QTableView::keyPressEvent(event);
}
