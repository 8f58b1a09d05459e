/*
 * Keeps the field mapping in a QTableWidget of five columns. Every cell has its own item, created
 * by SetRowCount, and the getters and setters go through those items by row. A cell without an
 * item reads as empty text or false, and writes to it are dropped. The format column shows only
 * once SetFormatList gives a non-empty list. The NULLIF column shows unless the session object
 * factory disables it, and the map-columns check box hides or shows the grid and both buttons.
 */
#include "wizard/FieldMapView.h"

#include "app/ConvertGlobalStore.h"
#include "session/ConvertSessionObjectFactory.h"
#include "wizard/FieldMapUIPackage.h"
#include "wizard/GridChoiceDelegate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>

namespace {

const QString NullText = QStringLiteral("NULL");

// Include is a check box that cannot be edited as text, and the source name is read-only.
// Destination, format and NULLIF can be edited.
Qt::ItemFlags FlagsOf(int column)
{
    switch (column) {
    case TFieldMapView::IncludeColumn:
        return Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    case TFieldMapView::SourceColumn:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    default:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
}

QString TextOf(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

TFieldMapView::TFieldMapView(TFieldMapUIPackage &package)
    : m_mapColumns(package.cbMapColumns), m_grid(package.grdFields), m_selectAll(package.btnSelectAll),
      m_selectNone(package.btnSelectNone),
      m_formatDelegate(new TGridChoiceDelegate(TGridChoiceDelegate::TMode::Text, m_grid))
{
    // A page grid with fewer than five columns is widened, and extra columns are kept.
    if (m_grid->columnCount() < ColumnCount)
        m_grid->setColumnCount(ColumnCount);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setItemDelegateForColumn(FormatColumn, m_formatDelegate);
    if (!NullIfColumnUsed())
        m_grid->setColumnHidden(NullIfColumn, true);
    // Hidden until SetFormatList supplies choices.
    m_grid->setColumnHidden(FormatColumn, true);
    FitColumns();
    ControlEvents::SetHandler(m_selectAll, QStringLiteral("OnClick"), [this](QObject *sender) {
        SetAllIncluded(true);
        DoChange(sender);
    });
    ControlEvents::SetHandler(m_selectNone, QStringLiteral("OnClick"), [this](QObject *sender) {
        SetAllIncluded(false);
        DoChange(sender);
    });
    // Without the check box, the grid and buttons keep their visibility from the page.
    if (m_mapColumns) {
        ControlEvents::SetHandler(m_mapColumns, QStringLiteral("OnClick"),
                                  [this](QObject *) { ShowGrid(m_mapColumns->isChecked()); });
        ShowGrid(m_mapColumns->isChecked());
    }
}

TFieldMapView::~TFieldMapView() = default;

bool TFieldMapView::NullIfColumnUsed()
{
    // Without a session object factory (a tool, a test) the column shows.
    auto *factory = dynamic_cast<TConvertSessionObjectFactory *>(ConvertGlobalStore::SessionObjectFactory());
    return !factory || factory->UsesNullIfColumn();
}

void TFieldMapView::FitColumns()
{
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionResizeMode(IncludeColumn, QHeaderView::ResizeToContents);
    // The visible columns share the width of a hidden one.
    for (int column = SourceColumn; column < ColumnCount; ++column)
        header->setSectionResizeMode(column, QHeaderView::Stretch);
}

void TFieldMapView::ShowGrid(bool show)
{
    m_grid->setVisible(show);
    m_selectAll->setVisible(show);
    m_selectNone->setVisible(show);
}

void TFieldMapView::SetDestDelegate(TGridChoiceDelegate *delegate)
{
    m_grid->setItemDelegateForColumn(DestColumn, delegate);
}

void TFieldMapView::DestFieldChosen(int row)
{
    if (OnDestFieldChosen)
        OnDestFieldChosen(row, GetDestField(row));
}

int TFieldMapView::RowCount() const
{
    return m_grid->rowCount();
}

void TFieldMapView::SetRowCount(int count)
{
    const int previous = m_grid->rowCount();
    // A negative count becomes 0. Existing rows keep their items. For example, going from 3 to 5
    // rows gives rows 3 and 4 five new items each, with Include unchecked.
    m_grid->setRowCount(qMax(0, count));
    for (int row = previous; row < m_grid->rowCount(); ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem();
            item->setFlags(FlagsOf(column));
            if (column == IncludeColumn)
                item->setCheckState(Qt::Unchecked);
            m_grid->setItem(row, column, item);
        }
    }
}

bool TFieldMapView::GetInclude(int row) const
{
    const QTableWidgetItem *item = m_grid->item(row, IncludeColumn);
    // A missing item, such as a row out of range, reads as not included.
    return item && item->checkState() == Qt::Checked;
}

void TFieldMapView::SetInclude(int row, bool include)
{
    if (QTableWidgetItem *item = m_grid->item(row, IncludeColumn))
        item->setCheckState(include ? Qt::Checked : Qt::Unchecked);
}

QString TFieldMapView::GetSourceName(int row) const
{
    return TextOf(m_grid, row, SourceColumn);
}

void TFieldMapView::SetSourceName(int row, const QString &name)
{
    if (QTableWidgetItem *item = m_grid->item(row, SourceColumn))
        item->setText(name);
}

QString TFieldMapView::GetDestField(int row) const
{
    return TextOf(m_grid, row, DestColumn);
}

void TFieldMapView::SetDestField(int row, const QString &name)
{
    if (QTableWidgetItem *item = m_grid->item(row, DestColumn))
        item->setText(name);
}

QString TFieldMapView::GetFormat(int row) const
{
    return TextOf(m_grid, row, FormatColumn);
}

void TFieldMapView::SetFormat(int row, const QString &format)
{
    if (QTableWidgetItem *item = m_grid->item(row, FormatColumn))
        item->setText(format);
}

QString TFieldMapView::GetNullIf(int row) const
{
    return TextOf(m_grid, row, NullIfColumn);
}

void TFieldMapView::SetNullIf(int row, const QString &text)
{
    if (QTableWidgetItem *item = m_grid->item(row, NullIfColumn))
        item->setText(text);
}

int TFieldMapView::SelectedRow() const
{
    return m_grid->currentRow();
}

void TFieldMapView::SelectRow(int row)
{
    // Out-of-range rows are ignored. The current cell is set on the source column, and the grid
    // scrolls to it.
    if (row < 0 || row >= m_grid->rowCount())
        return;
    m_grid->setCurrentCell(row, SourceColumn);
    m_grid->selectRow(row);
    m_grid->scrollToItem(m_grid->item(row, SourceColumn));
}

void TFieldMapView::ClearRow(int row)
{
    SetDestField(row, QString());
    SetFormat(row, QString());
    SetNullIf(row, QString());
}

void TFieldMapView::ProposeDest(int row, const QString &name)
{
    SetDestField(row, name);
    ProposeNullIf(row);
}

void TFieldMapView::ProposeNullIf(int row)
{
    // Read through the factory each time, so it matches the NULLIF column's visibility set in the
    // constructor.
    SetNullIf(row, NullIfColumnUsed() ? NullText : QString());
}

void TFieldMapView::SetFormatList(const QStringList &formats)
{
    m_formatDelegate->SetChoices(formats);
    // An empty list also hides the column again.
    m_grid->setColumnHidden(FormatColumn, formats.isEmpty());
}

QStringList TFieldMapView::FormatList() const
{
    return m_formatDelegate->Choices();
}

bool TFieldMapView::IsMapColumns() const
{
    return !m_mapColumns || m_mapColumns->isChecked();
}

void TFieldMapView::SetMapColumns(bool flag)
{
    // Without the check box, mapping by hand is always on, so the flag is ignored.
    if (!m_mapColumns)
        return;
    m_mapColumns->setChecked(flag);
    ShowGrid(flag);
}

void TFieldMapView::SetAllIncluded(bool include)
{
    for (int row = 0; row < m_grid->rowCount(); ++row)
        SetInclude(row, include);
}

void TFieldMapView::ReportInvalidRow(int row, const QString &message)
{
    // The row is selected before reporting so the failing row is visible.
    SelectRow(row);
    ReportInvalid(m_grid, message);
}

bool TFieldMapView::Validate()
{
    if (!IsMapColumns())
        return true;
    QList<int> included;
    for (int row = 0; row < RowCount(); ++row) {
        if (GetInclude(row))
            included << row;
    }
    if (included.isEmpty()) {
        ReportInvalid(m_grid, QStringLiteral("please select table fields."));
        return false;
    }
    for (int row : included) {
        if (GetDestField(row).isEmpty()) {
            ReportInvalidRow(row, QStringLiteral("please config field #") + QString::number(row + 1));
            return false;
        }
    }
    // Every ordered pair is compared exactly, with case counting. For example, rows 0 and 2 both
    // set to ID report "field #3 should not same as field #1" and select row 2. Empty destinations
    // were already rejected above.
    for (int i : included) {
        for (int j : included) {
            if (j != i && GetDestField(j) == GetDestField(i)) {
                ReportInvalidRow(j, QStringLiteral("field #") + QString::number(j + 1) + QStringLiteral(" should not same as field #")
                                        + QString::number(i + 1) + QStringLiteral(" please change it."));
                return false;
            }
        }
    }
    return true;
}
