/*
 * Extends the generic dictionary with DB2 catalog lookups. GetTableInfo takes the base class's
 * table description; only when some column type is not a DB2 built-in does it query syscat for
 * distinct types, replacing those columns' type text with their source type. ColumnTypeText
 * rewrites "for bit data" and binary columns, and GetConstraints marks key and identity columns
 * from syscat.COLUMNS. GetSchemas and GetDefaultSchema read the catalog through
 * TrimmedValuesOrNone, which turns any failure into an empty list.
 */
#include "db/db2/DB2DBDictionary.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/access/DbMetaData.h"
#include "db/access/DbQuery.h"

namespace {

// Text that does not parse as an integer after trimming counts as 0: "" or "-" give 0, and " 2 "
// gives 2.
int IntegerOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The match is case-sensitive, so the type text must already be lower case to match.
bool IsForBitData(const QString &type)
{
    return type.contains(QLatin1String("for bit data"));
}

// Returns the trimmed name before the first "(": "varchar(100) for bit data" gives "varchar"; text
// without "(" is only trimmed.
QString BaseName(const QString &type)
{
    const qsizetype open = type.indexOf(QLatin1Char('('));
    return (open < 0 ? type : type.left(open)).trimmed();
}

// The types DB2 itself declares; any other name is a user-defined type.
bool IsBuiltInType(const QString &type)
{
    // Membership is an exact, case-sensitive comparison of the base name.
    static const QStringList builtIns = {
        "smallint", "integer", "int", "bigint", "decimal", "dec", "numeric", "num", "decfloat", "real", "double",
        "double precision", "float", "char", "character", "varchar", "character varying", "char varying",
        "long varchar", "graphic", "vargraphic", "long vargraphic", "clob", "dbclob", "blob", "date", "time",
        "timestamp", "xml", "boolean", "binary", "varbinary", "nchar", "nvarchar", "nclob", "rowid", "datalink",
    };
    // Any "for bit data" type counts as built-in, whatever its base name.
    return IsForBitData(type) || builtIns.contains(BaseName(type));
}

// A column type from the catalog's source type of a distinct type.
QString SourceTypeText(const QString &sourceName, const QString &length, const QString &scale, bool bitData)
{
    // Example: sourceName "DECIMAL ", length "10" and scale "2" give "decimal(10,2)".
    const QString name = sourceName.trimmed().toLower();
    if (name == QLatin1String("decimal") || name == QLatin1String("numeric"))
        return name + QLatin1Char('(') + length + QLatin1Char(',') + scale + QLatin1Char(')');
    const bool textType = name == QLatin1String("character") || name == QLatin1String("char")
        || name == QLatin1String("varchar");
    // Without bit data, "long varchar" falls through and is returned bare, because it is not in
    // the sized list.
    if (name == QLatin1String("long varchar") && bitData)
        return QStringLiteral("long varchar for bit data");
    static const QStringList sized = {"character", "char", "varchar", "graphic", "vargraphic", "binary", "varbinary"};
    // Names outside the sized list, such as "integer" or "clob", are returned without a length.
    if (!sized.contains(name))
        return name;
    const QString sizedText = name + QLatin1Char('(') + length + QLatin1Char(')');
    // Only the character types get the suffix; graphic and binary names get just the size.
    // Example: "varchar", "32" and bit data give "varchar(32) for bit data".
    return textType && bitData ? sizedText + QStringLiteral(" for bit data") : sizedText;
}

} // namespace

QString TDB2DBDictionary::ColumnTypeText(const TDbMetaData &meta) const
{
    // Lower case and single spaces let "FOR  BIT DATA" in any spelling match the checks below.
    const QString type = meta.fieldText(QStringLiteral("DATA_TYPE")).toLower().simplified();
    if (!IsForBitData(type) && type != QLatin1String("binary"))
        return TDBDictionary::ColumnTypeText(meta);
    // For plain "binary" the search finds nothing; left(-1) then keeps the whole text, so base is
    // "binary". For "varchar(100) for bit data", base is "varchar".
    const QString base = BaseName(type.left(type.indexOf(QLatin1String("for bit data"))));
    if (base.startsWith(QLatin1String("long")))
        return QStringLiteral("long varchar for bit data");
    // The length comes from DATA_LENGTH, not from the parentheses in the type text. With 16,
    // "char(16) for bit data" stays as it is; "binary" with 8 gives "binary(8)".
    const QString length = meta.fieldText(QStringLiteral("DATA_LENGTH"));
    const QString sized = base + QLatin1Char('(') + length + QLatin1Char(')');
    return type == QLatin1String("binary") ? sized : sized + QStringLiteral(" for bit data");
}

std::unique_ptr<TTableInfo> TDB2DBDictionary::GetTableInfo(const QString &schema, const QString &table)
{
    // The base result is dereferenced, so it must not be null.
    std::unique_ptr<TTableInfo> info = TUniDBDictionary::GetTableInfo(schema, table);
    ResolveDistinctTypes(schema, table, *info);
    return info;
}

