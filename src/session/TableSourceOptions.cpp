/*
 * Keeps one source table's options in step. A schema part and a table part are kept in agreement,
 * and for the "Unload" section a field list is chosen by name. The list read from the file wins
 * over the selected columns when building the select text, the table structure and the reader's
 * column indexes. Loading is two-phase: ReadKeys reads every key first and returns a closure that
 * applies them, and KeysLoaded then refreshes the schema's item names. The helper that quotes and
 * qualifies names is created on first use.
 */
#include "session/TableSourceOptions.h"

#include "app/MyIniFile.h"
#include "db/DBHelper.h"
#include "engine/DBReader.h"
#include "schema/DBTableStruct.h"
#include "session/CommaText.h"
#include "session/SourceSide.h"

namespace {

const QString SelectedFieldsKey = QStringLiteral("SelectedFields");
const QString LegacyUnloadFieldsKey = QStringLiteral("UnloadFields");
const QString UnloadSection = QStringLiteral("Unload");
const QString CrLf = QStringLiteral("\r\n");

// Drops any empty entries the split yields, so a list holding only separators counts as empty and
// lets the legacy key be tried.
QStringList NonEmptyNames(const QString &text)
{
    QStringList names = CommaText::Split(text);
    names.removeAll(QString());
    return names;
}

} // namespace

TTableSourceOptions::TTableSourceOptions()
{
    // The table part keeps its own copy of the schema and views flag; this sync and the one in
    // ReadKeys and SetSchema keep the two parts agreeing.
    m_tableOptions.Schema = m_schemaOptions.Schema;
    m_tableOptions.ShowViews = m_schemaOptions.ShowViews;
}

TTableSourceOptions::~TTableSourceOptions() = default;

void TTableSourceOptions::SetSchema(const QString &schema)
{
    m_schemaOptions.Schema = schema;
    m_tableOptions.Schema = schema;
}

void TTableSourceOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    TSourceOptions::SaveToFile(file, section);
    m_schemaOptions.SaveToFile(file, section);
    m_tableOptions.SaveToFile(file, section);
    // Written in every section, though ReadKeys reads it back only for "Unload".
    file.WriteString(section, SelectedFieldsKey, CommaText::Join(SelectedFields));
}

std::function<void()> TTableSourceOptions::ReadKeys(const TMyIniFile &file, const QString &section)
{
    // All reads happen before the returned closure runs, so if reading fails nothing in this
    // object has changed yet. The closure captures this and must run while the object lives.
    const std::function<void()> applyBase = TSourceOptions::ReadKeys(file, section);
    const std::function<void()> applySchema = m_schemaOptions.ReadKeys(file, section);
    const std::function<void()> applyTable = m_tableOptions.ReadKeys(file, section);
    // Only unload sessions choose fields by name; anywhere else the list is
    // not part of the file's state.
    QStringList fields;
    if (section.compare(UnloadSection, Qt::CaseInsensitive) == 0) {
        fields = NonEmptyNames(file.ReadString(section, SelectedFieldsKey, QString()));
        if (fields.isEmpty())
            fields = NonEmptyNames(file.ReadString(section, LegacyUnloadFieldsKey, QString()));
    }
    return [this, applyBase, applySchema, applyTable, fields] {
        applyBase();
        applySchema();
        applyTable();
        // Re-syncs the table part after both parts were applied, so a file whose two parts
        // disagree still leaves them equal, with the schema part winning.
        m_tableOptions.Schema = m_schemaOptions.Schema;
        m_tableOptions.ShowViews = m_schemaOptions.ShowViews;
        // Outside "Unload" this clears any earlier field list.
        SelectedFields = fields;
    };
}

void TTableSourceOptions::KeysLoaded()
{
    m_schemaOptions.RefreshItemNames();
}

bool TTableSourceOptions::Equals(const TDataConvertModel &other) const
{
    // A model of another kind fails the cast and compares unequal.
    const auto *source = dynamic_cast<const TTableSourceOptions *>(&other);
    return source && m_schemaOptions.Equals(source->m_schemaOptions) && m_tableOptions.Equals(source->m_tableOptions)
        && SelectionEquals(*source);
}

