#include "ui/CreateTableDlg.h"

#include "app/AppException.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/TableInfo.h"
#include "schema/TableCreator.h"
#include "schema/TableCreatorFactory.h"
#include "ui/BackgroundCall.h"
#include "ui/ChoiceDelegate.h"
#include "ui/SqlHighlighter.h"
#include "ui/SqlMessageForm.h"
#include "ui_CreateTableDlg.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>

namespace {

const QString Unique = QStringLiteral("UNIQUE");
const QString NonUnique = QStringLiteral("NON_UNIQUE");

QString Flag(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool ReadsTrue(const QString &text)
{
    const QString value = text.trimmed().toLower();
    return value == QLatin1String("-1") || value == QLatin1String("1") || value == QLatin1String("true");
}

QString ErrorText(const std::exception &error)
{
    const auto *appError = dynamic_cast<const AppException *>(&error);
    return appError ? appError->message() : QString::fromUtf8(error.what());
}

} // namespace

TCreateTableDlg::TCreateTableDlg(TDBObjectFactory *side, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CreateTableDlg>()),
      m_typeDelegate(new TChoiceDelegate({}, true, this)),
      m_indexTypeDelegate(new TChoiceDelegate({Unique, NonUnique}, false, this)), m_sqlMessage(new TSqlMessageForm(this))
{
    m_ui->setupUi(this);
    m_ui->grdColumns->setItemDelegateForColumn(colType, m_typeDelegate);
    m_ui->grdIndexes->setItemDelegateForColumn(idxType, m_indexTypeDelegate);
    for (QTableWidget *grid : {m_ui->grdColumns, m_ui->grdIndexes}) {
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    m_ui->grdColumns->horizontalHeader()->setSectionResizeMode(colType, QHeaderView::Stretch);
    m_ui->grdIndexes->horizontalHeader()->setSectionResizeMode(idxColumns, QHeaderView::Stretch);
    m_ui->synSql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    new TSqlHighlighter(m_ui->synSql->document());
    auto *views = new QMenu(m_ui->btnChangeView);
    connect(views->addAction(QStringLiteral("View SQL")), &QAction::triggered, this, &TCreateTableDlg::ShowSqlView);
    connect(views->addAction(QStringLiteral("View Form")), &QAction::triggered, this, &TCreateTableDlg::ShowFormView);
    m_ui->btnChangeView->setMenu(views);
    ConnectControls();
    if (side) {
        m_ownCreator = TTableCreatorFactory::CreateTableCreator(side->GetKindName());
        m_ownCreator->SetSqlExecutor(side->GetSqlExecutor());
        SetTableCreator(m_ownCreator.get());
        SetDictionary(side->GetDictionary());
    }
}

TCreateTableDlg::~TCreateTableDlg() = default;

void TCreateTableDlg::InstallAsTableDialog()
{
    TCreateTableDialog::Install([] { return std::make_unique<TCreateTableDlg>(); });
}

void TCreateTableDlg::ConnectControls()
{
    connect(m_ui->btnOK, &QPushButton::clicked, this, &TCreateTableDlg::Confirm);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, [this] {
        m_created = false;
        reject();
    });
    connect(m_ui->btnInsertColumn, &QToolButton::clicked, this, &TCreateTableDlg::InsertColumn);
    connect(m_ui->btnDeleteColumn, &QToolButton::clicked, this, &TCreateTableDlg::DeleteColumn);
    connect(m_ui->btnInsertIndex, &QToolButton::clicked, this, &TCreateTableDlg::InsertIndex);
    connect(m_ui->btnDeleteIndex, &QToolButton::clicked, this, &TCreateTableDlg::DeleteIndex);
    connect(m_ui->grdColumns, &QTableWidget::cellChanged, this, &TCreateTableDlg::ColumnChanged);
}

void TCreateTableDlg::SetReadOnly()
{
    m_readOnly = true;
    for (QWidget *button : {m_ui->btnInsertColumn, m_ui->btnDeleteColumn, m_ui->btnInsertIndex, m_ui->btnDeleteIndex})
        button->hide();
    m_ui->edtTableName->setReadOnly(true);
    m_ui->cbbSchema->setEnabled(false);
    m_ui->btnCancel->hide();
    ApplyReadOnly(m_ui->grdColumns);
    ApplyReadOnly(m_ui->grdIndexes);
}

void TCreateTableDlg::ApplyReadOnly(QTableWidget *grid)
{
    if (!m_readOnly)
        return;
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            if (QTableWidgetItem *item = grid->item(row, column))
                item->setFlags(item->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
        }
    }
}

