/*
 * Checks the TDbMetaData kinds Tables, Columns, Indexes and IndexColumns for every driver case.
 * SetUp builds lb_meta_orders with a two-column primary key, a unique index and a two-column
 * index, plus decoy tables and a view, and then records the table's schema. rows opens one
 * metadata query with restrictions and renders each result row as its chosen columns joined by
 * "|". table restricts by name and, when the schema is known, by that schema as well. The tests
 * compare these lines, and the last one checks that unknown kinds, restrictions and columns throw
 * AppException.
 */
#include "DriverSuite.h"

#include "app/AppException.h"
#include "db/access/DbMetaData.h"

namespace {

class SharedMetaDataTest : public DriverSuite
{
protected:
    void SetUp() override
    {
        DriverSuite::SetUp();
        // Nothing below may run once the base SetUp has failed or skipped the test.
        if (HasFatalFailure() || IsSkipped())
            return;
        exec(QStringLiteral("create table lb_meta_orders (region varchar(30) not null, order_no integer not null, "
                            "amount numeric(10,2), note varchar(200) default 'none', code char(4), "
                            "primary key (region, order_no))"));
        exec(QStringLiteral("create unique index lb_meta_orders_code on lb_meta_orders (code)"));
        exec(QStringLiteral("create index lb_meta_orders_an on lb_meta_orders (amount, note)"));
        // Names that a pattern match on "lb_meta_orders" would also find.
        exec(QStringLiteral("create table lb_metaxorders (id integer)"));
        exec(QStringLiteral("create table lb_meta_x (id integer)"));
        exec(QStringLiteral("create view lb_meta_view as select region from lb_meta_orders"));
        // The schema is empty when no row names lb_meta_orders, and table() then leaves out the
        // schema restriction.
        m_schema = scalarSchema();
    }

    QString scalarSchema()
    {
        TDbMetaData meta(m_connection.get());
        meta.setMetaDataKind(QStringLiteral("Tables"));
        meta.setRestriction(QStringLiteral("TABLE_NAME"), QStringLiteral("lb_meta_orders"));
        meta.open();
        // Reads TABLE_SCHEMA from the first matching row; an empty result gives an empty string.
        return meta.eof() ? QString() : meta.fieldText(QStringLiteral("TABLE_SCHEMA"));
    }

    // One line per row: the named columns joined by "|".
    QStringList rows(const QString &kind, const QMap<QString, QString> &restrictions, const QStringList &columns)
    {
        TDbMetaData meta(m_connection.get());
        meta.setMetaDataKind(kind);
        for (auto it = restrictions.cbegin(); it != restrictions.cend(); ++it)
            meta.setRestriction(it.key(), it.value());
        meta.open();
        QStringList lines;
        for (; !meta.eof(); meta.next()) {
            QStringList values;
            for (const QString &column : columns)
                values << (meta.isNull(column) ? QStringLiteral("<null>") : meta.fieldText(column));
            lines << values.join(QLatin1Char('|'));
        }
        return lines;
    }

    QMap<QString, QString> table(const QString &name)
    {
        QMap<QString, QString> restrictions{{QStringLiteral("TABLE_NAME"), name}};
        // Restricting to the recorded schema keeps same-named tables in other schemas out of the
        // results.
        if (!m_schema.isEmpty())
            restrictions.insert(QStringLiteral("TABLE_SCHEMA"), m_schema);
        return restrictions;
    }

