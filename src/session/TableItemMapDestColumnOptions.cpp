/*
 * Maps each item of a source set onto a destination table and that table's fields. Two ini values
 * hold the mapping: "TableMaps" lists the selected source items with their target names, and
 * "FieldsMaps" holds one field map per source item. During a run, ResolveDest finds, creates or
 * only plans the item's target table. RunAfterItem adds the indexes of a table copied from a
 * source table. ApplyFieldsMap selects columns and fields from a fresh full map for a new table,
 * from the stored map, or from a match by name that it then stores. The current source and
 * destination come from the session's sets and raise when missing.
 */
#include "session/TableItemMapDestColumnOptions.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/MyIniFile.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "schema/CreateDestTableCommand.h"
#include "schema/TableStruct.h"
#include "session/CommaText.h"
#include "session/DestOptions.h"
#include "session/DestSetContainOptions.h"
#include "session/NItemDestSetOptions.h"
#include "session/SessionKeys.h"
#include "session/SourceOptions.h"
#include "session/SourceSetOptions.h"
#include "session/TableSourceOptions.h"

namespace {

const QString TableMapsKey = QStringLiteral("TableMaps");
const QString FieldsMapsKey = QStringLiteral("FieldsMaps");

// Older files wrote "#" where ";" is now.
QString WithElementSeparators(QString text)
{
    // '#' is rewritten only when no ';' occurs at all: "-1#A#B" becomes "-1;A;B", but "-1;A#B;C"
    // keeps its '#'.
    if (!text.contains(QLatin1Char(';')))
        text.replace(QLatin1Char('#'), QLatin1Char(';'));
    return text;
}

[[noreturn]] void RaiseMalformed(const QString &key, const QString &detail)
{
    throw AppException(QStringLiteral("The value of the key \"%1\" cannot be read: %2").arg(key, detail));
}

QString Excerpt(const QString &text)
{
    // A 100-character value is cut to its first 80 characters plus " ...", which keeps error
    // messages short.
    return text.size() > 80 ? text.left(80) + QStringLiteral(" ...") : text;
}

} // namespace

TTableItemMapDestColumnOptions::TTableItemMapDestColumnOptions() = default;

TTableItemMapDestColumnOptions::~TTableItemMapDestColumnOptions() = default;

QString TTableItemMapDestColumnOptions::TableMapsText(const TItemMapItems &items)
{
    QStringList entries;
    for (const TItemMapItem &item : items)
        entries << (item.Selected ? QStringLiteral("-1") : QStringLiteral("0")) + QLatin1Char(';') + item.Source
                + QLatin1Char(';') + item.Dest;
    return entries.join(QLatin1Char('|'));
}

TItemMapItems TTableItemMapDestColumnOptions::ParseTableMaps(const QString &text)
{
    TItemMapItems items;
    const QString value = WithElementSeparators(text);
    // An empty value gives no items, rather than the one empty entry that split would produce.
    if (value.isEmpty())
        return items;
    const QStringList entries = value.split(QLatin1Char('|'));
    for (int i = 0; i < entries.size(); ++i) {
        const QStringList elements = entries.at(i).split(QLatin1Char(';'));
        bool selected = false;
        try {
            // Split always yields at least one element, so the flag exists. A flag that cannot be
            // read is raised again with its 1-based entry number.
            selected = SessionKeys::BoolFromText(elements.at(0));
        } catch (const AppException &error) {
            RaiseMalformed(TableMapsKey, QStringLiteral("entry %1 \"%2\": %3").arg(i + 1).arg(Excerpt(entries.at(i)), error.message()));
        }
        // Unselected entries are dropped, so "0;A;B" never reaches the item list, and saving
        // afterwards writes only selected items.
        if (!selected)
            continue;
        if (elements.size() < 2 || elements.at(1).isEmpty())
            RaiseMalformed(TableMapsKey, QStringLiteral("entry %1 \"%2\" names no source item").arg(i + 1).arg(Excerpt(entries.at(i))));
        // A missing target gives an empty Dest: "-1;EMP" maps EMP to "".
        items.append(TItemMapItem{true, elements.at(1), elements.value(2)});
    }
    return items;
}

QString TTableItemMapDestColumnOptions::FieldsMapsText(const TNameValueList &maps)
{
    // Each map is written as an item=map line, and the lines are joined by CommaText.
    return CommaText::Join(maps.ToLines());
}

TNameValueList TTableItemMapDestColumnOptions::ParseFieldsMaps(const QString &text)
{
    TNameValueList maps;
    const QStringList lines = CommaText::Split(WithElementSeparators(text));
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A missing '=' (-1) and an empty item name (0) are both rejected: "abc" and "=x" raise.
        if (equals <= 0)
            RaiseMalformed(FieldsMapsKey, QStringLiteral("\"%1\" is no source item name with its field map").arg(Excerpt(line)));
        // The split is at the first '=', so the map text itself may contain '='.
        const QString item = line.left(equals);
        const QString map = line.mid(equals + 1);
        try {
            // Each map is checked while parsing, so a bad map raises with its item name before
            // anything is assigned.
            TFieldsMapStringTranslator::Check(map);
        } catch (const AppException &error) {
            RaiseMalformed(FieldsMapsKey, QStringLiteral("the field map of \"%1\": %2").arg(item, error.message()));
        }
        maps.SetValue(item, map);
    }
    return maps;
}

void TTableItemMapDestColumnOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    file.WriteString(section, TableMapsKey, TableMapsText(RequireItems()));
    file.WriteString(section, FieldsMapsKey, FieldsMapsText(m_fieldsMaps));
}

void TTableItemMapDestColumnOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    TItemMapItems &current = RequireItems();
    // Without a "TableMaps" key the current items are kept. Both values are parsed before either
    // is assigned, so a malformed one throws with nothing changed.
    const bool hasTableMaps = file.ValueExists(section, TableMapsKey);
    const TItemMapItems items = hasTableMaps ? ParseTableMaps(file.ReadString(section, TableMapsKey, QString())) : current;
    const TNameValueList maps = ParseFieldsMaps(file.ReadString(section, FieldsMapsKey, QString()));
    current = items;
    m_fieldsMaps = maps;
}

bool TTableItemMapDestColumnOptions::Equals(const TDataConvertModel &other) const
{
    const auto *columns = dynamic_cast<const TTableItemMapDestColumnOptions *>(&other);
    // Only the field maps take part; the table maps do not affect equality.
    return columns && columns->m_fieldsMaps.ToLines() == m_fieldsMaps.ToLines();
}

QString TTableItemMapDestColumnOptions::GetDestName(int index) const
{
    const TItemMapItems &items = RequireItems();
    // Rejects negative and too-large indexes: with 2 entries, index 2 raises.
    if (index < 0 || index >= items.size())
        throw AppException(QStringLiteral("TTableItemMapDestColumnOptions.GetDestName(%1): there are %2 entries.")
                               .arg(index)
                               .arg(items.size()));
    return items.at(index).Dest;
}

QString TTableItemMapDestColumnOptions::CreatedTableName(const QString &sourceItemName) const
{
    return m_createdTables.Value(sourceItemName);
}

TNItemDestSetOptions &TTableItemMapDestColumnOptions::NItemDestSet() const
{
    // Raises unless the session's destination set holds several items.
    auto *set = dynamic_cast<TNItemDestSetOptions *>(DestSet());
    if (!set)
        throw AppException(QStringLiteral("TTableItemMapDestColumnOptions: the session has no destination set of "
                                          "several items."));
    return *set;
}

TSourceOptions &TTableItemMapDestColumnOptions::CurrentSource() const
{
    TSourceOptions *source = SourceSet() ? SourceSet()->GetSourceOptions() : nullptr;
    if (!source)
        throw AppException(QStringLiteral("TTableItemMapDestColumnOptions: the session has no source options."));
    return *source;
}

TDestOptions &TTableItemMapDestColumnOptions::CurrentDest() const
{
    TDestOptions *dest = NItemDestSet().GetDestOptions();
    if (!dest)
        throw AppException(QStringLiteral("TTableItemMapDestColumnOptions: the session has no destination options."));
    return *dest;
}

TCreateDestTableCommand &TTableItemMapDestColumnOptions::Command()
{
    // Built once from the target factory of the first call and then reused, so CreateIndexes runs
    // on the command that created the table.
    if (!m_command) {
        TDBObjectFactory *factory = DBObjectFactoryStore::DestDBObjectFactory();
        if (!factory)
            throw AppException(QStringLiteral("TTableItemMapDestColumnOptions: there is no target database to create "
                                              "tables in."));
        m_command = std::make_unique<TCreateDestTableCommand>(factory);
    }
    return *m_command;
}

QString TTableItemMapDestColumnOptions::ResolveDest(const QString &name)
{
    TDestSetContainOptions &container = *NItemDestSet().GetContainer();
    // The table is created under the name the item is configured with.
    const QString table = container.SanitizeItemName(name);
    // Reset for each item, so a previous item's pending indexes or plan do not carry over.
    m_isNewTable = false;
    m_indexesPending = false;
    m_plannedTable.reset();
    // Refreshed before the check, so tables created for earlier items count as existing.
    container.Refresh();
    m_isNewTable = container.IsNewItem(table);
    if (!m_isNewTable)
        return table;
    // Without table creation the table is only planned, and the plan's table name is returned and
    // used.
    if (!CreatesTables()) {
        m_plannedTable = std::make_unique<TTableInfo>(PlanTable(table, container.ContainerName()));
        TLog::GetLogger()->Info(QStringLiteral("TTableItemMapDestColumnOptions.ResolveDest, table not created, checked as planned: ")
                                + m_plannedTable->Table);
        return m_plannedTable->Table;
    }
    const QString created = CreateTable(table, container.ContainerName());
    // Recorded under the source item name, which CreatedTableName reads back.
    m_createdTables.SetValue(CurrentSource().GetItemName(), created);
    TLog::GetLogger()->Info(QStringLiteral("TTableItemMapDestColumnOptions.ResolveDest, created table: ") + created);
    return created;
}

