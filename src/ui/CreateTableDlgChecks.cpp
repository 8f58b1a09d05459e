// The checks of the create-table dialog before it creates a table: the
// first failing one is told, its control focused, and the dialog stays open.
#include "ui/CreateTableDlg.h"

#include "schema/TableCreator.h"
#include "ui_CreateTableDlg.h"

namespace {

// Rows are shown to the user counted from one: row 0 prints as "1".
QString RowText(int row)
{
    return QString::number(row + 1);
}

} // namespace

// The table-level checks run in this order: empty name, missing creator, the creator's name check,
// no rows. Because of the && below, the index checks run only when every column passes.
bool TCreateTableDlg::Validate()
{
    // Trimmed, so a name made only of spaces counts as empty.
    const QString table = TableName().trimmed();
    if (table.isEmpty())
        return Fail(QStringLiteral("Please input Table Name"), m_ui->edtTableName);
    if (!m_creator)
        return Fail(QStringLiteral("No table creator for this database."), m_ui->edtTableName);
    // The creator returns an empty text for an acceptable name, or a message to show.
    const QString tableMessage = m_creator->CheckTableName(table);
    if (!tableMessage.isEmpty())
        return Fail(tableMessage, m_ui->edtTableName);
    if (m_ui->grdColumns->rowCount() == 0) {
        // Fail does not switch tabs itself, so the columns tab is brought forward first.
        m_ui->pcTable->setCurrentWidget(m_ui->tsColumns);
        return Fail(QStringLiteral("No Field, Please add"), m_ui->grdColumns);
    }
    return ValidateColumns() && ValidateIndexes();
}

bool TCreateTableDlg::ValidateColumns()
{
    QTableWidget *grid = m_ui->grdColumns;
    // Types that cannot be keys. They are matched without regard to case, so "blob" matches a
    // "BLOB" entry.
    const QStringList keyless = m_creator->LobTypes();
    for (int row = 0; row < grid->rowCount(); ++row) {
        // Each row is checked in order: name present, the creator's name check, type present, key
        // on a keyless type, then duplicates.
        const QString name = CellText(grid, row, colName);
        if (name.isEmpty())
            return FailAtCell(QStringLiteral("Please input Field Name, Row: ") + RowText(row), grid, row, colName);
        const QString nameMessage = m_creator->CheckFieldName(name);
        if (!nameMessage.isEmpty())
            return FailAtCell(nameMessage + QStringLiteral(" Row: ") + RowText(row), grid, row, colName);
        const QString type = CellText(grid, row, colType);
        if (type.isEmpty())
            return FailAtCell(QStringLiteral("Please select Data Type, Row: ") + RowText(row), grid, row, colType);
        if (IsChecked(grid, row, colPrimaryKey) && keyless.contains(type, Qt::CaseInsensitive))
            return FailAtCell(QStringLiteral("can not set primary key to data type ") + type, grid, row,
                              colPrimaryKey);
        // Each name is compared exactly, case included, on trimmed text, against earlier rows
        // only, so a duplicate is reported at the later row. For example, "ID" in rows 0 and 2
        // gives "at row 1 and row 3" and focuses row 3.
        for (int earlier = 0; earlier < row; ++earlier) {
            if (CellText(grid, earlier, colName) == name)
                return FailAtCell(QStringLiteral("Duplicate column name \"") + name + QStringLiteral("\" at row ") +
                                      RowText(earlier) + QStringLiteral(" and row ") + RowText(row),
                                  grid, row, colName);
        }
    }
    return true;
}

bool TCreateTableDlg::ValidateIndexes()
{
    QTableWidget *grid = m_ui->grdIndexes;
    // With the tab hidden, no index row is checked, though BuildTableInfo still includes those
    // rows.
    if (m_ui->pcTable->isTabVisible(m_ui->pcTable->indexOf(m_ui->tsIndexes)) == false)
        return true;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QString name = CellText(grid, row, idxName);
        if (name.isEmpty())
            return FailAtCell(QStringLiteral("Please input Index Name, Row: ") + RowText(row), grid, row, idxName);
        const QString nameMessage = m_creator->CheckIndexName(name);
        if (!nameMessage.isEmpty())
            return FailAtCell(nameMessage + QStringLiteral(" Row: ") + RowText(row), grid, row, idxName);
        // Only checks that the list is not empty; the names are not matched against the columns.
        if (CellText(grid, row, idxColumns).isEmpty())
            return FailAtCell(QStringLiteral("Please input Columns, Row: ") + RowText(row), grid, row, idxColumns);
        for (int earlier = 0; earlier < row; ++earlier) {
            if (CellText(grid, earlier, idxName) == name)
                return FailAtCell(QStringLiteral("Duplicate index name \"") + name + QStringLiteral("\" at row ") +
                                      RowText(earlier) + QStringLiteral(" and row ") + RowText(row),
                                  grid, row, idxName);
        }
    }
    return true;
}

bool TCreateTableDlg::Fail(const QString &message, QWidget *focus)
{
    // Switches back to the form first, so the focused control is visible even when the SQL view
    // was shown.
    ShowFormView();
    focus->setFocus();
    ShowMessage(message);
    return false;
}

bool TCreateTableDlg::FailAtCell(const QString &message, QTableWidget *grid, int row, int column)
{
    ShowFormView();
    // The tab is chosen by which grid failed, so an index error brings the index tab forward.
    m_ui->pcTable->setCurrentWidget(grid == m_ui->grdColumns ? m_ui->tsColumns : m_ui->tsIndexes);
    grid->setCurrentCell(row, column);
    grid->scrollToItem(grid->item(row, column));
    grid->setFocus();
    ShowMessage(message);
    return false;
}