void TDB2DBDictionary::ResolveDistinctTypes(const QString &schema, const QString &table, TTableInfo &info) const
{
    bool anyUserType = false;
    // The scan stops at the first non-built-in type; when every type is built-in, no catalog query
    // runs.
    for (int i = 0; i < info.FieldTypes.Count() && !anyUserType; ++i)
        anyUserType = !IsBuiltInType(info.FieldTypes.ValueAt(i));
    if (!anyUserType)
        return;
    // Columns are joined to their type on type schema and name, and only types whose METATYPE is
    // 'T' are read.
    QString sql = QStringLiteral("SELECT c.COLNAME, d.SOURCENAME, d.LENGTH, d.SCALE, d.CODEPAGE "
                                 "FROM syscat.COLUMNS c, syscat.DATATYPES d "
                                 "WHERE d.TYPESCHEMA = c.TYPESCHEMA and d.TYPENAME = c.TYPENAME and d.METATYPE = 'T' and ");
    // Without a schema, the table name is matched in every schema.
    if (!schema.isEmpty())
        sql += QStringLiteral("c.tabschema=") + CatalogLiteral(schema) + QStringLiteral(" and ");
    sql += QStringLiteral("c.tabname=") + CatalogLiteral(table) + QStringLiteral(" ORDER BY c.COLNO");
    try {
        std::unique_ptr<TDbQuery> query = OpenCatalogQuery(sql);
        const int nameColumn = RequireField(*query, QStringLiteral("COLNAME"));
        const int sourceColumn = RequireField(*query, QStringLiteral("SOURCENAME"));
        const int lengthColumn = RequireField(*query, QStringLiteral("LENGTH"));
        const int scaleColumn = RequireField(*query, QStringLiteral("SCALE"));
        const int codePageColumn = RequireField(*query, QStringLiteral("CODEPAGE"));
        for (; !query->eof(); query->next()) {
            const QString column = query->text(nameColumn);
            // Only columns already in the table info are rewritten; a blank source name leaves the
            // column as it is.
            if (!info.FieldTypes.Contains(column) || query->text(sourceColumn).trimmed().isEmpty())
                continue;
            // A code page of 0, or one that cannot be read, marks binary data. For example, "0"
            // gives bit data and "1208" does not.
            const bool bitData = IntegerOrZero(query->text(codePageColumn)) == 0;
            info.FieldTypes.SetValue(column, SourceTypeText(query->text(sourceColumn), query->text(lengthColumn).trimmed(),
                                                            query->text(scaleColumn).trimmed(), bitData));
        }
    } catch (const std::exception &error) {
        // The type names stay; the type mapping gives names it does not
        // know a large object, which holds any value.
        TLog::GetLogger()->Info(QStringLiteral("TDB2DBDictionary.ResolveDistinctTypes: ") + ExceptionMessage(error));
    }
}

void TDB2DBDictionary::GetConstraints(const QString &schema, const QString &table, TTableInfo &info)
{
    TLog::GetLogger()->Info(QStringLiteral("TDB2DBDictionary.GetConstraints: ") + schema + QLatin1Char('.') + table);
    QString sql = QStringLiteral("SELECT COLNAME, KEYSEQ, GENERATED FROM syscat.COLUMNS WHERE ");
    if (!schema.isEmpty())
        sql += QStringLiteral("tabschema=") + CatalogLiteral(schema) + QStringLiteral(" and ");
    sql += QStringLiteral("tabname=") + CatalogLiteral(table) + QStringLiteral(" ORDER BY COLNO");

    std::unique_ptr<TDbQuery> query = OpenCatalogQuery(sql);
    const int nameColumn = RequireField(*query, QStringLiteral("COLNAME"));
    const int keySeqColumn = RequireField(*query, QStringLiteral("KEYSEQ"));
    const int generatedColumn = RequireField(*query, QStringLiteral("GENERATED"));
    for (; !query->eof(); query->next()) {
        const QString column = query->text(nameColumn);
        // A KEYSEQ above 0 puts the column in the primary key; an empty or null value gives 0, so
        // the column is not a key.
        const bool inKey = IntegerOrZero(query->text(keySeqColumn)) > 0;
        // This is an exact comparison of untrimmed text; any value other than "D" gives 0.
        const bool identity = query->text(generatedColumn) == QLatin1String("D");
        // "-1" and "0" are the true and false texts; each catalog row sets both maps for its
        // column.
        info.PrimaryKey.SetValue(column, inKey ? QStringLiteral("-1") : QStringLiteral("0"));
        info.Identity.SetValue(column, identity ? QStringLiteral("-1") : QStringLiteral("0"));
    }
}

QString TDB2DBDictionary::PrepareName(const QString &name) const
{
    return Helper().QuoteName(name);
}

QStringList TDB2DBDictionary::GetSchemas()
{
    // An empty result, whether from a failure or from no rows, makes the systables query run next.
    const QStringList schemas = TrimmedValuesOrNone(QStringLiteral("select name from sysibm.SYSSCHEMATA"),
                                                    QStringLiteral("NAME"));
    if (!schemas.isEmpty())
        return schemas;
    return TrimmedValuesOrNone(QStringLiteral("select distinct table_schema from systables"),
                               QStringLiteral("TABLE_SCHEMA"));
}

QString TDB2DBDictionary::GetDefaultSchema()
{
    const QStringList values = TrimmedValuesOrNone(QStringLiteral("select CURRENT schema from sysibm.sysdummy1"),
                                                   QString());
    // Only the first value is used; a failure or a missing row gives an empty schema.
    return values.isEmpty() ? QString() : values.first();
}

QStringList TDB2DBDictionary::TrimmedValuesOrNone(const QString &sql, const QString &column) const
{
    QStringList values;
    try {
        // Each value is trimmed, so padded catalog text compares as a plain name.
        for (const QString &value : CatalogColumn(sql, column))
            values << value.trimmed();
    } catch (const std::exception &) {
        // A partly read list would be a wrong answer; no answer lets the
        // caller fall back.
        values.clear();
    }
    return values;
}
