// The sample database of examples/ through the example session files of
// every kind, into SQLite and into the PostgreSQL test server: the target
// holds every source row converted the documented way (dates as ISO texts,
// numbers by value, texts as they were), and the rows missing from it are
// exactly the four planted bad ones.
#include "session/support/SessionSides.h"

#include "app/ConvertGlobalStore.h"
#include "db/UserStoreSandbox.h"
#include "db/access/DbQuery.h"
#include "engine/ConvertSessionExecutor.h"
#include "engine/LogConvertOutputer.h"
#include "support/QStringPrinter.h"
#include "session/ConvertSession.h"
#include "session/DBToDBSessionObjectFactory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace sessiontest;

// How a column's values compare: by number, as a date or timestamp read by
// the column's own format in the source, or as text.
struct TColumnRule
{
    enum TKind { Text, Number, Date, Stamp } Kind = Text;
    QString SourceFormat; // Qt format of the source texts of Date/Stamp
};

struct TTable
{
    QString Name;
    int KeyColumns;
    QList<TColumnRule> Columns;
};

QList<TTable> SampleTables()
{
    const TColumnRule text, number{TColumnRule::Number, {}};
    return {
        {"customers", 1, {number, text, text, text, number, {TColumnRule::Date, "dd.MM.yyyy"}, text}},
        {"products", 1, {number, text, text, number, number, text, {TColumnRule::Stamp, "yyyy-MM-dd HH:mm:ss.z"}}},
        {"orders", 1, {number, number, {TColumnRule::Date, "MM/dd/yyyy"}, text, number}},
        {"order_lines", 2, {number, number, number, number, number}},
        {"shipments", 1, {number, number, {TColumnRule::Stamp, "dd MMM yyyy HH:mm:ss:zzz"}, text, text}},
    };
}

const QString kNull = QStringLiteral("<null>");

// The value as the target must hold it; empty optional when the value can
// not be converted, so that the row must be rejected.
std::optional<QString> Expected(const TColumnRule &rule, const QString &value)
{
    if (value == kNull)
        return value;
    const QLocale english(QLocale::English);
    switch (rule.Kind) {
    case TColumnRule::Number: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? std::optional<QString>(QString::number(number, 'g', 15)) : std::nullopt;
    }
    case TColumnRule::Date: {
        const QDate date = english.toDate(value, rule.SourceFormat);
        return date.isValid() ? std::optional<QString>(date.toString("yyyy-MM-dd")) : std::nullopt;
    }
    case TColumnRule::Stamp: {
        const QDateTime stamp = english.toDateTime(value, rule.SourceFormat);
        return stamp.isValid() ? std::optional<QString>(stamp.toString("yyyy-MM-dd HH:mm:ss.zzz")) : std::nullopt;
    }
    default:
        return value;
    }
}

// The target's text in the same form: numbers by value, dates and
// timestamps whatever fraction digits the database writes.
QString Normalized(const TColumnRule &rule, const QString &value)
{
    if (value == kNull)
        return value;
    switch (rule.Kind) {
    case TColumnRule::Number:
        return QString::number(value.toDouble(), 'g', 15);
    case TColumnRule::Date:
        return value.left(10);
    case TColumnRule::Stamp: {
        QDateTime stamp = QDateTime::fromString(value.left(19), "yyyy-MM-dd HH:mm:ss");
        const QString fraction = value.mid(20).left(3).leftJustified(3, '0');
        if (value.size() > 19)
            stamp = stamp.addMSecs(fraction.toInt());
        return stamp.toString("yyyy-MM-dd HH:mm:ss.zzz");
    }
    default:
        return value;
    }
}

QList<QStringList> RowsOf(TDbConnection &connection, const QString &sql)
{
    TDbQuery query(&connection);
    query.setParamCheck(false);
    query.setSql(sql);
    query.open();
    QList<QStringList> rows;
    for (; !query.eof(); query.next()) {
        QStringList values;
        for (int i = 0; i < query.fieldCount(); ++i)
            values << (query.isNull(i) ? kNull : query.text(i));
        rows << values;
    }
    return rows;
}

QString ExamplesFolder()
{
    // The source file's path is relative to the build folder (one above the
    // test binary) or absolute.
    const QString here = QString::fromUtf8(__FILE__);
    const QString file = QDir::isAbsolutePath(here) ? here : QCoreApplication::applicationDirPath() + "/../" + here;
    return QDir::cleanPath(QFileInfo(file).dir().filePath("../../examples"));
}

class SampleDatabaseRunTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        TargetKind = QString::fromLatin1(GetParam());
        if (TargetKind == QLatin1String("Postgres"))
            LB_REQUIRE_SERVER_ENV(PostgresVariables());
        ASSERT_TRUE(Store.IsValid());
        ASSERT_TRUE(Dir.isValid());
        RegisterAllClasses();
        ConvertGlobalStore::SetSessionObjectFactory(&Factory);
        const QString database = Dir.filePath("shop.db");
        QProcess script;
        script.start("bash", {ExamplesFolder() + "/create-sample-db.sh", database});
        ASSERT_TRUE(script.waitForFinished(60000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        Source = std::make_unique<TSessionSide>(TSessionSide::Source, "Sqlite", database);
        Target = std::make_unique<TSessionSide>(TSessionSide::Target, TargetKind, Dir.filePath("target.db"));
    }

    void TearDown() override
    {
        Target.reset();
        Source.reset();
        ConvertGlobalStore::SetSessionObjectFactory(nullptr);
    }

    // The example's Load section, aimed at the target side's schema.
    QString SessionFile(const QString &example)
    {
        QFile in(ExamplesFolder() + "/sessions/" + example);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << example.toStdString();
        QStringList lines;
        for (const QString &line : QString::fromUtf8(in.readAll()).split("\r\n")) {
            if (line.startsWith("[SourceDB]"))
                break;
            lines << (line.startsWith("DestSchema=") ? "DestSchema=" + Target->Schema : line);
        }
        const QString file = Dir.filePath(example);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join("\r\n").toUtf8());
        return file;
    }

    void RunExample(const QString &example)
    {
        std::unique_ptr<TConvertSession> session = Factory.OpenSession(SessionFile(example));
        TLogConvertOutputer outputer(Dir.filePath(example + ".log"));
        TConvertSessionExecutor executor;
        executor.SetOutputer(&outputer);
        executor.SetSession(session.get());
        // Items with rejected rows count as failed in part; what arrived is
        // checked row by row below.
        executor.Execute();
        EXPECT_EQ(executor.FailedItems().size(), PartlyFailedItems(example)) << example.toStdString();
    }

    // The items of each example that hold a planted bad value.
    static int PartlyFailedItems(const QString &example)
    {
        return example.endsWith(".ula") ? 4 : 1;
    }

    QString TargetKind;
    UserStoreSandbox Store;
    QTemporaryDir Dir;
    TDBToDBSessionObjectFactory Factory;
    std::unique_ptr<TSessionSide> Source;
    std::unique_ptr<TSessionSide> Target;
};

TEST_P(SampleDatabaseRunTest, EverySessionKindCopiesTheGoodRowsValueByValueAndRejectsThePlantedOnes)
{
    // The many-to-many session creates every table; the others then run on
    // the tables it made, each replacing or updating what it loads.
    for (const char *example : {"shop-to-sqlite.ula", "customers.uld", "orders.uls", "open-lines.ulq"})
        RunExample(example);

    QStringList rejected;
    for (const TTable &table : SampleTables()) {
        const QString order = table.KeyColumns == 2 ? "1, 2" : "1";
        QList<QStringList> sourceRows = RowsOf(Source->Connection(), "select * from " + table.Name + " order by " + order);
        if (table.Name == "order_lines") {
            // The query session replaced the lines by those of open orders.
            QList<QStringList> open;
            const QSet<QString> openOrders = [&] {
                QSet<QString> ids;
                for (const QStringList &row : RowsOf(Source->Connection(), "select order_id from orders where status = 'OPEN      '"))
                    ids << row.at(0);
                return ids;
            }();
            for (const QStringList &row : sourceRows)
                if (openOrders.contains(row.at(0)))
                    open << row;
            sourceRows = open;
        }
        QStringList expected;
        for (const QStringList &row : sourceRows) {
            ASSERT_EQ(row.size(), table.Columns.size()) << table.Name.toStdString();
            QStringList values;
            bool good = true;
            for (int i = 0; i < row.size() && good; ++i) {
                const std::optional<QString> value = Expected(table.Columns.at(i), row.at(i));
                good = value.has_value();
                if (good)
                    values << *value;
            }
            if (good)
                expected << values.join('|');
            else
                rejected << table.Name + ":" + row.mid(0, table.KeyColumns).join('/');
        }
        QStringList actual;
        for (const QStringList &row : RowsOf(Target->Connection(), "select * from \"" + table.Name + "\" order by " + order)) {
            ASSERT_EQ(row.size(), table.Columns.size()) << table.Name.toStdString();
            QStringList values;
            for (int i = 0; i < row.size(); ++i)
                values << Normalized(table.Columns.at(i), row.at(i));
            actual << values.join('|');
        }
        EXPECT_EQ(actual, expected) << table.Name.toStdString();
    }
    // The conversion rules above find exactly the bad values the sample
    // script plants, and no others.
    EXPECT_EQ(rejected, (QStringList{"customers:3", "orders:102", "order_lines:102/1", "shipments:501"}));
}

INSTANTIATE_TEST_SUITE_P(Targets, SampleDatabaseRunTest, ::testing::Values("Sqlite", "Postgres"));

} // namespace
