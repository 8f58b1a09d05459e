/*
 * Serves a single query source whose SQL text lives in the embedded query options. The trimmed
 * text without its final semicolon is what both the reader and the structure use. Saving and
 * reading handle the base source keys before the query keys. Building the structure asks the
 * database for the result's column names and types, then narrows the names to the selected
 * columns.
 */
#include "session/QuerySourceOptions.h"

#include "engine/DBReader.h"
#include "schema/DBTableStruct.h"
#include "session/SourceSide.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Descriptions of 85 characters or more are cut to 80 plus " ...", so a 100-character query gives
// 84 characters.
const int DescriptionLimit = 85;
const int DescriptionCut = 80;

} // namespace

TQuerySourceOptions::TQuerySourceOptions()
{
    ItemName = QStringLiteral("Data");
    DefaultDestName = ItemName;
}

TQuerySourceOptions::~TQuerySourceOptions() = default;

QString TQuerySourceOptions::ReaderSql() const
{
    QString sql = Sql().trimmed();
    // Whitespace is trimmed first, so " select 1; " gives "select 1". Only one semicolon goes:
    // "select 1;;" gives "select 1;".
    if (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    return sql;
}

void TQuerySourceOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    TSourceOptions::SaveToFile(file, section);
    m_queryOptions.SaveToFile(file, section);
}

std::function<void()> TQuerySourceOptions::ReadKeys(const TMyIniFile &file, const QString &section)
{
    const std::function<void()> applyBase = TSourceOptions::ReadKeys(file, section);
    const std::function<void()> applyQuery = m_queryOptions.ReadKeys(file, section);
    // Both closures are captured by value, so the returned one stays usable after this call. Base
    // keys are applied before query keys.
    return [applyBase, applyQuery] {
        applyBase();
        applyQuery();
    };
}

bool TQuerySourceOptions::Equals(const TDataConvertModel &other) const
{
    const auto *source = dynamic_cast<const TQuerySourceOptions *>(&other);
    return source && m_queryOptions.Equals(source->m_queryOptions) && SelectionEquals(*source);
}

QString TQuerySourceOptions::Describe() const
{
    QStringList dataTypes;
    // With no structure yet, the data type list is empty but the heading still appears.
    if (const TTableStruct *structure = ExistingStruct())
        dataTypes = structure->GetDataTypeNames().ToLines();
    return TSourceOptions::Describe() + CrLf + QStringLiteral("Source Field Data Type:") + CrLf + dataTypes.join(CrLf);
}

QString TQuerySourceOptions::GetItemDescription() const
{
    const QString sql = Sql();
    if (sql.size() < DescriptionLimit)
        return sql;
    return sql.left(DescriptionCut) + QStringLiteral(" ...");
}

void TQuerySourceOptions::SetItemName(const QString &name)
{
    ItemName = name;
    DefaultDestName = name;
}

TDBTableStruct &TQuerySourceOptions::DBStruct()
{
    return static_cast<TDBTableStruct &>(Struct());
}

std::unique_ptr<TTableStruct> TQuerySourceOptions::CreateTableStruct()
{
    auto structure = std::make_unique<TDBTableStruct>();
    structure->SetFactory(SourceSide::Factory());
    return structure;
}

std::unique_ptr<TDataReader> TQuerySourceOptions::CreateReader()
{
    return SourceSide::CreateReader();
}

void TQuerySourceOptions::ConfigReaderForConvert()
{
    auto &reader = static_cast<TDBReader &>(Reader());
    reader.SetItemType(QStringLiteral("Query"));
    reader.SetSchemaName(QString());
    reader.SetTableName(QString());
    reader.SetSqlText(ReaderSql());
}

void TQuerySourceOptions::BuildTableStruct()
{
    TDBTableStruct &structure = DBStruct();
    structure.SetFactory(SourceSide::Factory());
    structure.FetchFieldNamesAndTypes(ReaderSql());
    // The reader hands out the selected columns only; the structure names
    // the same columns in the same order.
    if (!ColumnNames.isEmpty())
        structure.SetFieldNames(SelectedColumnNames());
}
