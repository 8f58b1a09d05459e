/*
 * Builds the create-table dialog. It wires both grids' delegates and sizing, the SQL viewer and
 * the menu that switches views, then binds a table creator and a dictionary; these decide which
 * columns, tabs and schemas are shown. GeneratedSql and Confirm both lend the creator a TTableInfo
 * built from the form, run it, then set the creator's table info back to null, so the creator
 * never keeps a pointer to that local value. Confirm runs the creation through TBackgroundCall on
 * the dictionary's connection, reports the outcome with the creator's SQL, and closes the dialog
 * only on success. ShowModal returns the flag Confirm sets, and handlers, when set, replace the
 * message boxes.
 */
#include "ui/CreateTableDlg.h"

#include "app/AppException.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/TableInfo.h"
#include "schema/TableCreator.h"
#include "schema/TableCreatorFactory.h"
#include "ui/BackgroundCall.h"
#include "ui/ChoiceDelegate.h"
#include "wizard/pages/SqlHighlighter.h"
#include "ui/SqlMessageForm.h"
#include "ui_CreateTableDlg.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>

namespace {

// The two index-type choices. The same texts are written into the index grid and compared when the
// rows are read back in the rows file, so both pairs must stay equal.
const QString Unique = QStringLiteral("UNIQUE");
const QString NonUnique = QStringLiteral("NON_UNIQUE");

// An AppException carries its own message; any other std::exception falls back to what(), read as
// UTF-8.
QString ErrorText(const std::exception &error)
{
    const auto *appError = dynamic_cast<const AppException *>(&error);
    return appError ? appError->message() : QString::fromUtf8(error.what());
}

} // namespace

// The type delegate starts with no choices and is editable, so a typed type such as one with a
// length is accepted; its choices come later from SetTableCreator. The index type delegate allows
// only the two fixed values. Both delegates and the message form are parented to the dialog, which
// deletes them.
TCreateTableDlg::TCreateTableDlg(TDBObjectFactory *side, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CreateTableDlg>()),
      m_typeDelegate(new TChoiceDelegate({}, true, this)),
      m_indexTypeDelegate(new TChoiceDelegate({Unique, NonUnique}, false, this)), m_sqlMessage(new TSqlMessageForm(this))
{
    // setupUi must run before any m_ui widget is touched below.
    m_ui->setupUi(this);
    m_ui->grdColumns->setItemDelegateForColumn(colType, m_typeDelegate);
    m_ui->grdIndexes->setItemDelegateForColumn(idxType, m_indexTypeDelegate);
    // Every section sizes to its content except the first, which stretches; each grid then
    // stretches one more section below.
    for (QTableWidget *grid : {m_ui->grdColumns, m_ui->grdIndexes}) {
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    m_ui->grdColumns->horizontalHeader()->setSectionResizeMode(colType, QHeaderView::Stretch);
    m_ui->grdIndexes->horizontalHeader()->setSectionResizeMode(idxColumns, QHeaderView::Stretch);
    m_ui->synSql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The highlighter is parented to the editor's document and lives as long as that document
    // does.
    new TSqlHighlighter(m_ui->synSql->document());
    auto *views = new QMenu(m_ui->btnChangeView);
    connect(views->addAction(QStringLiteral("View SQL")), &QAction::triggered, this, &TCreateTableDlg::ShowSqlView);
    connect(views->addAction(QStringLiteral("View Form")), &QAction::triggered, this, &TCreateTableDlg::ShowFormView);
    m_ui->btnChangeView->setMenu(views);
    ConnectControls();
    // With a side, the dialog owns its creator. The creator gets the side's SQL executor before
    // SetTableCreator reads its capabilities. Without a side, m_creator stays null until
    // SetTableCreator binds one.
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
    // The factory makes dialogs without a side; the lower layers bind the creator and dictionary
    // through the TCreateTableDialog calls.
    TCreateTableDialog::Install([] { return std::make_unique<TCreateTableDlg>(); });
}

void TCreateTableDlg::ConnectControls()
{
    connect(m_ui->btnOK, &QPushButton::clicked, this, &TCreateTableDlg::Confirm);
    // Cancel clears m_created before rejecting, so ShowModal returns false.
    connect(m_ui->btnCancel, &QPushButton::clicked, this, [this] {
        m_created = false;
        reject();
    });
    connect(m_ui->btnInsertColumn, &QToolButton::clicked, this, &TCreateTableDlg::InsertColumn);
    connect(m_ui->btnDeleteColumn, &QToolButton::clicked, this, &TCreateTableDlg::DeleteColumn);
    connect(m_ui->btnInsertIndex, &QToolButton::clicked, this, &TCreateTableDlg::InsertIndex);
    connect(m_ui->btnDeleteIndex, &QToolButton::clicked, this, &TCreateTableDlg::DeleteIndex);
    // cellChanged also fires when code sets items, which is why ColumnChanged checks m_filling.
    connect(m_ui->grdColumns, &QTableWidget::cellChanged, this, &TCreateTableDlg::ColumnChanged);
}

void TCreateTableDlg::SetReadOnly()
{
    // Only OK stays visible, and in read-only mode Confirm just closes. Rows added after this call
    // are made read-only as well, through ApplyReadOnly in AddColumnRow and AddIndexRow.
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
    // Does nothing until SetReadOnly has run, so the row builders can call it every time.
    if (!m_readOnly)
        return;
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            // Removing ItemIsUserCheckable keeps the checkboxes drawn but stops them from
            // toggling. Cells without an item are skipped.
            if (QTableWidgetItem *item = grid->item(row, column))
                item->setFlags(item->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
        }
    }
}

