// The rows of the create-table dialog: filling them from a description or
// a field list, editing them, and reading the description back.
#include "ui/CreateTableDlg.h"

#include "db/TableInfo.h"
#include "schema/TableCreator.h"
#include "ui_CreateTableDlg.h"

namespace {

const QString Unique = QStringLiteral("UNIQUE");
const QString NonUnique = QStringLiteral("NON_UNIQUE");

// Checkbox states are stored as "-1" or "0"; ReadsTrue accepts both forms back.
QString Flag(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

// Trimmed and lowercased: "-1", "1" and "TRUE " read as true; "yes", "0" and an empty text read as
// false.
bool ReadsTrue(const QString &text)
{
    const QString value = text.trimmed().toLower();
    return value == QLatin1String("-1") || value == QLatin1String("1") || value == QLatin1String("true");
}

} // namespace

void TCreateTableDlg::ClearGrids()
{
    m_ui->grdColumns->setRowCount(0);
    m_ui->grdIndexes->setRowCount(0);
}

// Only names and types come from the list, so defaults are empty and every flag is off.
// LoadTableInfo then reselects the schema and sets the name again through CleanTableName.
void TCreateTableDlg::FillFromFieldList()
{
    TTableInfo info;
    info.Schema = m_ui->cbbSchema->currentText();
    info.Table = TableName();
    for (int i = 0; i < m_fieldList.Count(); ++i) {
        info.FieldNames << m_fieldList.Name(i);
        info.FieldTypes.SetValue(m_fieldList.Name(i), m_fieldList.ValueAt(i));
    }
    LoadTableInfo(info);
}

void TCreateTableDlg::LoadTableInfo(const TTableInfo &info)
{
    // Keeps ColumnChanged from unchecking key and identity flags while rows are being filled.
    m_filling = true;
    SelectSchema(info.Schema);
    SetTableName(info.Table);
    ClearGrids();
    // Used for any field whose type is empty.
    const QString defaultType = m_creator ? m_creator->DefaultFieldType() : QString();
    for (const QString &field : info.FieldNames) {
        const QString cleaned = m_creator ? m_creator->CleanFieldName(field) : field;
        const QString type = info.FieldTypes.Value(field);
        const int row = m_ui->grdColumns->rowCount();
        // Appended at the current row count. Names are cleaned by the creator, and a cleaned name
        // that collides with an earlier row is renamed; types are taken as they are.
        AddColumnRow(row, UniqueColumnName(cleaned, row), type.isEmpty() ? defaultType : type,
                     info.Defaults.Value(field), ReadsTrue(info.NotNull.Value(field)),
                     ReadsTrue(info.PrimaryKey.Value(field)), ReadsTrue(info.Identity.Value(field)));
    }
    for (int i = 0; i < info.IndexColumns.Count(); ++i) {
        const QString name = info.IndexColumns.Name(i);
        // Any uniqueness value that IsUniqueIndexValue does not accept becomes NON_UNIQUE.
        const QString type = TTableInfo::IsUniqueIndexValue(info.Uniqueness.Value(name)) ? Unique : NonUnique;
        AddIndexRow(m_ui->grdIndexes->rowCount(), name, NormalizedColumnList(info.IndexColumns.ValueAt(i)), type);
    }
    m_ui->pcTable->setCurrentWidget(m_ui->tsIndexes);
    // The load ends with the columns tab current.
    m_ui->pcTable->setCurrentWidget(m_ui->tsColumns);
    m_filling = false;
}

QString TCreateTableDlg::UniqueColumnName(const QString &name, int beforeRow) const
{
    // Falls back to 255 characters when no creator is bound.
    const int maxLength = m_creator ? m_creator->GetMaxFieldNameLength() : 255;
    QString unique = name;
    // Compares only with rows before beforeRow, exactly, on trimmed text; MakeUniqueName is
    // applied again until the candidate is unused.
    auto used = [&](const QString &candidate) {
        for (int row = 0; row < beforeRow; ++row) {
            if (CellText(m_ui->grdColumns, row, colName) == candidate)
                return true;
        }
        return false;
    };
    while (used(unique))
        unique = TTableCreator::MakeUniqueName(unique, maxLength, 4);
    return unique;
}

QString TCreateTableDlg::NormalizedColumnList(const QString &columns) const
{
    QStringList names;
    // Empty pieces are dropped, so "a,,b" gives two names. Without a creator each name is only
    // trimmed: "a, b" becomes "a,b".
    for (const QString &column : columns.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << (m_creator ? m_creator->CleanFieldName(column) : column.trimmed());
    return names.join(QLatin1Char(','));
}

void TCreateTableDlg::AddColumnRow(int row, const QString &name, const QString &type, const QString &defaultValue,
                                   bool notNull, bool primaryKey, bool autoIncrement)
{
    // Saves and restores the flag, so a call made during LoadTableInfo leaves it true afterwards.
    const bool filling = m_filling;
    m_filling = true;
    QTableWidget *grid = m_ui->grdColumns;
    grid->insertRow(row);
    grid->setItem(row, colName, new QTableWidgetItem(name));
    grid->setItem(row, colType, new QTableWidgetItem(type));
    grid->setItem(row, colDefault, new QTableWidgetItem(defaultValue));
    const std::pair<int, bool> flags[] = {{colNotNull, notNull}, {colPrimaryKey, primaryKey},
                                          {colAutoIncrement, autoIncrement}};
    for (const auto &[column, checked] : flags) {
        auto *item = new QTableWidgetItem;
        // No ItemIsEditable flag, so these cells offer a checkbox and no text editor.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        grid->setItem(row, column, item);
    }
    // The whole grid is passed again for each new row, so every row stays read-only.
    ApplyReadOnly(grid);
    m_filling = filling;
}

void TCreateTableDlg::AddIndexRow(int row, const QString &name, const QString &columns, const QString &type)
{
    // No m_filling guard is needed here, because cellChanged is connected only for the column
    // grid.
    QTableWidget *grid = m_ui->grdIndexes;
    grid->insertRow(row);
    grid->setItem(row, idxName, new QTableWidgetItem(name));
    grid->setItem(row, idxColumns, new QTableWidgetItem(columns));
    grid->setItem(row, idxType, new QTableWidgetItem(type));
    ApplyReadOnly(grid);
}

void TCreateTableDlg::ColumnChanged(int row, int column)
{
    // Reacts only when not-null is unchecked by the user. It returns during a fill, for other
    // columns, or when not-null is checked; checking the key flag does not check not-null.
    if (m_filling || column != colNotNull || IsChecked(m_ui->grdColumns, row, colNotNull))
        return;
    // A column that may be NULL can be neither key nor identity.
    for (int flag : {colPrimaryKey, colAutoIncrement}) {
        if (QTableWidgetItem *item = m_ui->grdColumns->item(row, flag))
            item->setCheckState(Qt::Unchecked);
    }
}

void TCreateTableDlg::InsertRow(QTableWidget *grid)
{
    // currentRow is -1 when no row is current.
    int row = grid->currentRow();
    if (row >= grid->rowCount())
        row = grid->rowCount() - 1;
    // The new row goes right after the current one, or at the end when the grid is empty or no row
    // is current. For example, with 3 rows and row 1 current it goes to 2; with none current it
    // goes to 3.
    const int at = grid->rowCount() == 0 || row < 0 ? (grid->rowCount() == 0 ? 0 : grid->rowCount()) : row + 1;
    if (grid == m_ui->grdColumns)
        AddColumnRow(at, QString(), m_creator ? m_creator->DefaultFieldType() : QString(), QString(), false, false,
                     false);
    else
        AddIndexRow(at, QString(), QString(), NonUnique);
    // Puts the cursor in the name cell of the new row.
    grid->setCurrentCell(at, 0);
    grid->setFocus();
}

void TCreateTableDlg::DeleteRow(QTableWidget *grid, const QString &message)
{
    // An empty grid is a silent no-op; only a missing current row shows the message.
    if (grid->rowCount() == 0)
        return;
    int row = grid->currentRow();
    if (row >= grid->rowCount())
        row = grid->rowCount() - 1;
    if (row < 0) {
        ShowMessage(message);
        return;
    }
    grid->removeRow(row);
}

void TCreateTableDlg::InsertColumn()
{
    InsertRow(m_ui->grdColumns);
}

void TCreateTableDlg::DeleteColumn()
{
    DeleteRow(m_ui->grdColumns, QStringLiteral("Please select the COLUMN you want to delete."));
}

void TCreateTableDlg::InsertIndex()
{
    InsertRow(m_ui->grdIndexes);
}

void TCreateTableDlg::DeleteIndex()
{
    DeleteRow(m_ui->grdIndexes, QStringLiteral("Please select the INDEX you want to delete."));
}

// Every check and BuildTableInfo read cells through this, so their text is always trimmed, and a
// missing item reads as empty.
QString TCreateTableDlg::CellText(const QTableWidget *grid, int row, int column) const
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

bool TCreateTableDlg::IsChecked(const QTableWidget *grid, int row, int column) const
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item && item->checkState() == Qt::Checked;
}

TTableInfo TCreateTableDlg::BuildTableInfo() const
{
    TTableInfo info;
    // A hidden schema box means the dictionary has no schemas, so the schema is left empty.
    info.Schema = m_ui->cbbSchema->isHidden() ? QString() : m_ui->cbbSchema->currentText();
    info.Table = TableName().trimmed();
    const QTableWidget *columns = m_ui->grdColumns;
    // Every row is copied, including the values of hidden columns.
    for (int row = 0; row < columns->rowCount(); ++row) {
        const QString name = CellText(columns, row, colName);
        info.FieldNames << name;
        info.FieldTypes.SetValue(name, CellText(columns, row, colType));
        info.NotNull.SetValue(name, Flag(IsChecked(columns, row, colNotNull)));
        info.PrimaryKey.SetValue(name, Flag(IsChecked(columns, row, colPrimaryKey)));
        info.Identity.SetValue(name, Flag(IsChecked(columns, row, colAutoIncrement)));
        info.Defaults.SetValue(name, CellText(columns, row, colDefault));
    }
    const QTableWidget *indexes = m_ui->grdIndexes;
    for (int row = 0; row < indexes->rowCount(); ++row) {
        const QString name = CellText(indexes, row, idxName);
        QStringList names;
        // Spaces are trimmed and empty pieces dropped: " id , name," gives "id,name". Unlike
        // NormalizedColumnList, the creator does not clean these names.
        for (const QString &column : CellText(indexes, row, idxColumns).split(QLatin1Char(','), Qt::SkipEmptyParts))
            names << column.trimmed();
        info.IndexColumns.SetValue(name, names.join(QLatin1Char(',')));
        // Any type other than exactly UNIQUE is stored as NON_UNIQUE.
        info.Uniqueness.SetValue(name, CellText(indexes, row, idxType) == Unique ? Unique : NonUnique);
    }
    return info;
}

