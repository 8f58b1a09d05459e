/*
 * Picks the bulk path of the PostgreSQL writer. For inserts it builds a COPY statement, opens a
 * second session from the writer's connection and hands both to TPostgresCopyPath. It does so only
 * after that session proves it reaches the same database, and after the connection's open work is
 * committed. Updates, upserts, a session that reaches elsewhere, and any exception all go to the
 * generic parameter-array path.
 */
#include "engine/postgres/PostgresWriter.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBHelper.h"
#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "engine/postgres/PostgresCopyConnection.h"
#include "engine/postgres/PostgresCopyPath.h"
#include "schema/SqlCreator.h"
#include "schema/TableStruct.h"

namespace {

// Tells one server and database from another: two sessions that answer
// alike reach the same database.
const char *const DatabaseIdentity =
    "select current_database() || ' ' || current_user || ' ' || cast(pg_postmaster_start_time() as text)";

} // namespace

std::unique_ptr<TBulkWritePath> TPostgresWriter::CreateBulkPath()
{
    if (!Inserts())
        return TUniDBWriter::CreateBulkPath();
    // CopySql runs first, so a statement whose parameters do not match the fields fails before any
    // session is opened.
    try {
        const QByteArray copySql = CopySql();
        auto copy = std::make_unique<TPostgresCopyConnection>(*GetConnection());
        if (!SameDatabase(*copy)) {
            TLog::GetLogger()->Debug(QStringLiteral("TPostgresWriter: the bulk load session reaches another database; "
                                                    "rows go through parameter arrays"));
            return TUniDBWriter::CreateBulkPath();
        }
        // Committing comes last, so every fallback above leaves the connection's transaction
        // untouched.
        CommitEarlierWork();
        return std::make_unique<TPostgresCopyPath>(std::move(copy), copySql, Query(), *GetConnection());
    } catch (const std::exception &error) {
        TLog::GetLogger()->Debug(QStringLiteral("TPostgresWriter: no bulk load session, rows go through parameter arrays: ")
                                 + QString::fromUtf8(error.what()));
        return TUniDBWriter::CreateBulkPath();
    }
}

bool TPostgresWriter::Inserts() const
{
    const QString loadType = GetLoadType().toLower();
    // Any other load type counts as an insert, compared without case, and an empty one does too.
    return loadType != QLatin1String("update") && loadType != QLatin1String("upsert");
}

// COPY names the columns in the order of the statement's parameters.
QByteArray TPostgresWriter::CopySql()
{
    const TTableStruct &table = *TableStruct();
    TSqlCreator &creator = SqlCreator();
    const int fieldCount = table.FieldNames.Count();
    QStringList columns(fieldCount);
    TDbQuery &query = Query();
    if (query.params().count() != fieldCount)
        throw AppException(QStringLiteral("The statement's parameters are not the table's fields."));
    for (int i = 0; i < fieldCount; ++i) {
        const int param = query.params().indexOf(creator.GetParamName(i));
        // Each field must find its own parameter, in range and not yet taken; with equal counts
        // this maps fields onto parameters one to one. Example: for fields a and b whose
        // parameters sit in the order b, a, a goes to slot 1 and b to slot 0, so the column list
        // names b before a.
        if (param < 0 || param >= fieldCount || !columns[param].isEmpty())
            throw AppException(QStringLiteral("Parameter not found: ") + creator.GetParamName(i));
        columns[param] = creator.Helper()->QuoteName(table.FieldNames.At(i));
    }
    return (QStringLiteral("copy ") + creator.Helper()->QualifiedName(table.Schema, table.Table) + QStringLiteral(" (")
            + columns.join(QLatin1Char(',')) + QStringLiteral(") from stdin"))
        .toUtf8();
}

bool TPostgresWriter::SameDatabase(TPostgresCopyConnection &copy)
{
    TDbQuery identity(GetConnection());
    identity.setParamCheck(false);
    identity.setSql(QString::fromUtf8(DatabaseIdentity));
    identity.open();
    // No row leaves the identity empty, and an empty identity counts as another database, so COPY
    // needs a positive match.
    const QString target = identity.eof() ? QString() : identity.text(0);
    identity.close();
    return !target.isEmpty() && target == copy.Scalar(DatabaseIdentity);
}

// The other session sees only what this one committed: a table created or
// emptied on it before the rows must be final first.
void TPostgresWriter::CommitEarlierWork()
{
    TDbConnection *connection = GetConnection();
    // Outside a transaction there is nothing to make final. Otherwise a new transaction follows
    // the commit, so later statements on this connection still run inside one.
    if (!connection->inTransaction())
        return;
    connection->commit();
    connection->startTransaction();
}
