/*
 * Fills the target page's schema, table, load type and update key combo boxes from the connected
 * target's dictionary. The choices cascade: a schema change refills the tables, a table change
 * refills the update keys and the show buttons, and a load type change shows or hides the update
 * key. Each fill made in code runs between DisableEvents and EnableEvents. The constructor
 * attaches its handlers only after the first fill. New Table does nothing until SetSourceOptions
 * has given a source.
 */
#include "wizard/DestTableView.h"

#include "db/DBDictionary.h"
#include "schema/CreateTableDialog.h"
#include "schema/DestTableCreator.h"
#include "session/DestTableOptions.h"
#include "wizard/ComboUtil.h"
#include "wizard/TableDestUIPackage.h"
#include "wizard/WizardDestTableSource.h"
#include "wizard/TargetSide.h"
#include "wizard/WizardServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>

namespace {

// An unattended run has no create-table dialog to show.
bool CanCreateTables()
{
    return TargetSide::ConnectedFactory() && TCreateTableDialog::IsInstalled();
}

} // namespace

TDestTableView::TDestTableView(TTableDestUIPackage &package)
    : m_package(package), m_dictionary(TargetSide::ConnectedDictionary())
{
    // Load types are filled first, because ShowUpdateKey below reads the current load type.
    m_package.cbbLoadType->clear();
    m_package.cbbLoadType->addItems(TDestTableOptions::NumberedLoadTypes());
    // Without a dictionary, or when the target has no schemas, the schema label and combo box are
    // hidden.
    const bool hasSchemas = m_dictionary && m_dictionary->HasSchemas();
    m_package.lblDestSchema->setVisible(hasSchemas);
    m_package.cbbDestSchema->setVisible(hasSchemas);
    m_package.btnNewTable->setEnabled(CanCreateTables());
    if (!CanCreateTables())
        m_package.btnNewTable->setToolTip(QObject::tr("Creating a table needs the main window and a connected target"));
    // The first fill runs with events off, and HookEvents comes last, so building the page reports
    // no change.
    DisableEvents();
    FillSchemas();
    ShowUpdateKey();
    UpdateShowButtons();
    EnableEvents();
    HookEvents();
}

void TDestTableView::HookEvents()
{
    const QString change = QStringLiteral("OnChange");
    ControlEvents::SetHandler(m_package.cbbDestSchema, change, [this](QObject *sender) {
        // The table name is read before FillTables, which clears the selection. A table of the
        // same name in the new schema stays chosen.
        const QString table = GetTable();
        FillTables();
        SelectTable(table);
        DoChange(sender);
    });
    ControlEvents::SetHandler(m_package.cbbDestTable, change, [this](QObject *sender) {
        FillUpdateKeys();
        DoChange(sender);
    });
    ControlEvents::SetHandler(m_package.cbbLoadType, change, [this](QObject *sender) {
        ShowUpdateKey();
        DoChange(sender);
    });
    ControlEvents::SetHandler(m_package.cbbUpdateKey, change, [this](QObject *sender) { DoChange(sender); });
    ControlEvents::SetHandler(m_package.btnNewTable, QStringLiteral("OnClick"), [this](QObject *) { NewTable(); });
    ControlEvents::SetHandler(m_package.btnRefreshTables, QStringLiteral("OnClick"),
                              [this](QObject *) { RefreshTables(); });
    if (m_package.btnShowTableData)
        ControlEvents::SetHandler(m_package.btnShowTableData, QStringLiteral("OnClick"),
                                  [this](QObject *) { ShowTableQuery(&TDBDictionary::SelectAllSql); });
    if (m_package.btnShowTableCount)
        ControlEvents::SetHandler(m_package.btnShowTableCount, QStringLiteral("OnClick"),
                                  [this](QObject *) { ShowTableQuery(&TDBDictionary::CountSql); });
    // All four combo boxes are registered for their change event, but the two kinds of button are
    // not.
    for (QObject *control : {static_cast<QObject *>(m_package.cbbDestSchema), static_cast<QObject *>(m_package.cbbDestTable),
                             static_cast<QObject *>(m_package.cbbLoadType), static_cast<QObject *>(m_package.cbbUpdateKey)})
        RegisterEvent(control, change);
}

void TDestTableView::FillSchemas()
{
    if (!m_dictionary)
        return;
    // Without schemas the combo box stays empty, but SelectSchema still runs and fills the tables
    // of the default schema.
    if (m_dictionary->HasSchemas())
        ComboUtil::SetItems(m_package.cbbDestSchema, m_dictionary->GetSchemas());
    SelectSchema(m_dictionary->GetDefaultSchema());
}

QString TDestTableView::GetSchema() const
{
    // An empty schema combo box falls back to the dictionary's default schema, or to empty text
    // without a dictionary.
    if (m_package.cbbDestSchema->count() > 0)
        return m_package.cbbDestSchema->currentText();
    return m_dictionary ? m_dictionary->GetDefaultSchema() : QString();
}

void TDestTableView::SelectSchema(const QString &name)
{
    DisableEvents();
    // A stored schema that is gone falls back to the first one.
    if (!ComboUtil::SelectByName(m_package.cbbDestSchema, name) && m_package.cbbDestSchema->count() > 0)
        m_package.cbbDestSchema->setCurrentIndex(0);
    // The current table is kept across the refill when the new schema has a table of that name.
    const QString table = GetTable();
    FillTables();
    SelectTable(table);
    EnableEvents();
}