    QString m_schema;
};

TEST_P(SharedMetaDataTest, TablesAndViewsAreFoundByExactName)
{
    EXPECT_EQ(rows(QStringLiteral("Tables"), table(QStringLiteral("lb_meta_orders")), {"TABLE_NAME", "TABLE_TYPE"}),
              QStringList{QStringLiteral("lb_meta_orders|TABLE")});
    QMap<QString, QString> views = table(QStringLiteral("lb_meta_view"));
    // Adding TABLE_TYPE = VIEW finds the view under its exact name.
    views.insert(QStringLiteral("TABLE_TYPE"), QStringLiteral("VIEW"));
    EXPECT_EQ(rows(QStringLiteral("Tables"), views, {"TABLE_NAME", "TABLE_TYPE"}),
              QStringList{QStringLiteral("lb_meta_view|VIEW")});

    QMap<QString, QString> tablesOnly;
    if (!m_schema.isEmpty())
        tablesOnly.insert(QStringLiteral("TABLE_SCHEMA"), m_schema);
    tablesOnly.insert(QStringLiteral("TABLE_TYPE"), QStringLiteral("TABLE"));
    // Listing every table of the schema with TABLE_TYPE = TABLE must include the decoy and leave
    // out the view.
    const QStringList all = rows(QStringLiteral("Tables"), tablesOnly, {"TABLE_NAME"});
    EXPECT_TRUE(all.contains(QStringLiteral("lb_meta_orders")));
    EXPECT_TRUE(all.contains(QStringLiteral("lb_metaxorders")));
    EXPECT_FALSE(all.contains(QStringLiteral("lb_meta_view")));

    // A quoted restriction is the same name.
    EXPECT_EQ(rows(QStringLiteral("Tables"), {{QStringLiteral("TABLE_NAME"), QStringLiteral("\"lb_meta_x\"")}}, {"TABLE_NAME"}),
              QStringList{QStringLiteral("lb_meta_x")});
}

TEST_P(SharedMetaDataTest, ColumnsCarryTypeLengthPrecisionNullabilityAndDefault)
{
    const QStringList columns = rows(QStringLiteral("Columns"), table(QStringLiteral("lb_meta_orders")),
                                     {"COLUMN_NAME", "POSITION", "DATA_TYPE", "DATA_LENGTH", "DATA_PRECISION",
                                      "DATA_SCALE", "NULLABLE"});
    // Each line has the shape
    // COLUMN_NAME|POSITION|DATA_TYPE|DATA_LENGTH|DATA_PRECISION|DATA_SCALE|NULLABLE.
    ASSERT_EQ(columns.size(), 5) << columns.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(columns[0].startsWith(QStringLiteral("region|1|varchar|30|"))) << columns[0].toStdString();
    // The trailing 0 is the NULLABLE value for region, which is declared not null.
    EXPECT_TRUE(columns[0].endsWith(QStringLiteral("|0"))) << columns[0].toStdString();
    EXPECT_TRUE(columns[1].startsWith(QStringLiteral("order_no|2|"))) << columns[1].toStdString();
    EXPECT_TRUE(columns[2].startsWith(QStringLiteral("amount|3|"))) << columns[2].toStdString();
    // amount is numeric(10,2), so its line ends with precision 10, scale 2 and 1 for nullable.
    EXPECT_TRUE(columns[2].endsWith(QStringLiteral("|10|2|1"))) << columns[2].toStdString();
    EXPECT_TRUE(columns[3].startsWith(QStringLiteral("note|4|varchar|200|"))) << columns[3].toStdString();
    EXPECT_TRUE(columns[4].startsWith(QStringLiteral("code|5|"))) << columns[4].toStdString();
    // For code char(4) the check accepts the 4 in any of the inner fields.
    EXPECT_TRUE(columns[4].contains(QStringLiteral("|4|"))) << columns[4].toStdString();

    QMap<QString, QString> note = table(QStringLiteral("lb_meta_orders"));
    note.insert(QStringLiteral("COLUMN_NAME"), QStringLiteral("note"));
    // Restricting by COLUMN_NAME as well leaves one row; the check uses contains rather than
    // equality, so text around the default value is accepted.
    const QStringList defaults = rows(QStringLiteral("Columns"), note, {"DEFAULT_VALUE"});
    ASSERT_EQ(defaults.size(), 1);
    EXPECT_TRUE(defaults[0].contains(QStringLiteral("none"))) << defaults[0].toStdString();

    EXPECT_EQ(rows(QStringLiteral("Columns"), table(QStringLiteral("lb_meta_x")), {"COLUMN_NAME"}),
              QStringList{QStringLiteral("id")});
}

TEST_P(SharedMetaDataTest, IndexesAndTheirColumnsIncludeCompositeKeys)
{
    const QStringList indexes = rows(QStringLiteral("Indexes"), table(QStringLiteral("lb_meta_orders")),
                                     {"INDEX_NAME", "UNIQUE"});
    EXPECT_TRUE(indexes.contains(QStringLiteral("lb_meta_orders_code|1"))) << indexes.join(' ').toStdString();
    EXPECT_TRUE(indexes.contains(QStringLiteral("lb_meta_orders_an|0"))) << indexes.join(' ').toStdString();
    // The primary key's index is the third one; its name is not fixed here, so the loop below
    // picks out its columns by leaving out the two named indexes.
    EXPECT_EQ(indexes.size(), 3) << "the primary key's index as well: " << indexes.join(' ').toStdString();

    const QStringList columns = rows(QStringLiteral("IndexColumns"), table(QStringLiteral("lb_meta_orders")),
                                     {"INDEX_NAME", "COLUMN_NAME", "COLUMN_POSITION"});
    EXPECT_TRUE(columns.contains(QStringLiteral("lb_meta_orders_an|amount|1")));
    EXPECT_TRUE(columns.contains(QStringLiteral("lb_meta_orders_an|note|2")));
    EXPECT_TRUE(columns.contains(QStringLiteral("lb_meta_orders_code|code|1")));
    QStringList keyColumns;
    for (const QString &line : columns) {
        if (!line.startsWith(QStringLiteral("lb_meta_orders_an|")) && !line.startsWith(QStringLiteral("lb_meta_orders_code|")))
            keyColumns << line.section(QLatin1Char('|'), 1);
    }
    EXPECT_EQ(keyColumns, (QStringList{"region|1", "order_no|2"}));

    QMap<QString, QString> one = table(QStringLiteral("lb_meta_orders"));
    one.insert(QStringLiteral("INDEX_NAME"), QStringLiteral("lb_meta_orders_an"));
    // Restricting IndexColumns by INDEX_NAME must give only that index's two columns, in position
    // order and both ascending.
    EXPECT_EQ(rows(QStringLiteral("IndexColumns"), one, {"COLUMN_NAME", "SORT_ORDER"}),
              (QStringList{"amount|ASC", "note|ASC"}));
    // lb_meta_x has no index and no primary key, so the result is empty.
    EXPECT_TRUE(rows(QStringLiteral("Indexes"), table(QStringLiteral("lb_meta_x")), {"INDEX_NAME"}).isEmpty());
}

TEST_P(SharedMetaDataTest, UnknownKindsAndRestrictionsAreRefused)
{
    TDbMetaData meta(m_connection.get());
    // An unknown kind is refused as soon as it is set.
    EXPECT_THROW(meta.setMetaDataKind(QStringLiteral("Procedures")), AppException);
    // Kind names match regardless of case, since "columns" is accepted here.
    meta.setMetaDataKind(QStringLiteral("columns"));
    // An unknown restriction is accepted when it is set and refused only by open().
    meta.setRestriction(QStringLiteral("OWNER"), QStringLiteral("x"));
    EXPECT_THROW(meta.open(), AppException);
    meta.clearRestrictions();
    meta.setRestriction(QStringLiteral("TABLE_NAME"), QStringLiteral("lb_meta_x"));
    meta.open();
    ASSERT_FALSE(meta.eof());
    // An unknown column name throws rather than returning empty text.
    EXPECT_THROW(meta.fieldText(QStringLiteral("NO_SUCH_COLUMN")), AppException);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SharedMetaDataTest, ::testing::ValuesIn(DriverCases()), DriverCaseName);

} // namespace
