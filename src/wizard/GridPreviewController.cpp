/*
 * Fills a read-only preview grid from the source options' sample rows and labels each column with
 * its destination field. It also hides the columns missing from the source's selected list. A
 * private event filter on the grid redoes the full refill each time the grid is shown, while
 * FieldMapChanged redoes only the headers and the visibility. SourceChanged and FieldMapChanged do
 * nothing until CreateView has found the grid.
 */
#include "wizard/GridPreviewController.h"

#include "session/DestOptions.h"
#include "session/SourceOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/PreviewUIPackage.h"
#include "wizard/WizardNames.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

namespace {
constexpr int MaxColumnWidth = 200;
} // namespace

class TGridPreviewController::TShowWatcher : public QObject
{
public:
    // Holds a reference to its controller, so the controller removes and deletes it in its own
    // destructor.
    TShowWatcher(TGridPreviewController &owner, QObject *parent) : QObject(parent), m_owner(owner) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_owner.SourceChanged();
        return QObject::eventFilter(watched, event);
    }

private:
    TGridPreviewController &m_owner;
};

TGridPreviewController::~TGridPreviewController()
{
    // m_grid is a QPointer: if the grid is already gone, only the watcher is deleted.
    if (m_grid && m_watcher)
        m_grid->removeEventFilter(m_watcher);
    delete m_watcher;
}

void TGridPreviewController::CreateView()
{
    auto *package = CheckedCast<TPreviewUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    m_grid = package->grdPreview;
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The watcher has no Qt parent, so the controller's destructor must free it.
    m_watcher = new TShowWatcher(*this, nullptr);
    m_grid->installEventFilter(m_watcher);
}

void TGridPreviewController::DoLoadSessionOptions()
{
    SourceChanged();
}

void TGridPreviewController::SourceChanged()
{
    if (!m_grid)
        return;
    FillRows();
    ShowHeaders();
    HideUnconverted();
}

void TGridPreviewController::FieldMapChanged()
{
    if (!m_grid)
        return;
    ShowHeaders();
    HideUnconverted();
}

void TGridPreviewController::FillRows()
{
    m_grid->clear();
    TSourceOptions *source = SourceOptions();
    const int columns = source ? static_cast<int>(source->ColumnNames.size()) : 0;
    // Rows are capped at TSourceOptions::MaxSampleRows. A sample row shorter than the column list
    // leaves empty cells through QStringList::value.
    const int rows = source ? static_cast<int>(std::min<qsizetype>(source->SampleRows.size(), TSourceOptions::MaxSampleRows)) : 0;
    m_grid->setColumnCount(columns);
    m_grid->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const QStringList &values = source->SampleRows[row];
        for (int column = 0; column < columns; ++column)
            m_grid->setItem(row, column, new QTableWidgetItem(values.value(column)));
    }
}

QList<int> TGridPreviewController::SelectedColumns() const
{
    QList<int> selected;
    TSourceOptions *source = SourceOptions();
    if (!source)
        return selected;
    for (const QString &index : source->SelectedColumns) {
        bool ok = false;
        // Entries that do not parse as integers are dropped without notice.
        const int column = index.toInt(&ok);
        if (ok)
            selected << column;
    }
    return selected;
}

QStringList TGridPreviewController::Headers() const
{
    TSourceOptions *source = SourceOptions();
    TDestOptions *dest = DestOptions();
    const int columns = source ? static_cast<int>(source->ColumnNames.size()) : 0;
    const int mapped = dest ? dest->FieldCount() : 0;
    QStringList headers;
    // There are three cases. When there is one destination field per source column, they map by
    // position. With no fields, the source names are used. Otherwise the selected columns, in
    // order, take the destination names: with 5 columns, selection {"3","0"} and 2 fields, column
    // 3 gets field 0, column 0 gets field 1, and the rest stay blank.
    if (mapped == columns) {
        for (int column = 0; column < columns; ++column)
            headers << dest->FieldName(column);
        return headers;
    }
    if (mapped == 0) {
        // Nothing mapped yet: the run maps by the source's own names.
        return source ? source->ColumnNames : headers;
    }
    for (int column = 0; column < columns; ++column)
        headers << QString();
    const QList<int> selected = SelectedColumns();
    for (int position = 0; position < selected.size() && position < mapped; ++position) {
        // Selected indices outside the column range are skipped rather than indexed.
        if (selected[position] >= 0 && selected[position] < columns)
            headers[selected[position]] = dest->FieldName(position);
    }
    return headers;
}

void TGridPreviewController::ShowHeaders()
{
    m_grid->setHorizontalHeaderLabels(Headers());
    m_grid->resizeColumnsToContents();
    // Each auto-sized column is capped at MaxColumnWidth pixels, so long sample values cannot
    // widen it further.
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        if (m_grid->columnWidth(column) > MaxColumnWidth)
            m_grid->setColumnWidth(column, MaxColumnWidth);
    }
}

void TGridPreviewController::HideUnconverted()
{
    const QList<int> selected = SelectedColumns();
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnHidden(column, !selected.isEmpty() && !selected.contains(column));
}
