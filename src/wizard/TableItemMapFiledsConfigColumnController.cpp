/*
 * Manages each row's field map for the item map. The map string of a target-table row is stored
 * under its source name in the dest-column options' FieldsMaps. Clicking a row opens a
 * TFieldsMapper; automatic configuration drives a TTableFieldMapController directly. Both paths
 * first call BindItem, which selects the row's source item and configures the destination set for
 * the row's pair, so the options they read describe that row. Validation parses the stored
 * strings.
 */
#include "wizard/TableItemMapFiledsConfigColumnController.h"

#include "app/AppException.h"
#include "app/UserMessage.h"
#include "session/DestSetOptions.h"
#include "session/ItemMapItem.h"
#include "session/NItemDestSetOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/SessionKeys.h"
#include "session/SourceSetOptions.h"
#include "session/TableItemMapDestColumnOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/FieldsMapper.h"
#include "wizard/ItemMapFiledsConfigColumnView.h"
#include "wizard/ItemMapUIPackage.h"
#include "wizard/TableFieldMapController.h"
#include "wizard/WizardNames.h"

#include <QTableWidget>

namespace {

// One entry of a map string: included, source field, destination field.
struct TMapEntry
{
    bool Included = false;
    QString Source;
    QString Dest;
};

// Entries are separated by '|', and each entry is flag;source;dest, with missing parts read as
// empty. For example, "f;ID;CUST_ID|f;Name" gives two entries, the second with no destination.
QList<TMapEntry> ParseMapString(const QString &map)
{
    QList<TMapEntry> entries;
    // Without this check, splitting an empty map would still yield one entry with an empty source.
    if (map.isEmpty())
        return entries;
    for (const QString &text : map.split(QLatin1Char('|'))) {
        const QStringList fields = text.split(QLatin1Char(';'));
        TMapEntry entry;
        try {
            entry.Included = SessionKeys::BoolFromText(fields.value(0));
        } catch (const AppException &) {
            // An unreadable flag counts as included, so the entry is checked.
            entry.Included = true;
        }
        entry.Source = fields.value(1);
        entry.Dest = fields.value(2);
        entries << entry;
    }
    return entries;
}

} // namespace

TTableItemMapFiledsConfigColumnController::TTableItemMapFiledsConfigColumnController() = default;

TTableItemMapFiledsConfigColumnController::~TTableItemMapFiledsConfigColumnController() = default;

void TTableItemMapFiledsConfigColumnController::SetOptions(TDataConvertModel *options)
{
    TItemMapFiledsConfigColumnController::SetOptions(options);
    m_map = CheckedCast<TNToNItemMapOptions>(options, WizardNames::DeclaredModel);
    m_destColumns = m_map ? CheckedCast<TTableItemMapDestColumnOptions>(m_map->DestColumnOptions(),
                                                                          QStringLiteral("TItemMapDestColumnOptions"))
                          : nullptr;
    // SetOptions and CreateView both bind the mapper, since either may come first; BindMapper
    // waits until both the mapper and the map exist.
    BindMapper();
}

void TTableItemMapFiledsConfigColumnController::CreateView()
{
    auto *package = CheckedCast<TItemMapUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    auto view = std::make_unique<TItemMapFiledsConfigColumnView>(*package);
    m_view = view.get();
    m_view->OnFieldsClicked = [this](int row) { FieldsClicked(row); };
    SetView(std::move(view));
    // This controller is handed to the mapper, and AutoConfigure also drives it directly.
    m_fieldMap = std::make_unique<TTableFieldMapController>();
    m_mapper = std::make_unique<TFieldsMapper>();
    m_mapper->SetFieldMapController(m_fieldMap.get());
    BindMapper();
}

void TTableItemMapFiledsConfigColumnController::BindMapper()
{
    if (!m_mapper || !m_map)
        return;
    m_mapper->SetSourceOptions(m_map->SourceSet() ? m_map->SourceSet()->GetSourceOptions() : nullptr);
    m_mapper->SetDestOptions(m_map->DestSet() ? m_map->DestSet()->GetDestOptions() : nullptr);
    m_mapper->SetMapStrings(m_destColumns ? &m_destColumns->FieldsMaps() : nullptr);
}

bool TTableItemMapFiledsConfigColumnController::HasTargetTable(int row) const
{
    const QString dest = m_view->Dest(row);
    // A "To Be Created" row has no table yet, so it has no fields to map.
    return !dest.isEmpty() && !TItemMapItem::IsToBeCreated(dest);
}

