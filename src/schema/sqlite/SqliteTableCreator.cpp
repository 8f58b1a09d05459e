/*
 * Builds SQLite DDL on top of the shared table creator. It supplies the SQLite helper, a default
 * clause picked by the value rather than the column type, an index target that names the schema on
 * the index, and the lists of plain and large-object types. The constructor runs Initialize.
 */
#include "schema/sqlite/SqliteTableCreator.h"

#include "db/sqlite/SqliteDBHelper.h"

#include <QRegularExpression>

namespace {

bool IsNumberText(const QString &text)
{
    // The match is anchored and takes an optional sign, digits with an optional fraction or a
    // leading-dot fraction, and an optional exponent. For example, "42", "-3.5", ".5", "7." and
    // "1e10" match, while "", " 1" and "0x10" do not.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    return number.match(text).hasMatch();
}

bool IsClockKeyword(const QString &lower)
{
    return lower == QLatin1String("current_timestamp") || lower == QLatin1String("current_date")
        || lower == QLatin1String("current_time");
}

} // namespace

TSqliteTableCreator::TSqliteTableCreator()
{
    Initialize();
}

std::unique_ptr<TDBHelper> TSqliteTableCreator::CreateHelper() const
{
    return std::make_unique<TSqliteDBHelper>();
}

QString TSqliteTableCreator::GetDefaultClause() const
{
    const QString &value = FieldInfo().DefaultValue;
    const QString lower = value.toLower();
    // The keyword is compared in lower case and written upper case without quotes, so SQLite
    // evaluates it on each insert. For example, "Current_Date" gives " DEFAULT CURRENT_DATE ".
    if (IsClockKeyword(lower))
        return QStringLiteral(" DEFAULT ") + lower.toUpper() + QLatin1Char(' ');
    if (lower == QLatin1String("false"))
        return QStringLiteral(" DEFAULT 0 ");
    if (lower == QLatin1String("true"))
        return QStringLiteral(" DEFAULT 1 ");
    // Numeric text is written unquoted so it stays a number. Any other value falls through to a
    // quoted literal.
    if (IsNumberText(value))
        return QStringLiteral(" DEFAULT ") + value + QLatin1Char(' ');
    return QStringLiteral(" DEFAULT '") + DefaultLiteral() + QStringLiteral("' ");
}

QString TSqliteTableCreator::GetIdentityClause() const
{
    return QString();
}

bool TSqliteTableCreator::KeepIndexNames() const
{
    // Index names are unique per database, not per table.
    return false;
}

QString TSqliteTableCreator::IndexTarget(const QString &indexName, const QString &schema, const QString &table) const
{
    const QString trimmedSchema = schema.trimmed();
    // A schema that is blank after trimming gives no prefix. The index name itself is used as
    // given and is not quoted here.
    const QString prefix = trimmedSchema.isEmpty() ? QString() : Helper()->QuoteName(trimmedSchema) + QLatin1Char('.');
    return prefix + indexName + QStringLiteral(" on ") + Helper()->QuoteName(table.trimmed());
}

void TSqliteTableCreator::FillDataTypes()
{
    DataTypeList() = {"integer", "bigint",       "real",         "double", "numeric", "numeric(18, 2)",
                      "boolean", "char(255)",    "varchar(255)", "text",   "clob",    "blob",
                      "date",    "time",         "datetime",     "timestamp"};
    // Columns of a type not in the list fall back to text.
    SetDefaultFieldType(QStringLiteral("text"));
}

void TSqliteTableCreator::FillLobTypes()
{
    LobTypeList() = {"blob", "text", "clob"};
}
