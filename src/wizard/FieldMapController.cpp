/*
 * Converts a field mapping between the grid view, the source and destination options, and a
 * one-line map string. Loading copies the options' selected columns and destination fields into
 * the grid rows, and saving rebuilds both from the included rows. The format list is applied from
 * both SetDestOptions and SetFieldMapView, so whichever of the two arrives second supplies it. Map
 * strings are parsed in full before any row changes, so a bad entry raises and leaves the grid as
 * it was.
 */
#include "wizard/FieldMapController.h"

#include "app/AppException.h"
#include "formats/DateFormatMatcher.h"
#include "session/DestItemInfo.h"
#include "session/DestOptions.h"
#include "session/SessionKeys.h"
#include "session/SourceOptions.h"
#include "wizard/FieldMapView.h"

namespace {

const QLatin1Char EntrySeparator('|');
const QLatin1Char ElementSeparator(';');

// Flags are written as "-1" for true and "0" for false, the forms used in map strings.
QString FlagText(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

struct TMapEntry
{
    bool Include = false;
    QString Source;
    QString Dest;
    QString Format;
    bool Key = false;
};

// Reraises a flag error with the entry number, counted from 1, and the whole entry text as
// context.
bool ReadFlag(const QString &text, int entry, const QString &entryText)
{
    try {
        return SessionKeys::BoolFromText(text.trimmed());
    } catch (const AppException &error) {
        throw AppException::withContext(QStringLiteral("Field map entry %1: \"%2\"").arg(entry + 1).arg(entryText),
                                        error.message());
    }
}

QList<TMapEntry> ParseMapString(const QString &text)
{
    QList<TMapEntry> entries;
    // Empty text gives no entries. Splitting it would give one entry of one element and raise.
    if (text.isEmpty())
        return entries;
    const QStringList parts = text.split(EntrySeparator);
    for (int i = 0; i < parts.size(); ++i) {
        const QStringList elements = parts.at(i).split(ElementSeparator);
        if (elements.size() < 3)
            throw AppException(QStringLiteral("Field map entry %1 needs at least three elements: \"%2\"")
                                   .arg(i + 1)
                                   .arg(parts.at(i)));
        TMapEntry entry;
        entry.Include = ReadFlag(elements.at(0), i, parts.at(i));
        entry.Source = elements.at(1);
        entry.Dest = elements.at(2);
        // Elements missing from the end read as empty text for the format and false for the flag.
        // For example, "-1;A;a" gives an included row A to a, with no format and no flag.
        entry.Format = elements.value(3);
        // The flag is parsed only when a fifth element exists, and extra elements beyond it are
        // ignored.
        entry.Key = elements.size() > 4 && ReadFlag(elements.at(4), i, parts.at(i));
        entries << entry;
    }
    return entries;
}

} // namespace

TFieldMapController::TFieldMapController() = default;

TFieldMapController::~TFieldMapController() = default;

QString TFieldMapController::DetectDateFormat(const QString &destField, int row)
{
    if (!m_destOptions || !m_sourceOptions)
        return QString();
    const TDateFormatMatcher *matcher = m_destOptions->GetDateFormatMatcher();
    // Empty without either options object or without a matcher. The suggestion also depends on the
    // source's sample rows.
    return matcher ? matcher->SuggestFormat(destField, row, m_sourceOptions->SampleRows) : QString();
}

void TFieldMapController::SetDestOptions(TDestOptions *options)
{
    m_destOptions = options;
    ApplyFormatList();
}

void TFieldMapController::ApplyFormatList()
{
    if (!m_fieldMapView || !m_destOptions)
        return;
    const TDateFormatMatcher *matcher = m_destOptions->GetDateFormatMatcher();
    // A missing or inactive matcher leaves the view's current list unchanged rather than clearing
    // it.
    if (matcher && matcher->IsEnabled())
        m_fieldMapView->SetFormatList(matcher->GetFormatChoices());
}

void TFieldMapController::ProposeDateFormat(const QString &destField, int row)
{
    if (m_fieldMapView)
        m_fieldMapView->SetFormat(row, DetectDateFormat(destField, row));
}

QString TFieldMapController::NormalizeFieldName(const QString &name)
{
    QString normalized = name;
    // For example, "a.b:c" becomes "a_b_c".
    normalized.replace(QLatin1Char('.'), QLatin1Char('_'));
    normalized.replace(QLatin1Char(':'), QLatin1Char('_'));
    normalized.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return normalized;
}

QString TFieldMapController::GetMapString() const
{
    if (!m_fieldMapView)
        return QString();
    const TFieldMapView &view = *m_fieldMapView;
    QStringList entries;
    for (int row = 0; row < view.RowCount(); ++row) {
        // One row gives, for example, "-1;A;a;;0" (included, no format, flag off), and rows are
        // joined by "|". NULLIF text is not written.
        entries << QStringList{FlagText(view.GetInclude(row)), view.GetSourceName(row), view.GetDestField(row),
                               view.GetFormat(row), FlagText(view.GetKey(row))}
                       .join(ElementSeparator);
    }
    return entries.join(EntrySeparator);
}

void TFieldMapController::SetMapString(const QString &text)
{
    if (!m_fieldMapView)
        return;
    // Parsing comes first, so a bad string raises before the grid is touched.
    const QList<TMapEntry> entries = ParseMapString(text);
    TFieldMapView &view = *m_fieldMapView;
    view.DisableEvents();
    LoadSourceFields();
    LoadDestFields();
    // The row count comes from the entries and overrides whatever LoadSourceFields set.
    view.SetRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        const TMapEntry &entry = entries.at(row);
        view.SetInclude(row, entry.Include);
        view.SetDestField(row, entry.Dest);
        view.SetSourceName(row, entry.Source);
        view.SetFormat(row, entry.Format);
        view.SetKey(row, entry.Key);
    }
    view.EnableEvents();
}