bool TTableItemMapFiledsConfigColumnController::BindItem(int row)
{
    TSourceSetOptions *sourceSet = m_map ? m_map->SourceSet() : nullptr;
    auto *destSet = m_map ? dynamic_cast<TNItemDestSetOptions *>(m_map->DestSet()) : nullptr;
    if (!sourceSet || !destSet)
        return false;
    const QString source = m_view->SourceName(row);
    const QStringList names = sourceSet->ItemNames();
    // The exact name is tried first, then the first name equal without regard to letter case.
    qsizetype index = names.indexOf(source);
    for (qsizetype i = 0; index < 0 && i < names.size(); ++i) {
        if (names.at(i).compare(source, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0)
        return false;
    // The item is selected before the destination set is configured, so the source options read
    // afterwards belong to this row.
    sourceSet->SelectItem(static_cast<int>(index));
    destSet->ConfigItem(TItemMapItem{true, source, m_view->Dest(row)});
    return true;
}

void TTableItemMapFiledsConfigColumnController::StoreMapString(const QString &sourceName, const QString &map)
{
    if (m_destColumns)
        m_destColumns->FieldsMaps().SetValue(sourceName, map);
}

void TTableItemMapFiledsConfigColumnController::FieldsClicked(int row)
{
    if (!HasTargetTable(row)) {
        UserMessage().ShowMessage(QStringLiteral("You need choice a destination item before config fields."));
        return;
    }
    Configure(row);
}

void TTableItemMapFiledsConfigColumnController::Configure(int row)
{
    if (!m_mapper || !BindItem(row))
        return;
    const QString source = m_view->SourceName(row);
    // The map is kept only when the mapper reports success and the row still names a target table.
    if (m_mapper->ShowFor(source) && HasTargetTable(row))
        StoreMapString(source, m_mapper->GetMapString());
}

void TTableItemMapFiledsConfigColumnController::AutoConfigure(int row)
{
    if (!m_view || !m_fieldMap || !HasTargetTable(row) || !BindItem(row))
        return;
    // m_map is non-null here because BindItem succeeded.
    m_fieldMap->SetSourceOptions(m_map->SourceSet()->GetSourceOptions());
    m_fieldMap->SetDestOptions(m_map->DestSet()->GetDestOptions());
    // DestChanged re-reads the table structure, rebuilds the rows and proposes a mapping before
    // the string is taken.
    m_fieldMap->DestChanged();
    StoreMapString(m_view->SourceName(row), m_fieldMap->GetMapString());
}

void TTableItemMapFiledsConfigColumnController::AutoConfigAll()
{
    if (!m_view)
        return;
    for (int row = 0; row < m_view->RowCount(); ++row)
        AutoConfigure(row);
}

void TTableItemMapFiledsConfigColumnController::DoLoadSessionOptions()
{
    if (!m_view || !m_destColumns)
        return;
    for (int row = 0; row < m_view->RowCount(); ++row) {
        // Only rows without a stored map are configured automatically; stored maps stay as they
        // are.
        if (HasTargetTable(row) && !m_destColumns->FieldsMaps().Contains(m_view->SourceName(row)))
            AutoConfigure(row);
    }
}

bool TTableItemMapFiledsConfigColumnController::DoValidate()
{
    if (!m_view || !m_destColumns)
        return true;
    for (int row = 0; row < m_view->RowCount(); ++row) {
        // Excluded rows and "To Be Created" rows are not checked.
        if (m_view->Included(row) && HasTargetTable(row) && !ValidateRow(row))
            return false;
    }
    return true;
}

bool TTableItemMapFiledsConfigColumnController::ValidateRow(int row)
{
    const QString source = m_view->SourceName(row);
    // The message prefix names the row 1-based together with its source, for example "please
    // config table #2 orders".
    const QString table = QStringLiteral("please config table #") + QString::number(row + 1) + QLatin1Char(' ') + source;
    if (!m_destColumns->FieldsMaps().Contains(source)) {
        m_view->ReportRow(row, table + QStringLiteral(" fields"));
        return false;
    }
    const QList<TMapEntry> entries = ParseMapString(m_destColumns->FieldsMaps().Value(source));
    for (int j = 0; j < entries.size(); ++j) {
        const TMapEntry &entry = entries.at(j);
        // Only included entries must name both fields, and j + 1 reports the entry 1-based.
        if (entry.Included && (entry.Source.isEmpty() || entry.Dest.isEmpty())) {
            m_view->ReportRow(row, table + QStringLiteral(" field #") + QString::number(j + 1) + QLatin1Char(' ')
                                       + entry.Source);
            return false;
        }
    }
    return true;
}