QString TTableSourceOptions::Describe() const
{
    QStringList dataTypes;
    QStringList dbTypes;
    // Without an existing structure the two headings are still written, each followed by nothing.
    if (const TTableStruct *structure = ExistingStruct()) {
        dataTypes = structure->GetDataTypeNames().ToLines();
        dbTypes = structure->DBTypes.ToLines();
    }
    return TSourceOptions::Describe() + CrLf + QStringLiteral("Source Field Data Type:") + CrLf + dataTypes.join(CrLf)
        + CrLf + QStringLiteral("Source Field DB Type:") + CrLf + dbTypes.join(CrLf);
}

TDataReader *TTableSourceOptions::GetReader()
{
    return &Reader();
}

QString TTableSourceOptions::GetItemDescription() const
{
    // The schema and its dot appear only when the trimmed schema is non-empty; schema " " and
    // table "T" give "DB: <logon>, Table: T".
    const QString schema = Schema().trimmed();
    return QStringLiteral("DB: ") + SourceSide::LogonDisplayName() + QStringLiteral(", Table: ")
        + (schema.isEmpty() ? QString() : schema + QLatin1Char('.')) + Table().trimmed();
}

QString TTableSourceOptions::GetItemName() const
{
    return Table().trimmed();
}

void TTableSourceOptions::SetItemName(const QString &name)
{
    m_tableOptions.Table = name;
    ItemName = name;
    DefaultDestName = name;
}

QStringList TTableSourceOptions::ChosenFieldNames() const
{
    return SelectedFields.isEmpty() ? SelectedColumnNames() : SelectedFields;
}

QString TTableSourceOptions::BuildSelectText()
{
    const QStringList names = ChosenFieldNames();
    // Nothing chosen yet, for example before the columns are known, selects every column.
    const QString columns = names.isEmpty() ? QStringLiteral("*") : Helper().JoinQuoted(names);
    return QStringLiteral("select ") + columns + QStringLiteral(" from ") + QualifiedTableName();
}

TDBTableStruct &TTableSourceOptions::DBStruct()
{
    return static_cast<TDBTableStruct &>(Struct());
}

std::unique_ptr<TTableStruct> TTableSourceOptions::CreateTableStruct()
{
    auto structure = std::make_unique<TDBTableStruct>();
    structure->SetFactory(SourceSide::Factory());
    return structure;
}

std::unique_ptr<TDataReader> TTableSourceOptions::CreateReader()
{
    return SourceSide::CreateReader();
}

void TTableSourceOptions::ConfigReaderForConvert()
{
    ConfigReader(BuildSelectText());
}

void TTableSourceOptions::ConfigReaderForStructure()
{
    // Always selects every column, so the structure sees the whole table regardless of the chosen
    // names.
    ConfigReader(QStringLiteral("select * from ") + QualifiedTableName());
}

void TTableSourceOptions::ConfigReader(const QString &sql)
{
    // Reader() must hold a TDBReader here; the static_cast below does not check.
    TDBReader &reader = DBReader();
    reader.SetItemType(QStringLiteral("Table"));
    reader.SetSchemaName(Schema().trimmed());
    reader.SetTableName(Table().trimmed());
    reader.SetSqlText(sql);
    ItemName = Table();
    DefaultDestName = Table();
}

void TTableSourceOptions::BuildTableStruct()
{
    TDBTableStruct &structure = DBStruct();
    structure.SetFactory(SourceSide::Factory());
    // Cleared first so columns of a previously described table do not linger.
    structure.Clear();
    structure.Schema = Schema().trimmed();
    structure.Table = Table().trimmed();
    structure.FillStruct();
    // The restriction is skipped until ColumnNames is filled, because the chosen names may fall
    // back to the selected columns, which depend on it.
    if (!ColumnNames.isEmpty())
        structure.SetFieldNames(ChosenFieldNames());
}

QList<int> TTableSourceOptions::ReaderColumnIndexes() const
{
    QList<int> indexes;
    // With ColumnNames [A, B, C] and chosen [C, A] this gives [2, 0]; a chosen name not in
    // ColumnNames gives -1.
    for (const QString &name : ChosenFieldNames())
        indexes << static_cast<int>(ColumnNames.indexOf(name));
    return indexes;
}

TDBReader &TTableSourceOptions::DBReader()
{
    return static_cast<TDBReader &>(Reader());
}

TDBHelper &TTableSourceOptions::Helper()
{
    // Created on first use and kept for the object's lifetime.
    if (!m_helper)
        m_helper = SourceSide::CreateHelper();
    return *m_helper;
}

QString TTableSourceOptions::QualifiedTableName()
{
    return Helper().QualifiedName(Schema(), Table());
}
