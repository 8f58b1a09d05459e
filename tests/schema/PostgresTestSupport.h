/*
 * Sets up each PostgreSQL-backed test with a live connection, a new schema of its own and an
 * executor and a catalog-reading dictionary bound to that connection. The schema is the search
 * path and holds Oracle-like domains and a one-row dual table. Rows flattens any query into text
 * lines. SetUp has to run before any member is used. TearDown drops the whole schema with cascade
 * and then closes the connection.
 */
#pragma once

#include "app/RttiUtil.h"
#include "db/DBHelper.h"
#include "db/UniDBDictionary.h"
#include "db/UniSqlExecutor.h"
#include "db/postgres/PostgresDBHelper.h"
#include "db/access/DbConnection.h"
#include "db/access/DbProviderMap.h"
#include "db/access/DbQuery.h"
#include "db_access/TestServers.h"
#include "support/PostgresTestServer.h"

#include <QUuid>
#include <gtest/gtest.h>

// The PostgreSQL test server as a database side: a connection, a schema of
// the test's own, the kind's dialect helper, and a dictionary reading the
// server's catalog.
class TPostgresTestDictionary : public TUniDBDictionary
{
public:
    // pg_namespace lists every namespace on the server, including pg_catalog and
    // information_schema, not only the test's own schema.
    QStringList GetSchemas() override { return CatalogColumn(QStringLiteral("select nspname from pg_namespace")); }
    QString GetDefaultSchema() override
    {
        const QStringList schemas = CatalogColumn(QStringLiteral("select current_schema()"));
        // An empty result gives an empty name instead of calling first() on an empty list.
        return schemas.isEmpty() ? QString() : schemas.first();
    }
};

class PostgresFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LB_REQUIRE_SERVER_ENV((PostgresTestServer::Variables()));
        TRttiUtil::RegisterType<TPostgresDBHelper>(QStringLiteral("UPostgresDBHelper.TPostgresDBHelper"));
        PostgresTestServer::Configure(Connection);
        Connection.open();
        // The Id128 form has no braces or dashes, so the name is "lb_schema_" plus 12 hex digits.
        // That is a valid unquoted identifier, and repeated or parallel runs get different
        // schemas.
        Schema = QStringLiteral("lb_schema_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        Executor.SetConnection(&Connection);
        // The Oracle type names without a length, and the one-row "dual" of
        // the MERGE form, as this schema's own.
        Executor.Execute(QStringLiteral("create schema %1;\nset search_path to %1;\n"
                                        "create domain number as numeric;\ncreate domain clob as text;\n"
                                        "create domain nclob as text;\ncreate domain blob as bytea;\n"
                                        "create table dual (dummy varchar(1));\ninsert into dual values ('X');")
                             .arg(Schema));
        // The dictionary is bound last, after the schema exists and the search path points at it.
        Dictionary.SetConnection(&Connection);
    }

    void TearDown() override
    {
        // If SetUp stopped before the connection was opened, there is no schema to drop.
        if (!Connection.connected())
            return;
        try {
            Executor.Execute(QStringLiteral("drop schema if exists %1 cascade").arg(Schema));
        } catch (const std::exception &error) {
            // A failed drop is reported as a test failure, but the connection below is still
            // closed.
            ADD_FAILURE() << "cleanup: " << error.what();
        }
        Connection.close();
    }

    // Every row of a query as "v1|v2|...".
    QStringList Rows(const QString &sql)
    {
        TDbQuery query(&Connection);
        // Queries passed here take no parameters and may hold PostgreSQL casts such as ::text, so
        // the parameter check is switched off.
        query.setParamCheck(false);
        query.setSql(sql);
        query.open();
        QStringList rows;
        for (; !query.eof(); query.next()) {
            QStringList values;
            for (int i = 0; i < query.fieldCount(); ++i)
                values << query.text(i);
            // For example, a row with 1 and Ann becomes "1|Ann". Values come in the query's text
            // form, which is why booleans read as True in the expectations.
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    TDbConnection Connection;
    TUniSqlExecutor Executor;
    TPostgresTestDictionary Dictionary;
    QString Schema;
};
