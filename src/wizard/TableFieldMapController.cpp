/*
 * Drives the field-map grid for a database table destination. Rows come from the source options'
 * column names, and destination choices come from the field names of the table structure held by
 * the table options. DestChanged makes those options read the structure again before both lists
 * are rebuilt. After each rebuild AutoMapIfReady proposes a mapping once both sides are known, and
 * DoValidate checks that the update key is among the included destinations.
 */
#include "wizard/TableFieldMapController.h"

#include "app/UserMessage.h"
#include "schema/TableStruct.h"
#include "session/DestTableOptions.h"
#include "session/SourceOptions.h"
#include "session/TableDestOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/FieldMapUIPackage.h"
#include "wizard/TableFieldMapView.h"
#include "wizard/WizardNames.h"

#include <QSet>
#include <QTableWidget>

void TTableFieldMapController::SetDestOptions(TDestOptions *options)
{
    // The cast comes before the base call, so an options object of the wrong class is reported
    // before the base stores it.
    m_tableOptions = CheckedCast<TTableDestOptions>(options, QStringLiteral("TDestOptions"));
    TFieldMapController::SetDestOptions(options);
}

void TTableFieldMapController::CreateView()
{
    auto *package = CheckedCast<TFieldMapUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    auto view = std::make_unique<TTableFieldMapView>(*package);
    m_view = view.get();
    // The lambda swaps the argument order: the date format is proposed for the chosen field name
    // in that row.
    m_view->OnDestFieldChosen = [this](int row, const QString &name) { ProposeDateFormat(name, row); };
    SetFieldMapView(std::move(view));
    // When options are already bound, the new grid gets a proposal at once; otherwise
    // AutoMapIfReady returns early.
    AutoMapIfReady();
}

QStringList TTableFieldMapController::TargetFieldNames() const
{
    const TTableStruct *table = m_tableOptions ? m_tableOptions->GetDestStruct() : nullptr;
    // Empty when there are no options or no structure has been read yet, and AutoMapIfReady then
    // proposes nothing.
    return table ? table->SourceFieldNames.Items() : QStringList();
}

void TTableFieldMapController::LoadSourceFields()
{
    if (!m_view)
        return;
    const QStringList names = SourceOptions() ? SourceOptions()->ColumnNames : QStringList();
    // Shrinking to zero first drops every row of the previous source, so no row keeps its old
    // content when the new count is set.
    m_view->SetRowCount(0);
    m_view->SetRowCount(static_cast<int>(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        m_view->SetInclude(row, true);
        m_view->SetSourceName(row, names.at(row));
        m_view->SetDestField(row, QString());
        m_view->ProposeNullIf(row);
    }
}

void TTableFieldMapController::LoadDestFields()
{
    if (!m_view)
        return;
    m_view->SetDestFieldList(TargetFieldNames());
    // The parser, and so the known formats, come with the table's kind.
    ApplyFormatList();
}

void TTableFieldMapController::SourceChanged()
{
    if (!m_view)
        return;
    LoadSourceFields();
    AutoMapIfReady();
}

void TTableFieldMapController::DestChanged()
{
    if (!m_view)
        return;
    // The destination page keeps only the names: the structure of the
    // table chosen now is read here.
    if (m_tableOptions)
        m_tableOptions->AfterLoad();
    LoadSourceFields();
    LoadDestFields();
    AutoMapIfReady();
}

void TTableFieldMapController::AutoMapIfReady()
{
    if (!m_view || !SourceOptions())
        return;
    // The grid can fall out of step with the source. For example, 5 rows and only 4 column names
    // means no proposal is made.
    if (!TargetFieldNames().isEmpty() && m_view->RowCount() > 0
        && SourceOptions()->ColumnNames.size() >= m_view->RowCount())
        AutoMap();
}

// Names first, then positions: a field that some row takes by its name is
// not proposed again for another row by position, which would only fail
// the check of the page.
void TTableFieldMapController::AutoMap()
{
    if (!m_view)
        return;
    const QStringList targets = TargetFieldNames();
    const int rows = m_view->RowCount();
    QSet<QString> takenByName;
    // First pass: each row is cleared, then matched by its trimmed name, and then by its
    // normalized name. Every name taken here is recorded.
    for (int row = 0; row < rows; ++row) {
        m_view->ClearRow(row);
        const QString name = m_view->GetSourceName(row).trimmed();
        m_view->ProposeDest(row, name);
        if (m_view->GetDestField(row).isEmpty())
            m_view->ProposeDest(row, NormalizeFieldName(name));
        if (!m_view->GetDestField(row).isEmpty())
            takenByName.insert(m_view->GetDestField(row));
    }
    // Position is tried only when the table has exactly as many fields as there are rows. For
    // example, with targets A, B, C, an unmatched row 1 gets B unless another row already took B
    // by name.
    for (int row = 0; row < rows; ++row) {
        if (m_view->GetDestField(row).isEmpty() && targets.size() == rows && !takenByName.contains(targets.at(row)))
            m_view->SetDestField(row, targets.at(row));
        const QString dest = m_view->GetDestField(row);
        // A date format is proposed for every mapped row, whether it was matched by name or by
        // position.
        if (!dest.isEmpty())
            ProposeDateFormat(dest, row);
    }
}

void TTableFieldMapController::DoLoadSessionOptions()
{
    TFieldMapController::DoLoadSessionOptions();
    // Auto-mapping happens only in map-columns mode with no stored fields; a stored mapping is
    // left as loaded.
    if (m_view && m_view->IsMapColumns() && DestOptions() && DestOptions()->FieldCount() == 0)
        AutoMapIfReady();
}

bool TTableFieldMapController::DoValidate()
{
    if (!m_view || !m_tableOptions || !m_view->IsMapColumns())
        return true;
    // Load types that need no update key skip the check.
    if (!TDestTableOptions::UsesUpdateKey(m_tableOptions->TableOptions().EffectiveLoadType()))
        return true;
    const QString key = m_tableOptions->UpdateKey();
    if (key.isEmpty())
        return true;
    for (int row = 0; row < m_view->RowCount(); ++row) {
        // The match is exact: GetDestField returns the list's spelling, so a key that differs only
        // in letter case fails.
        if (m_view->GetInclude(row) && m_view->GetDestField(row) == key)
            return true;
    }
    UserMessage().ShowMessage(QStringLiteral("Please check Update Key: ") + key);
    // Focus goes to the grid so the user can correct the row mapping.
    m_view->Grid()->setFocus();
    return false;
}
