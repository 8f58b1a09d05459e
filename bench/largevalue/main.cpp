// Peak memory of copying large objects PostgreSQL -> PostgreSQL through the
// engine (session executor, reader, row loop, writer; psqlODBC on both
// sides), each copy in a child process of its own:
//  - "large": ROWS rows, each with a text of MIB MiB and a bytea of MIB MiB;
//  - "small": the same rows with values of 1 KiB, the reference of the
//    same run: what the program, the drivers and the session cost anyway.
// Prints both peaks and (large - small) / (2 x MIB): what one MiB of a
// row's large values costs beyond the reference, the drivers' own copies
// included (psqlODBC holds a fetched row whole, converts a text whole for
// SQLGetData and gathers SQLPutData pieces before it sends them).
//
//   tests/support/with-servers.sh build/bench/bench_largevalue [MIB [ROWS]]
//   (default 100 MiB, 2 rows)
#include "../support/ChildPeakMemory.h"
#include "db/access/BuiltinDrivers.h"
#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "engine/ConvertSessionExecutor.h"
#include "engine/EngineClassInit.h"
#include "engine/LogConvertOutputer.h"
#include "engine/support/EngineTestKinds.h"
#include "engine/support/TargetDatabase.h"
#include "engine/support/TestSession.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const char *ChildOption = "--copy-child";

void Exec(TDbConnection &connection, const QString &sql)
{
    TDbQuery query(&connection);
    query.setParamCheck(false);
    query.setSql(sql);
    query.execute();
}

// src(id, note text, data bytea) and an empty tgt of the same columns in
// the schema; the values are made by the server.
void CreateTables(TDbConnection &connection, const QString &schema, qint64 valueBytes, int rows)
{
    Exec(connection, QStringLiteral("create table %1.src (id int, note text, data bytea)").arg(schema));
    Exec(connection, QStringLiteral("create table %1.tgt (id int, note text, data bytea)").arg(schema));
    // 8 characters of 9 bytes in UTF-8 per repetition; the bytes as hex.
    const qint64 repeats = std::max<qint64>(1, valueBytes / 9);
    Exec(connection, QStringLiteral("insert into %1.src select g, repeat('abc\u20acdefg', %2), "
                                    "decode(repeat('00ff7f8012345678', %3), 'hex') from generate_series(1, %4) g")
                         .arg(schema)
                         .arg(repeats)
                         .arg(std::max<qint64>(1, valueBytes / 8))
                         .arg(rows));
}

int RunChild(const QString &schema, int rows)
{
    try {
        TDbConnection source;
        PostgresTestServer::Configure(source);
        source.open();
        TDbConnection target;
        PostgresTestServer::Configure(target);
        target.open();
        enginetest::TSession session(&source, &target, QStringLiteral("Postgres"));
        enginetest::TItem item;
        item.Name = QStringLiteral("src");
        item.SourceSql = QStringLiteral("select * from %1.src order by id").arg(schema);
        item.SourceTable = QStringLiteral("src");
        item.TargetSchema = schema;
        item.TargetTable = QStringLiteral("tgt");
        session.Items.append(item);
        TLogConvertOutputer outputer;
        TConvertSessionExecutor executor;
        executor.SetOutputer(&outputer);
        executor.SetSession(&session);
        const bool executed = executor.Execute();
        const qint64 converted = executor.Converter().Status().ConvertedRows;
        const QString lastError = executor.Converter().Status().LastError;
        outputer.Detach();
        if (!executed || converted != rows) {
            std::fprintf(stderr, "%lld of %d rows converted: %s\n", static_cast<long long>(converted), rows,
                         qPrintable(lastError));
            return 1;
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    benchsupport::ReportPeakMemory();
    return 0;
}

// The child's peak in KiB; -1 when it failed.
qint64 MeasureChild(const QString &schema, int rows)
{
    QString error;
    const qint64 peak = benchsupport::ChildPeakMemory({QString::fromLatin1(ChildOption), schema, QString::number(rows)}, error);
    if (peak < 0)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return peak;
}

qint64 Measure(TDbConnection &connection, const QString &schema, qint64 valueBytes, int rows)
{
    Exec(connection, QStringLiteral("create schema %1").arg(schema));
    CreateTables(connection, schema, valueBytes, rows);
    const qint64 peak = MeasureChild(schema, rows);
    const QString check = QStringLiteral("select count(*) from %1.src s join %1.tgt t on t.id = s.id "
                                         "and md5(t.note) = md5(s.note) and md5(t.data) = md5(s.data)")
                              .arg(schema);
    TDbQuery same(&connection);
    same.setParamCheck(false);
    same.setSql(check);
    same.open();
    const qint64 identical = same.toInt64(0);
    same.close();
    Exec(connection, QStringLiteral("drop schema %1 cascade").arg(schema));
    if (identical != rows) {
        std::fprintf(stderr, "%s: %lld of %d rows arrived identical\n", qPrintable(schema), static_cast<long long>(identical), rows);
        return -1;
    }
    return peak;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RegisterBuiltinDrivers();
    RegisterEngineClasses();
    RegisterEngineTestKinds();
    if (argc == 4 && QByteArray(argv[1]) == ChildOption)
        return RunChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt());
    const qint64 mib = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100;
    const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2;
    if (mib < 1 || rows < 1 || qEnvironmentVariableIsEmpty("LB_PG_HOST")) {
        std::fprintf(stderr, "usage (under tests/support/with-servers.sh): %s [MIB [ROWS]]\n", argv[0]);
        return 2;
    }
    TDbConnection admin;
    PostgresTestServer::Configure(admin);
    admin.open();
    const qint64 small = Measure(admin, QStringLiteral("lb_bench_lob_small"), 1024, rows);
    const qint64 large = Measure(admin, QStringLiteral("lb_bench_lob_large"), mib * 1024 * 1024, rows);
    if (small < 0 || large < 0)
        return 1;
    std::printf("rows %d, values of %lld MiB (a text and a bytea per row)\n", rows, static_cast<long long>(mib));
    std::printf("peak RSS small values: %8.1f MiB\n", small / 1024.0);
    std::printf("peak RSS large values: %8.1f MiB\n", large / 1024.0);
    std::printf("(large - small) / size of a row's values: %.2f\n", (large - small) / 1024.0 / static_cast<double>(2 * mib));
    return 0;
}
