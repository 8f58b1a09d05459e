#include "db/db2/DB2DBDictionary.h"

#include "app/Log.h"
#include "app/Logger.h"
#include "db/access/DbQuery.h"

namespace {

int IntegerOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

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
        const bool inKey = IntegerOrZero(query->text(keySeqColumn)) > 0;
        const bool identity = query->text(generatedColumn) == QLatin1String("D");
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
    return values.isEmpty() ? QString() : values.first();
}

QStringList TDB2DBDictionary::TrimmedValuesOrNone(const QString &sql, const QString &column) const
{
    QStringList values;
    try {
        for (const QString &value : CatalogColumn(sql, column))
            values << value.trimmed();
    } catch (const std::exception &) {
        // A partly read list would be a wrong answer; no answer lets the
        // caller fall back.
        values.clear();
    }
    return values;
}