void TFieldMapController::DoLoadSessionOptions()
{
    if (!m_fieldMapView || !m_sourceOptions || !m_destOptions)
        return;
    m_fieldMapView->DisableEvents();
    m_fieldMapView->SetMapColumns(m_sourceOptions->MapColumns);
    // Rows are loaded only when mapping by hand is on. Otherwise the grid keeps its rows.
    if (m_fieldMapView->IsMapColumns()) {
        LoadSourceFields();
        LoadDestFields();
        LoadRows();
    }
    m_fieldMapView->EnableEvents();
}

// Row j is the source column j. A selection lists the columns in mapping
// order: the destination entry of a selected column is the one at the
// column's place in the selection.
void TFieldMapController::LoadRows()
{
    TFieldMapView &view = *m_fieldMapView;
    const QStringList &selection = m_sourceOptions->SelectedColumns;
    const bool hasEntries = m_destOptions->FieldCount() > 0;
    int counter = 0;
    for (int row = 0; row < view.RowCount(); ++row) {
        // The row number as text is looked up in the selection. For example, selection {"2","0"}
        // gives row 2 entry 0 and row 0 entry 1, while row 1 is excluded.
        const qsizetype place = selection.indexOf(QString::number(row));
        if (!selection.isEmpty() && place < 0) {
            view.SetInclude(row, false);
            // An excluded row loses only its destination, and its format and NULLIF text stay.
            view.SetDestField(row, QString());
            continue;
        }
        view.SetInclude(row, true);
        // With no selection, every row is included and the entries follow in row order.
        const int entry = selection.isEmpty() ? counter++ : static_cast<int>(place);
        // Rows past the last destination entry stay included but keep their cells.
        if (!hasEntries || entry >= m_destOptions->FieldCount())
            continue;
        const TDestItemInfo info = m_destOptions->FieldInfo(entry);
        view.SetDestField(row, info.Name);
        view.SetFormat(row, info.Format);
        view.SetNullIf(row, info.NullIf);
        view.SetKey(row, info.Flag);
    }
}

void TFieldMapController::DoSaveSessionOptions()
{
    if (!m_fieldMapView || !m_sourceOptions || !m_destOptions)
        return;
    const TFieldMapView &view = *m_fieldMapView;
    m_sourceOptions->MapColumns = view.IsMapColumns();
    // With mapping by hand off, the stored selection and fields are left as they were.
    if (!m_sourceOptions->MapColumns)
        return;
    QStringList selection;
    QList<TDestItemInfo> fields;
    for (int row = 0; row < view.RowCount(); ++row) {
        if (!view.GetInclude(row))
            continue;
        selection << QString::number(row);
        fields << TDestItemInfo{view.GetDestField(row), view.GetFormat(row), view.GetNullIf(row), view.GetKey(row)};
    }
    // Every name is checked before anything changes.
    m_destOptions->ReplaceFields(fields);
    // The selection is set after ReplaceFields, so if that raises, the selected columns are not
    // changed.
    m_sourceOptions->SelectedColumns = selection;
}

void TFieldMapController::SetFieldMapView(std::unique_ptr<TFieldMapView> view)
{
    // The raw pointer is kept before ownership moves to the base through SetView.
    m_fieldMapView = view.get();
    SetView(std::move(view));
    ApplyFormatList();
}
