/*
 * Controls the many-to-many target page: a schema combo, a grid of that schema's tables and an
 * import-type radio group, all tied to the TSchemaContainOptions reached through the set's
 * container. CreateView binds the widgets and fills them from the connected target's dictionary.
 * After that, changing the combo's index refills the table grid. Loading selects the stored schema
 * and import type, saving writes them back into the container and its batch options, and
 * ViewResult opens a query on the set's current destination table.
 */
#include "wizard/SchemaDestSetController.h"

#include "db/DBDictionary.h"
#include "session/DestBatchDBOptions.h"
#include "session/NItemDestSetOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/TableDestOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/ComboUtil.h"
#include "wizard/SchemaDestUIPackage.h"
#include "wizard/TargetSide.h"
#include "wizard/WizardNames.h"
#include "wizard/WizardServices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

void TSchemaDestSetController::SetOptions(TDataConvertModel *options)
{
    TDestSetController::SetOptions(options);
    auto *set = CheckedCast<TNItemDestSetOptions>(options, WizardNames::DeclaredModel);
    m_set = set;
    // With no set there is no container either, and both stay null.
    m_container = set ? CheckedCast<TSchemaContainOptions>(set->GetContainer(), QStringLiteral("TDestSetContainOptions"))
                      : nullptr;
}

void TSchemaDestSetController::ViewResult()
{
    // A missing set or item leaves the schema and table names empty in the query.
    auto *item = m_set ? CheckedCast<TTableDestOptions>(m_set->GetDestOptions(), QStringLiteral("TDestOptions")) : nullptr;
    const QString schema = item ? item->Schema() : QString();
    const QString table = item ? item->Table() : QString();
    WizardServices::ShowTargetQuery(WizardServices::TargetTableQuery(schema, table));
}

void TSchemaDestSetController::CreateView()
{
    auto *package = CheckedCast<TSchemaDestUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    m_schemaLabel = package->lblDestSchema;
    m_schema = package->cbbDestSchema;
    m_tables = package->grdTableList;
    m_importType = package->rgConvertType;
    m_dictionary = TargetSide::ConnectedDictionary();
    const bool hasSchemas = m_dictionary && m_dictionary->HasSchemas();
    // Targets without schemas hide the label and the combo; the combo then stays empty, and
    // FillTableGrid lists the dictionary's default schema instead.
    m_schemaLabel->setVisible(hasSchemas);
    m_schema->setVisible(hasSchemas);
    if (m_dictionary) {
        if (hasSchemas)
            ComboUtil::SetItems(m_schema, m_dictionary->GetSchemas());
        // Runs even without schemas, because SelectSchema is also what fills the table grid.
        SelectSchema(m_dictionary->GetDefaultSchema());
    }
    // Connected only after the first fill, so filling and selecting in the combo here does not
    // refill the grid a second time.
    QObject::connect(m_schema, &QComboBox::currentIndexChanged, m_schema, [this] { FillTableGrid(); });
}

void TSchemaDestSetController::SelectSchema(const QString &name)
{
    // A stored schema that is gone falls back to the first one.
    if (!ComboUtil::SelectByName(m_schema, name) && m_schema->count() > 0)
        m_schema->setCurrentIndex(0);
    // The grid is refilled even when the selection did not change.
    FillTableGrid();
}

void TSchemaDestSetController::FillTableGrid()
{
    if (!m_tables)
        return;
    // The grid is cleared first, so it stays empty when there is no dictionary.
    m_tables->setRowCount(0);
    if (!m_dictionary)
        return;
    // An empty combo, which means a target without schemas, falls back to the default schema.
    const QString schema = m_schema->count() > 0 ? m_schema->currentText() : m_dictionary->GetDefaultSchema();
    const QStringList tables = m_dictionary->GetTables(schema);
    m_tables->setRowCount(static_cast<int>(tables.size()));
    for (int row = 0; row < tables.size(); ++row)
        m_tables->setItem(row, 0, new QTableWidgetItem(tables[row]));
}

QString TSchemaDestSetController::ImportType() const
{
    // The import type is the text of the checked radio button, or an empty string when none is
    // checked.
    for (QRadioButton *radio : m_importType->findChildren<QRadioButton *>()) {
        if (radio->isChecked())
            return radio->text();
    }
    return QString();
}

void TSchemaDestSetController::SelectImportType(const QString &text)
{
    for (QRadioButton *radio : m_importType->findChildren<QRadioButton *>()) {
        // Unchecking needs the group's exclusivity off for a moment.
        radio->setAutoExclusive(false);
        // Texts must match exactly; with no match, every button ends up unchecked.
        radio->setChecked(radio->text() == text);
        radio->setAutoExclusive(true);
    }
}

void TSchemaDestSetController::DoLoadSessionOptions()
{
    // Skipped only when a dictionary exists but has no schemas, because the empty combo has
    // nothing to select and the grid already lists the default schema.
    if (!m_dictionary || m_schema->count() > 0)
        SelectSchema(m_container->Schema());
    SelectImportType(m_container->BatchOptions().LoadType());
}

void TSchemaDestSetController::DoSaveSessionOptions()
{
    // With an empty combo the stored schema is left unchanged.
    if (m_schema->count() > 0)
        m_container->SetSchema(m_schema->currentText());
    m_container->BatchOptions().SetLoadType(ImportType());
}