QString TTableItemMapDestColumnOptions::CreateTable(const QString &table, const QString &schema)
{
    TDBObjectFactory *destFactory = DBObjectFactoryStore::DestDBObjectFactory();
    if (!destFactory)
        throw AppException(QStringLiteral("TTableItemMapDestColumnOptions: there is no target database to create "
                                          "tables in."));
    TSourceOptions &source = CurrentSource();
    QString created;
    // A table source has its definition copied from the source table using both kind names, and
    // its indexes are left for RunAfterItem. Any other source builds a field list from its
    // structure's type names, mapped to the target kind, with no index step.
    if (auto *tableSource = dynamic_cast<TTableSourceOptions *>(&source)) {
        TDBObjectFactory *sourceFactory = DBObjectFactoryStore::SourceDBObjectFactory();
        if (!sourceFactory)
            throw AppException(QStringLiteral("TTableItemMapDestColumnOptions: there is no source database to read "
                                              "the table from."));
        Command().CreateFromSourceTable(sourceFactory->GetKindName(), tableSource->Schema(), created, table, schema,
                                        destFactory->GetKindName(), tableSource->Table());
        m_indexesPending = true;
        return created;
    }
    // Refreshed before GetTableStruct is read, so the mapped types are the source's current ones.
    source.RefreshStructure();
    m_helper.Schema = schema;
    m_helper.TableName = table;
    m_helper.MapFieldTypes(source.GetTableStruct()->GetDataTypeNames(), destFactory->GetKindName());
    Command().CreateFromFieldList(schema, table, created, m_helper.MappedFields.ToLines());
    return created;
}

TTableInfo TTableItemMapDestColumnOptions::PlanTable(const QString &table, const QString &schema)
{
    TDBObjectFactory *destFactory = DBObjectFactoryStore::DestDBObjectFactory();
    if (!destFactory)
        throw AppException(QStringLiteral("TTableItemMapDestColumnOptions: there is no target database to create "
                                          "tables in."));
    TSourceOptions &source = CurrentSource();
    // Same two branches as CreateTable, but the result is a TTableInfo and nothing is created or
    // left pending.
    if (auto *tableSource = dynamic_cast<TTableSourceOptions *>(&source)) {
        TDBObjectFactory *sourceFactory = DBObjectFactoryStore::SourceDBObjectFactory();
        if (!sourceFactory)
            throw AppException(QStringLiteral("TTableItemMapDestColumnOptions: there is no source database to read "
                                              "the table from."));
        return Command().PlanFromSourceTable(sourceFactory->GetKindName(), tableSource->Schema(), table, schema,
                                             destFactory->GetKindName(), tableSource->Table());
    }
    source.RefreshStructure();
    m_helper.Schema = schema;
    m_helper.TableName = table;
    m_helper.MapFieldTypes(source.GetTableStruct()->GetDataTypeNames(), destFactory->GetKindName());
    return Command().PlanFromFieldList(schema, table, m_helper.MappedFields.ToLines());
}

void TTableItemMapDestColumnOptions::RunAfterItem()
{
    if (!m_indexesPending)
        return;
    // Cleared before CreateIndexes, so a failure is not retried after the next item.
    m_indexesPending = false;
    Command().CreateIndexes();
}

void TTableItemMapDestColumnOptions::ApplyFieldsMap(const QString &sourceItemName)
{
    TSourceOptions &source = CurrentSource();
    TDestOptions &dest = CurrentDest();
    // -1 when the source lists no column names, else their count: 5 names give 5.
    const int columnCount = source.ColumnNames.isEmpty() ? -1 : static_cast<int>(source.ColumnNames.size());
    // A new table first maps every column to every field, then stores that map.
    if (m_isNewTable) {
        source.SelectAllColumns();
        dest.MapAllFields();
        const QString map = m_translator.ToText(source.ColumnNames, source.SelectedColumns, dest);
        m_fieldsMaps.SetValue(sourceItemName, map);
        // A table with fewer fields than the source has columns leaves the
        // columns without a field unselected on both sides.
        m_translator.FromText(map, columnCount, source.SelectedColumns, dest);
        return;
    }
    // An existing table with a stored map uses that map as it is.
    if (m_fieldsMaps.Contains(sourceItemName)) {
        m_translator.FromText(m_fieldsMaps.Value(sourceItemName), columnCount, source.SelectedColumns, dest);
        return;
    }
    TLog::GetLogger()->Info(QStringLiteral("TTableItemMapDestColumnOptions.ApplyFieldsMap, no field map for ")
                            + sourceItemName + QStringLiteral(": fields mapped by name."));
    const TTableStruct *destStruct = dest.GetDestStruct();
    // Without a destination structure the match by name gets no field names.
    const QStringList destFields = destStruct ? destStruct->SourceFieldNames.Items() : QStringList();
    m_translator.FromText(m_translator.AutoMapText(source.ColumnNames, destFields), columnCount,
                          source.SelectedColumns, dest);
    // The match by name is stored, so the next run of this item takes the stored-map path.
    m_fieldsMaps.SetValue(sourceItemName, m_translator.ToText(source.ColumnNames, source.SelectedColumns, dest));
}