void TDestTableView::FillTables()
{
    DisableEvents();
    // Without a dictionary the table list is emptied. Index -1 leaves no table chosen, so
    // FillUpdateKeys then empties the keys.
    ComboUtil::SetItems(m_package.cbbDestTable, m_dictionary ? m_dictionary->GetTables(GetSchema()) : QStringList());
    m_package.cbbDestTable->setCurrentIndex(-1);
    FillUpdateKeys();
    EnableEvents();
}

QString TDestTableView::GetTable() const
{
    return m_package.cbbDestTable->currentText();
}

void TDestTableView::SelectTable(const QString &name)
{
    DisableEvents();
    // An unknown name clears the selection rather than keeping the previous table. The keys are
    // refilled in either case.
    if (!ComboUtil::SelectByName(m_package.cbbDestTable, name))
        m_package.cbbDestTable->setCurrentIndex(-1);
    FillUpdateKeys();
    EnableEvents();
}

void TDestTableView::ProposeTable(const QString &name)
{
    SelectTable(name);
    // A change is reported only when the name matched a table. The null sender marks it as not
    // coming from a control.
    if (!GetTable().isEmpty())
        DoChange(nullptr);
}

void TDestTableView::FillUpdateKeys()
{
    QComboBox *keys = m_package.cbbUpdateKey;
    DisableEvents();
    keys->clear();
    const QString table = GetTable();
    if (m_dictionary && !table.isEmpty()) {
        // Unique-key columns come first, then every other field not already listed. For example,
        // keys {ID} and fields {ID, NAME} give ID, NAME.
        QStringList names = m_dictionary->GetUniqueKeyColumns(GetSchema(), table);
        for (const QString &column : m_dictionary->GetFieldNames(GetSchema(), table)) {
            if (!names.contains(column))
                names << column;
        }
        keys->addItems(names);
    }
    // No key is chosen after a refill, so SelectUpdateKey must follow to restore a stored key.
    keys->setCurrentIndex(-1);
    EnableEvents();
    // Called after EnableEvents because the table may have changed, which enables or disables the
    // show buttons.
    UpdateShowButtons();
}

QString TDestTableView::GetLoadType() const
{
    return m_package.cbbLoadType->currentText();
}

void TDestTableView::SelectLoadType(const QString &loadType)
{
    DisableEvents();
    if (!ComboUtil::SelectByName(m_package.cbbLoadType, loadType))
        m_package.cbbLoadType->setCurrentIndex(-1);
    ShowUpdateKey();
    EnableEvents();
}

void TDestTableView::ShowUpdateKey()
{
    const bool uses = TDestTableOptions::UsesUpdateKey(GetLoadType());
    m_package.lblUpdateKey->setVisible(uses);
    m_package.cbbUpdateKey->setVisible(uses);
}

QString TDestTableView::GetUpdateKey() const
{
    return m_package.cbbUpdateKey->currentText();
}

void TDestTableView::SelectUpdateKey(const QString &key)
{
    DisableEvents();
    if (!ComboUtil::SelectByName(m_package.cbbUpdateKey, key))
        m_package.cbbUpdateKey->setCurrentIndex(-1);
    EnableEvents();
}

void TDestTableView::NewTable()
{
    // Both a connected target with the dialog and the source options are required; otherwise the
    // click does nothing.
    if (!CanCreateTables() || !m_source)
        return;
    // A creator per click: each gets a fresh dialog.
    TDestTableCreator creator(TargetSide::ConnectedFactory());
    TWizardDestTableSource source(*m_source);
    creator.Schema = GetSchema();
    creator.SetSourceOptions(&source);
    // A cancelled or failed creation leaves the lists untouched.
    if (!creator.Execute())
        return;
    // The list is refilled so the new table can be selected. The change is reported with the
    // button as its sender.
    FillTables();
    SelectTable(creator.GetTableName());
    DoChange(m_package.btnNewTable);
}

void TDestTableView::UpdateShowButtons()
{
    const bool canShow = WizardServices::CanOpenSqlWindow();
    const bool hasTable = !GetTable().trimmed().isEmpty();
    // Either button may be absent from the page and is then skipped. Visibility follows the SQL
    // window service, and the enabled state follows a non-blank table.
    for (QAbstractButton *button : {m_package.btnShowTableData, m_package.btnShowTableCount}) {
        if (!button)
            continue;
        button->setVisible(canShow);
        button->setEnabled(hasTable);
    }
}

void TDestTableView::ShowTableQuery(TTableStatement statement)
{
    const QString table = GetTable().trimmed();
    if (table.isEmpty() || !m_dictionary || !WizardServices::CanOpenSqlWindow())
        return;
    // The member pointer builds the statement text for the current schema and table, which then
    // opens on the target side.
    WizardServices::OpenSqlWindow(WizardServices::TSqlWindowSide::Target, (m_dictionary->*statement)(GetSchema(), table));
}

void TDestTableView::RefreshTables()
{
    // A refresh keeps the current table chosen when the reloaded list still contains it.
    const QString table = GetTable();
    FillTables();
    SelectTable(table);
}

bool TDestTableView::Validate()
{
    // The checks run in page order and stop at the first failure. Table and load type are trimmed,
    // but the update key is not.
    if (GetTable().trimmed().isEmpty()) {
        ReportInvalid(m_package.cbbDestTable, QStringLiteral("select table name"));
        return false;
    }
    if (GetLoadType().trimmed().isEmpty()) {
        ReportInvalid(m_package.cbbLoadType, QStringLiteral("select load type"));
        return false;
    }
    // The update key is required only for load types that use it, the same test that shows its
    // controls.
    if (TDestTableOptions::UsesUpdateKey(GetLoadType()) && GetUpdateKey().isEmpty()) {
        ReportInvalid(m_package.cbbUpdateKey, QStringLiteral("select update key"));
        return false;
    }
    return true;
}