void TCreateTableDlg::SetTableCreator(TTableCreator *creator)
{
    m_creator = creator;
    m_typeDelegate->SetChoices(creator ? creator->DataTypes() : QStringList());
    QTableWidget *columns = m_ui->grdColumns;
    columns->setColumnHidden(colAutoIncrement, !creator || !creator->SupportsAutoIncrement());
    columns->setColumnHidden(colDefault, !creator || !creator->SupportsDefaultValue());
    columns->setColumnHidden(colNotNull, !creator || !creator->SupportsNotNull());
    const bool indexes = creator && creator->SupportsIndexes();
    m_ui->pcTable->setTabVisible(m_ui->pcTable->indexOf(m_ui->tsIndexes), indexes);
}

void TCreateTableDlg::SetDictionary(TDBDictionary *dictionary)
{
    m_dictionary = dictionary;
    QComboBox *schemas = m_ui->cbbSchema;
    schemas->clear();
    const bool shown = dictionary && dictionary->HasSchemas();
    m_ui->lblSchema->setVisible(shown);
    schemas->setVisible(shown);
    if (!shown)
        return;
    schemas->addItems(dictionary->GetSchemas());
    const QString current = dictionary->CurrentSchema.isEmpty() ? dictionary->GetDefaultSchema()
                                                                : dictionary->CurrentSchema;
    SelectSchema(current);
}

void TCreateTableDlg::SelectSchema(const QString &schema)
{
    int found = m_ui->cbbSchema->findText(schema, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0)
        found = m_ui->cbbSchema->findText(schema, Qt::MatchFixedString);
    m_ui->cbbSchema->setCurrentIndex(schema.isEmpty() ? -1 : found);
}

void TCreateTableDlg::SetTableName(const QString &name)
{
    m_ui->edtTableName->setText(m_creator ? m_creator->CleanTableName(name) : name);
}

QString TCreateTableDlg::TableName() const
{
    return m_ui->edtTableName->text();
}

void TCreateTableDlg::SetFieldList(const TNameValueList &fields)
{
    m_fieldList = fields;
}

void TCreateTableDlg::ClearGrids()
{
    m_ui->grdColumns->setRowCount(0);
    m_ui->grdIndexes->setRowCount(0);
}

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
    m_filling = true;
    SelectSchema(info.Schema);
    SetTableName(info.Table);
    ClearGrids();
    const QString defaultType = m_creator ? m_creator->DefaultFieldType() : QString();
    for (const QString &field : info.FieldNames) {
        const QString cleaned = m_creator ? m_creator->CleanFieldName(field) : field;
        const QString type = info.FieldTypes.Value(field);
        const int row = m_ui->grdColumns->rowCount();
        AddColumnRow(row, UniqueColumnName(cleaned, row), type.isEmpty() ? defaultType : type,
                     info.Defaults.Value(field), ReadsTrue(info.NotNull.Value(field)),
                     ReadsTrue(info.PrimaryKey.Value(field)), ReadsTrue(info.Identity.Value(field)));
    }
    for (int i = 0; i < info.IndexColumns.Count(); ++i) {
        const QString name = info.IndexColumns.Name(i);
        const QString type = TTableInfo::IsUniqueIndexValue(info.Uniqueness.Value(name)) ? Unique : NonUnique;
        AddIndexRow(m_ui->grdIndexes->rowCount(), name, NormalizedColumnList(info.IndexColumns.ValueAt(i)), type);
    }
    m_ui->pcTable->setCurrentWidget(m_ui->tsIndexes);
    m_ui->pcTable->setCurrentWidget(m_ui->tsColumns);
    m_filling = false;
}

QString TCreateTableDlg::UniqueColumnName(const QString &name, int beforeRow) const
{
    const int maxLength = m_creator ? m_creator->GetMaxFieldNameLength() : 255;
    QString unique = name;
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
    for (const QString &column : columns.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << (m_creator ? m_creator->CleanFieldName(column) : column.trimmed());
    return names.join(QLatin1Char(','));
}

void TCreateTableDlg::AddColumnRow(int row, const QString &name, const QString &type, const QString &defaultValue,
                                   bool notNull, bool primaryKey, bool autoIncrement)
{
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
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        grid->setItem(row, column, item);
    }
    ApplyReadOnly(grid);
    m_filling = filling;
}

