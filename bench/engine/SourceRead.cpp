/*
 * Reads the whole source, counting rows and a checksum so that every value is touched.
 * throughReader and throughPostgresReader differ only in the reader object they pass to readAll.
 * readAll sets the reader up as a table item, opens it and adds the length of each filtered value
 * of each row. throughQuery reads with typed accessors instead and folds each column into the sum
 * in its own way.
 */
#include "SourceRead.h"

#include "SourceTable.h"

#include "db/access/DbQuery.h"
#include "engine/UniDBReader.h"
#include "engine/postgres/PostgresReader.h"

TSourceRead::TResult TSourceRead::throughReader(TDbConnection &source, int fetchRows, const QString &sql)
{
    TUniDBReader reader;
    return readAll(reader, source, fetchRows, sql);
}

TSourceRead::TResult TSourceRead::throughPostgresReader(TDbConnection &source, int fetchRows, const QString &sql)
{
    TPostgresReader reader;
    return readAll(reader, source, fetchRows, sql);
}

TSourceRead::TResult TSourceRead::readAll(TUniDBReader &reader, TDbConnection &source, int fetchRows, const QString &sql)
{
    reader.SetConnection(&source);
    reader.SetItemType(QStringLiteral("Table"));
    reader.SetTableName(QLatin1String(TSourceTable::Name));
    // An empty sql falls back to the source table's plain select.
    reader.SetSqlText(sql.isEmpty() ? TSourceTable::selectSql() : sql);
    reader.SetFetchRows(fetchRows);
    reader.Open();
    reader.GotoIndex(1);
    const int columns = reader.GetFieldCount();
    TResult result;
    for (; reader.HasNext(); reader.Next()) {
        ++result.rows;
        // Only the text length counts, so two readers agree when they hand out texts of equal
        // length.
        for (int i = 0; i < columns; ++i)
            result.checksum += reader.FilteredValue(i).size();
    }
    reader.Close();
    return result;
}

TSourceRead::TResult TSourceRead::throughQuery(TDbConnection &source, int fetchRows)
{
    TDbQuery select(&source);
    select.setSql(TSourceTable::selectSql());
    select.setFetchSize(fetchRows);
    select.open();
    TResult result;
    for (; !select.eof(); select.next()) {
        ++result.rows;
        // For id and amount only a sign test counts, for the timestamp its day, for the texts
        // their length; a NULL note adds nothing.
        result.checksum += select.toInt32(0) > 0 ? 1 : 0;
        result.checksum += select.text(1).size();
        result.checksum += select.toDouble(2) >= 0 ? 1 : 0;
        result.checksum += select.toTimestamp(3).day;
        result.checksum += select.text(4).size();
        if (!select.isNull(5))
            result.checksum += select.text(5).size();
    }
    return result;
}