void TCreateTableDlg::SetTableCreator(TTableCreator *creator)
{
    m_creator = creator;
    // A null creator gives no type choices, hides every optional column and hides the index tab.
    m_typeDelegate->SetChoices(creator ? creator->DataTypes() : QStringList());
    QTableWidget *columns = m_ui->grdColumns;
    // Hiding a column only hides it: BuildTableInfo still reads every column, so values loaded
    // into a hidden one are passed on.
    columns->setColumnHidden(colAutoIncrement, !creator || !creator->SupportsAutoIncrement());
    columns->setColumnHidden(colDefault, !creator || !creator->SupportsDefaultValue());
    columns->setColumnHidden(colNotNull, !creator || !creator->SupportsNotNull());
    const bool indexes = creator && creator->SupportsIndexes();
    // A hidden index tab also makes ValidateIndexes skip every index check.
    m_ui->pcTable->setTabVisible(m_ui->pcTable->indexOf(m_ui->tsIndexes), indexes);
}

void TCreateTableDlg::SetDictionary(TDBDictionary *dictionary)
{
    m_dictionary = dictionary;
    QComboBox *schemas = m_ui->cbbSchema;
    // Cleared before the visibility test, so schemas of an earlier dictionary never remain.
    schemas->clear();
    const bool shown = dictionary && dictionary->HasSchemas();
    m_ui->lblSchema->setVisible(shown);
    schemas->setVisible(shown);
    if (!shown)
        return;
    schemas->addItems(dictionary->GetSchemas());
    // The dictionary's current schema wins; when it is empty, the default schema is used.
    const QString current = dictionary->CurrentSchema.isEmpty() ? dictionary->GetDefaultSchema()
                                                                : dictionary->CurrentSchema;
    SelectSchema(current);
}

void TCreateTableDlg::SelectSchema(const QString &schema)
{
    // An exact, case-sensitive match is tried first, then MatchFixedString, which ignores case.
    // For example, "dbo" selects "DBO" only when there is no "dbo". An empty schema, or one that
    // is not found, leaves no selection.
    int found = m_ui->cbbSchema->findText(schema, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0)
        found = m_ui->cbbSchema->findText(schema, Qt::MatchFixedString);
    m_ui->cbbSchema->setCurrentIndex(schema.isEmpty() ? -1 : found);
}

void TCreateTableDlg::SetTableName(const QString &name)
{
    // Cleaned by the creator when one is bound, so bind the creator first.
    m_ui->edtTableName->setText(m_creator ? m_creator->CleanTableName(name) : name);
}

QString TCreateTableDlg::TableName() const
{
    return m_ui->edtTableName->text();
}

void TCreateTableDlg::SetFieldList(const TNameValueList &fields)
{
    // Only stored here; FillFromFieldList turns it into rows.
    m_fieldList = fields;
}

void TCreateTableDlg::ShowSqlView()
{
    // The SQL is regenerated each time this view is shown and does not follow later edits. The
    // button text names the view now shown.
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

QString TCreateTableDlg::GeneratedSql() const
{
    // The creator pointer is not const, so this const method can still drive it. Any error becomes
    // the returned text, so the SQL view shows the error instead of DDL.
    if (!m_creator)
        return QString();
    TTableInfo info = BuildTableInfo();
    try {
        m_creator->SetTableInfo(&info);
        m_creator->BuildSql();
        m_creator->SetTableInfo(nullptr);
        return m_creator->GetFullSql();
    } catch (const std::exception &error) {
        // Unset on the error path as well, so the creator never keeps the address of the local
        // info.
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
    // Reset before validating, so a failed check leaves the result false.
    m_created = false;
    // Validate shows its own message and focuses the failing control; the dialog stays open.
    if (!Validate())
        return;
    // Validate has already failed when m_creator is null, so the creator is bound from here on.
    TTableInfo info = BuildTableInfo();
    QString failure;
    try {
        m_creator->SetTableInfo(&info);
        // The connection is null without a dictionary. m_created is set only if CreateTable
        // returns; an exception that reaches the catch leaves it false and becomes text added to
        // the message.
        TBackgroundCall::Run(m_dictionary ? m_dictionary->GetConnection() : nullptr,
                             [this] { m_created = m_creator->CreateTable(); });
    } catch (const std::exception &error) {
        failure = ErrorText(error);
    }
    // Done after the try, so it runs whether the creation threw or not.
    m_creator->SetTableInfo(nullptr);
    QString message = m_created ? QStringLiteral("Table created.") : QStringLiteral("Table create failed.");
    // For example, a failure text "x" gives the message "Table create failed." followed by a new
    // line and "x".
    if (!failure.isEmpty())
        message += QLatin1Char('\n') + failure;
    if (m_sqlMessageHandler)
        m_sqlMessageHandler(message, m_creator->GetFullSql());
    else
        m_sqlMessage->ShowMessage(message, m_creator->GetFullSql());
    // Only success closes the dialog; after a failure the form stays open for correction.
    if (m_created)
        accept();
}

bool TCreateTableDlg::ShowModal()
{
    // The result of exec is ignored; the outcome is m_created, which only Confirm sets to true.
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
    // Without a handler, a warning box titled with the dialog's title is shown.
    if (m_messageHandler)
        m_messageHandler(message);
    else
        QMessageBox::warning(this, windowTitle(), message);
}