void TCreateTableDlg::AddIndexRow(int row, const QString &name, const QString &columns, const QString &type)
{
    QTableWidget *grid = m_ui->grdIndexes;
    grid->insertRow(row);
    grid->setItem(row, idxName, new QTableWidgetItem(name));
    grid->setItem(row, idxColumns, new QTableWidgetItem(columns));
    grid->setItem(row, idxType, new QTableWidgetItem(type));
    ApplyReadOnly(grid);
}

void TCreateTableDlg::ColumnChanged(int row, int column)
{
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
    int row = grid->currentRow();
    if (row >= grid->rowCount())
        row = grid->rowCount() - 1;
    const int at = grid->rowCount() == 0 || row < 0 ? (grid->rowCount() == 0 ? 0 : grid->rowCount()) : row + 1;
    if (grid == m_ui->grdColumns)
        AddColumnRow(at, QString(), m_creator ? m_creator->DefaultFieldType() : QString(), QString(), false, false,
                     false);
    else
        AddIndexRow(at, QString(), QString(), NonUnique);
    grid->setCurrentCell(at, 0);
    grid->setFocus();
}

void TCreateTableDlg::DeleteRow(QTableWidget *grid, const QString &message)
{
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

void TCreateTableDlg::ShowSqlView()
{
    m_ui->synSql->setPlainText(GeneratedSql());
    m_ui->pnlView->setCurrentWidget(m_ui->synSql);
    m_ui->btnChangeView->setText(QStringLiteral("View SQL"));
}

void TCreateTableDlg::ShowFormView()
{
    m_ui->pnlView->setCurrentWidget(m_ui->pnlForm);
    m_ui->btnChangeView->setText(QStringLiteral("View Form"));
}

bool TCreateTableDlg::ShowsSqlView() const
{
    return m_ui->pnlView->currentWidget() == m_ui->synSql;
}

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
    info.Schema = m_ui->cbbSchema->isHidden() ? QString() : m_ui->cbbSchema->currentText();
    info.Table = TableName().trimmed();
    const QTableWidget *columns = m_ui->grdColumns;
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
        for (const QString &column : CellText(indexes, row, idxColumns).split(QLatin1Char(','), Qt::SkipEmptyParts))
            names << column.trimmed();
        info.IndexColumns.SetValue(name, names.join(QLatin1Char(',')));
        info.Uniqueness.SetValue(name, CellText(indexes, row, idxType) == Unique ? Unique : NonUnique);
    }
    return info;
}

QString TCreateTableDlg::GeneratedSql() const
{
    if (!m_creator)
        return QString();
    TTableInfo info = BuildTableInfo();
    try {
        m_creator->SetTableInfo(&info);
        m_creator->BuildSql();
        m_creator->SetTableInfo(nullptr);
        return m_creator->GetFullSql();
    } catch (const std::exception &error) {
        m_creator->SetTableInfo(nullptr);
        return ErrorText(error);
    }
}

void TCreateTableDlg::Confirm()
{
    if (m_readOnly) {
        accept();
        return;
    }
    m_created = false;
    if (!Validate())
        return;
    TTableInfo info = BuildTableInfo();
    QString failure;
    try {
        m_creator->SetTableInfo(&info);
        TBackgroundCall::Run([this] { m_created = m_creator->CreateTable(); });
    } catch (const std::exception &error) {
        failure = ErrorText(error);
    }
    m_creator->SetTableInfo(nullptr);
    QString message = m_created ? QStringLiteral("Table created.") : QStringLiteral("Table create failed.");
    if (!failure.isEmpty())
        message += QLatin1Char('\n') + failure;
    if (m_sqlMessageHandler)
        m_sqlMessageHandler(message, m_creator->GetFullSql());
    else
        m_sqlMessage->ShowMessage(message, m_creator->GetFullSql());
    if (m_created)
        accept();
}

bool TCreateTableDlg::ShowModal()
{
    m_created = false;
    exec();
    return m_created;
}

void TCreateTableDlg::SetMessageHandler(std::function<void(const QString &)> handler)
{
    m_messageHandler = std::move(handler);
}

void TCreateTableDlg::SetSqlMessageHandler(std::function<void(const QString &, const QString &)> handler)
{
    m_sqlMessageHandler = std::move(handler);
}

void TCreateTableDlg::ShowMessage(const QString &message)
{
    if (m_messageHandler)
        m_messageHandler(message);
    else
        QMessageBox::warning(this, windowTitle(), message);
}
